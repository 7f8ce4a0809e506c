#include "ui/webpage.h"

#include "settings/settingdefs.h"

#include <QDesktopServices>
#include <QUrl>

namespace wl
{

namespace
{
const QString kDefaultAddress = QStringLiteral("https://www.vantorel.example/wordlark");
} // namespace

QString makerWebAddress()
{
    // Only a web address: a hand-edited value must not make the button open a local file or
    // start some other handler.
    const QUrl url(setting::readText(setting::WebAddress).trimmed(), QUrl::StrictMode);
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
