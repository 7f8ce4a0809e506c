#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The typed settings store, the per-user application settings area and the INI reader.
// Hives are SQLite databases: the machine-wide hives in <app folder>/settings.db, HKCU and the
// application settings area in <config folder>/user.db. Key paths and value names compare
// without regard to case.
namespace wl::store
{

enum class Root { None, HKCU, HKLM, HKU, HKDD, HKCC, HKCR, IniFile };

struct ResolvedRoot {
    Root root = Root::None;
    QString iniPath; // set for Root::IniFile
};

// Status codes are those a registry gives, so scripts and logs read them the same way.
enum Status : qint32 {
    Ok = 0,
    NotFound = 2,           // no such key or value
    AccessDenied = 5,       // the store cannot be written (read-only folder or file)
    DiskFull = 112,         // no room left on the disk for the store
    InvalidData = 13,       // a value that cannot be stored as the type asked for
    InvalidParameter = 87,  // a name that an INI file cannot hold, or a key path too long
    NoRoot = 99,            // the root text names no hive and no existing file
    Busy = 170,             // another program held the store for longer than the wait
    StoreDamaged = 1015,    // the store file is damaged and could not be replaced
    StoreFailed = 1016,     // any other failure of the store file
    UnsupportedType = 1630, // the value is stored with another type than the one asked for
};

// The registry types values are stored with.
enum ValueType : quint32 { TextType = 1, BinaryType = 3, DwordType = 4 };

// A value as stored: its name as first written, its type letter ("S", "B", "D", or "#n" for a
// type the program does not use), its bytes and the value they hold.
struct StoredValue {
    QString name;
    QString type;
    QByteArray bytes;
    QVariant value;
};

ResolvedRoot ResolveRoot(const QString &rootText);

// Reads a typed value; `out` always ends holding the value read or `def`.
// Type letters: "S" text, "B" boolean (2 bytes), "D" 32-bit integer; any other reads nothing.
qint32 ReadSetting(const QString &rootText, const QString &keyPath, const QString &valueName,
                   const QString &type, const QVariant &def, QVariant &out);
// Writes a typed value, creating the key path when missing.
qint32 WriteSetting(const QString &rootText, const QString &keyPath, const QString &valueName,
                    const QString &type, const QVariant &value);

// The value as stored, whatever its type. In INI-file mode the whole text of the key, as "S".
qint32 ReadStoredValue(const QString &rootText, const QString &keyPath, const QString &valueName,
                       StoredValue &out);
// Deletes one value (in INI-file mode: one key of a section). 2 when it does not exist.
qint32 DeleteSetting(const QString &rootText, const QString &keyPath, const QString &valueName);
// Deletes a key with all its subkeys and values. A hive itself cannot be deleted (5).
qint32 DeleteKey(const QString &rootText, const QString &keyPath);
// The names of a key's direct subkeys and its values, each sorted without regard to case.
// In INI-file mode an empty key path lists the sections as subkeys, a section its keys.
qint32 ListKey(const QString &rootText, const QString &keyPath, QStringList &subkeys,
               QList<StoredValue> &values);

// Per-user application settings area: application name -> section -> key -> text.
QString GetAppSetting(const QString &appName, const QString &section, const QString &key,
                      const QString &def);
void SaveAppSetting(const QString &appName, const QString &section, const QString &key,
                    const QString &text);
// SaveAppSetting with the store's status.
qint32 WriteAppSetting(const QString &appName, const QString &section, const QString &key,
                       const QString &text);

// Every key of one section of the application settings area with its text, in key order.
QList<QPair<QString, QString>> GetAllAppSettings(const QString &appName, const QString &section);

// One value of an INI file; the key is matched without regard to case; at most 749 characters.
QString ReadIniValue(const QString &section, const QString &key, const QString &iniPath);

// A plain sentence for the user when a settings file was found damaged or could not be opened
// (Wordlark then runs on its usual settings); empty when all is well. Each problem is told once.
// Opens both stores, so that a damaged file is noticed at start-up.
QString takeStartupProblem();
// The same for the stores used so far, without opening the others.
QString takeStoreProblem();

// Closes the open store files; the next call opens them again.
void closeStores();

} // namespace wl::store
