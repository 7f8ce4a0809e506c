#include "common/appinfo.h"
#include "settings/settings.h"
#include "update/serveraccount.h"

// Kept apart from the address rules so that the transfer needs no settings store.
namespace wl
{

namespace
{
QString readText(const QString &value, const QString &def)
{
    QVariant out;
    settings::ReadSetting(QStringLiteral("HKLM"), productKey(), value, QStringLiteral("S"), def,
                          out);
    return out.toString();
}
} // namespace

ServerAccount readServerAccount()
{
    ServerAccount a;
    a.address = readText(QString::fromLatin1(kServerValue), QString::fromLatin1(kDefaultServer));
    a.user = readText(QString::fromLatin1(kUserValue), QString::fromLatin1(kDefaultUser));
    a.password = readText(QString::fromLatin1(kPasswordValue), QString());
    QVariant passive;
    settings::ReadSetting(QStringLiteral("HKLM"), productKey(), QString::fromLatin1(kPassiveValue),
                          QStringLiteral("D"), 1, passive);
    a.passive = passive.toInt() != 0;
    return a;
}

} // namespace wl
