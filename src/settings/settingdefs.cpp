/*
 * Binds each Def entry to a store call. Store entries go through ReadSetting and WriteSetting
 * under the root kRoot, with the product key or the named child's user key as path, the entry's
 * name and its type letter. Application-area entries go through GetAppSetting and SaveAppSetting
 * under the application name and a section chosen by place. The overloads without a user name read
 * ProgramState's current user at each call, so a change of user takes effect on the next read or
 * write.
 */
#include "settings/settingdefs.h"

#include "common/appinfo.h"
#include "common/dates.h"
#include "settings/programstate.h"
#include "settings/settings.h"
#include "version.h"

#include <limits>

namespace wl::setting
{

namespace
{

QString root()
{
    return QString::fromLatin1(kRoot);
}

QString nameOf(const Def &def)
{
    return QString::fromLatin1(def.name);
}

QString currentUser()
{
    return ProgramState::instance().currentUser;
}

QString appSection(const Def &def)
{
    // Character entries go to kCharacterSection; every other place, even a store place, maps to
    // kAppSection.
    return QString::fromLatin1(def.place == Place::CharacterArea ? kCharacterSection : kAppSection);
}

} // namespace

QString appName()
{
    return QString::fromLatin1(kProductName);
}

QString keyPath(const Def &def, const QString &userName)
{
    return def.place == Place::UserKey ? userKey(userName) : productKey();
}

QString defaultText(const Def &def)
{
    // For Udate, whose default is nullptr, the default is today's date as text, worked out again
    // at each call.
    return def.defaultValue ? QString::fromUtf8(def.defaultValue) : dateToText(today());
}

QString readText(const Def &def, const QString &userName)
{
    QVariant out;
    store::ReadSetting(root(), keyPath(def, userName), nameOf(def), QString::fromLatin1(def.type),
                       defaultText(def), out);
    return out.toString();
}

qint16 readFlag(const Def &def, const QString &userName)
{
    QVariant out;
    store::ReadSetting(root(), keyPath(def, userName), nameOf(def), QString::fromLatin1(def.type),
                       defaultText(def), out);
    bool ok = false;
    const int n = out.toInt(&ok);
    // Example: a stored 70000 lies outside -32768..32767, so Jokes falls back to its default text
    // "1" and reads 1; an entry with an empty default text gives 0.
    if (!ok || n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        return qint16(defaultText(def).toInt());
    return qint16(n);
}

qint32 writeText(const Def &def, const QString &text, const QString &userName)
{
    return store::WriteSetting(root(), keyPath(def, userName), nameOf(def),
                               QString::fromLatin1(def.type), text);
}

qint32 writeFlag(const Def &def, qint16 value, const QString &userName)
{
    return store::WriteSetting(root(), keyPath(def, userName), nameOf(def),
                               QString::fromLatin1(def.type), int(value));
}

QString readText(const Def &def)
{
    return readText(def, currentUser());
}

qint16 readFlag(const Def &def)
{
    return readFlag(def, currentUser());
}

qint32 writeText(const Def &def, const QString &text)
{
    return writeText(def, text, currentUser());
}

qint32 writeFlag(const Def &def, qint16 value)
{
    return writeFlag(def, value, currentUser());
}

QString readAppText(const Def &def)
{
    return store::GetAppSetting(appName(), appSection(def), nameOf(def), defaultText(def));
}

void saveAppText(const Def &def, const QString &text)
{
    store::SaveAppSetting(appName(), appSection(def), nameOf(def), text);
}

} // namespace wl::setting
