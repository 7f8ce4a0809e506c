/*
 * Formats the version constants two ways and derives settings names from the product and company
 * constants; userKey extends productKey by one backslash-separated level.
 */
#include "common/appinfo.h"

#include "version.h"

namespace wl
{

QString versionText()
{
    return QStringLiteral("%1.%2%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

QString dottedVersion()
{
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

QString productIniFileName()
{
    // A product name shorter than three characters is kept whole by left(3).
    return QString::fromLatin1(kProductName).left(3) + QStringLiteral(".ini");
}

QString productKey()
{
    return QStringLiteral("Software\\%1\\%2")
        .arg(QString::fromLatin1(kCompanyName), QString::fromLatin1(kProductName));
}

QString userKey(const QString &userName)
{
    return productKey() + QLatin1Char('\\') + userName;
}

} // namespace wl
