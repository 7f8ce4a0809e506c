#include "update/serveraccount.h"

#include <QStringList>

namespace wl
{

QUrl serverFolderUrl(const QString &address)
{
    QString text = address.trimmed();
    if (text.isEmpty())
        return {};
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("ftp://"));
    QUrl url(text, QUrl::StrictMode);
    static const QStringList schemes{QStringLiteral("ftp"), QStringLiteral("ftps"),
                                     QStringLiteral("sftp"), QStringLiteral("https")};
    if (!url.isValid() || !schemes.contains(url.scheme().toLower()) || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return {};
    url.setScheme(url.scheme().toLower());
    // Without the slash, resolving "a.txt" against ".../pub" would replace "pub" instead of going
    // into it.
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

} // namespace wl
