#include "app/webpage.h"

#include "common/appinfo.h"
#include "settings/settings.h"

#include <QDesktopServices>
#include <QUrl>
#include <QVariant>

namespace wl
{

namespace
{
const QString kDefaultAddress = QStringLiteral("https://www.vantorel.example/wordlark");
}

QString makerWebAddress()
{
    QVariant out;
    settings::ReadSetting(QStringLiteral("HKLM"), productKey(), QStringLiteral("WebAddress"),
                          QStringLiteral("S"), kDefaultAddress, out);
    // Only a web address: a hand-edited value must not make the button open a local file or
    // start some other handler.
    const QUrl url(out.toString().trimmed(), QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
        return url.toString();
    return kDefaultAddress;
}

void openMakerWebPage()
{
    QDesktopServices::openUrl(QUrl(makerWebAddress()));
}

} // namespace wl
