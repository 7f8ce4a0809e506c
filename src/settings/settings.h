#pragma once

#include <QString>
#include <QVariant>

// The typed settings store, the per-user application settings area and the INI reader.
// Hives are SQLite databases: the machine-wide hives in <app folder>/settings.db, HKCU and the
// application settings area in <config folder>/user.db. Key paths and value names compare
// without regard to case.
namespace wl::settings {

enum class Root { None, HKCU, HKLM, HKU, HKDD, HKCC, HKCR, IniFile };

struct ResolvedRoot {
    Root root = Root::None;
    QString iniPath; // set for Root::IniFile
};

enum Status : qint32 { Ok = 0, NotFound = 2, NoRoot = 99 };

ResolvedRoot ResolveRoot(const QString &rootText);

// Reads a typed value; `out` always ends holding the value read or `def`.
// Type letters: "S" text, "B" boolean (2 bytes), "D" 32-bit integer; any other reads nothing.
qint32 ReadSetting(const QString &rootText, const QString &keyPath, const QString &valueName,
                   const QString &type, const QVariant &def, QVariant &out);
// Writes a typed value, creating the key path when missing.
qint32 WriteSetting(const QString &rootText, const QString &keyPath, const QString &valueName,
                    const QString &type, const QVariant &value);

// Per-user application settings area: application name -> section -> key -> text.
QString GetAppSetting(const QString &appName, const QString &section, const QString &key,
                      const QString &def);
void SaveAppSetting(const QString &appName, const QString &section, const QString &key,
                    const QString &text);

// One value of an INI file; the key is matched without regard to case; at most 749 characters.
QString ReadIniValue(const QString &section, const QString &key, const QString &iniPath);

} // namespace wl::settings
