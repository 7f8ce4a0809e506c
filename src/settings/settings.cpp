/*
 * Routes every setting call by its root text: a hive name selects one of two HiveDatabase files,
 * HKCU the user file and every other hive the machine file, while the path of an existing file is
 * handled as an IniFile loaded afresh for each call. Values cross between QVariant and
 * registry-style bytes: text as UTF-8 ending in a zero byte, a boolean as two bytes, a 32-bit
 * number as four little-endian bytes. The Stores singleton holds both open databases and the mutex
 * that the hive paths lock before touching them; the databases open on first use and reopen when
 * their folder changes. Problems the databases record are collected by takeStartupProblem and
 * takeStoreProblem.
 */
#include "settings/settings.h"

#include "common/apppaths.h"
#include "common/dates.h"
#include "settings/hivedatabase.h"
#include "settings/inifile.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace wl::store
{

namespace
{

constexpr qsizetype kIniTextCut = 254;  // a 255-character buffer with its terminating zero
constexpr qsizetype kIniValueCut = 749; // a 750-character buffer with its terminating zero

enum class Kind { None, Text, Bool, Dword };

Kind kindOf(const QString &letter)
{
    // Only a single letter counts, in either case: "d" is Dword, while "" or "SZ" reads nothing.
    if (letter.size() != 1)
        return Kind::None;
    switch (letter[0].toUpper().unicode()) {
    case 'S':
        return Kind::Text;
    case 'B':
        return Kind::Bool;
    case 'D':
        return Kind::Dword;
    default:
        return Kind::None;
    }
}

// The hives in the order root texts are compared with them.
constexpr std::pair<Root, const char *> kHives[] = {
    {Root::HKCU, "HKCU"}, {Root::HKLM, "HKLM"}, {Root::HKU, "HKU"},
    {Root::HKDD, "HKDD"}, {Root::HKCC, "HKCC"}, {Root::HKCR, "HKCR"},
};

QString hiveName(Root root)
{
    // The reverse of the table lookup; Root::None and Root::IniFile have no entry and give an
    // empty name.
    for (const auto &[r, name] : kHives) {
        if (r == root)
            return QString::fromLatin1(name);
    }
    return QString();
}

// Cuts a text to at most n characters without splitting a surrogate pair.
QString cut(const QString &text, qsizetype n)
{
    if (text.size() <= n)
        return text;
    // Example: with n = 3 and a high surrogate at index 2, only 2 characters are kept, so the pair
    // is never split.
    if (n > 0 && text[n - 1].isHighSurrogate())
        --n;
    return text.left(n);
}

QString toText(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return dateToText(v.toDate()); // dates are kept in the short date format
    return v.toString();
}

// The whole number a value converts to; none when it is not a number or needs more than 32 bits.
std::optional<qint32> toWhole(const QVariant &v)
{
    double d = 0;
    switch (v.typeId()) {
    // A null QVariant counts as 0 rather than as no number.
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float:
        d = v.toDouble();
        break;
    default: {
        bool ok = false;
        const QString text = v.toString().trimmed();
        const qlonglong n = text.toLongLong(&ok);
        if (ok) {
            d = double(n);
            break;
        }
        d = text.toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    }
    if (!std::isfinite(d))
        return std::nullopt;
    // Under the default rounding mode "2.5" becomes 2 and "3.5" becomes 4; the range check after
    // it rejects "3000000000".
    d = std::nearbyint(d); // halves go to the even number
    if (d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(d);
}

// The leading whole number of an INI text: optional sign and digits; 0 when there is none or it
// does not fit in 32 bits.
qint32 leadingNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    // The number starts after leading blanks and may carry one sign: "  -12abc" gives -12, while
    // "abc", a lone "+" or a number beyond 32 bits gives 0 because toInt fails.
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
        ++i;
    bool ok = false;
    const qint32 n = text.mid(start, i - start).toInt(&ok);
    return ok ? n : 0;
}

QByteArray encode(Kind kind, const QVariant &value, bool &ok)
{
    ok = true;
    switch (kind) {
    case Kind::Text:
        // Text is stored with a terminating zero byte, which decode and ReadSetting drop again.
        return toText(value).toUtf8() + '\0';
    case Kind::Bool:
        // True is two bytes with every bit set, false two zero bytes; readers treat any nonzero
        // pair as true.
        return value.toBool() ? QByteArray("\xFF\xFF", 2) : QByteArray(2, '\0');
    case Kind::Dword: {
        // A value toWhole rejects, such as "abc" or 1e12, sets ok to false, so WriteSetting
        // returns InvalidData.
        const std::optional<qint32> n = toWhole(value);
        if (!n) {
            ok = false;
            return QByteArray();
        }
        // The unsigned cast keeps the two's-complement bits: -1 is stored as four 0xFF bytes,
        // least significant first.
        const auto u = quint32(*n);
        const char bytes[4] = {char(u & 0xff), char((u >> 8) & 0xff), char((u >> 16) & 0xff),
                               char((u >> 24) & 0xff)};
        return QByteArray(bytes, 4);
    }
    case Kind::None:
        // An unknown type letter gives no bytes while ok stays true.
        break;
    }
    return QByteArray();
}

quint32 typeOf(Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return TextType;
    case Kind::Bool:
        return BinaryType;
    case Kind::Dword:
        return DwordType;
    case Kind::None:
        break;
    }
    // Kind::None maps to type 0.
    return 0;
}

qint32 littleEndian(const QByteArray &bytes)
{
    quint32 u = 0;
    // Bytes are folded from the last to the first, so 01 00 00 00 gives 1; a two-byte value is
    // sign-extended through qint16, so FF FF gives -1.
    for (qsizetype i = bytes.size() - 1; i >= 0; --i)
        u = (u << 8) | quint8(bytes[i]);
    return bytes.size() == 2 ? qint32(qint16(u)) : qint32(u);
}

// What the stored bytes hold, read as their own type. A zero-length text holds nothing.
QVariant decode(quint32 type, const QByteArray &bytes)
{
    switch (type) {
    case TextType:
        // The last byte, the terminating zero, is dropped; for the boolean and number types any
        // size other than 2 or 4 keeps the raw bytes.
        return bytes.isEmpty() ? QVariant()
                               : QVariant(QString::fromUtf8(bytes.left(bytes.size() - 1)));
    case BinaryType:
        return bytes.size() == 2 ? QVariant(littleEndian(bytes) != 0) : QVariant(bytes);
    case DwordType:
        return bytes.size() == 4 ? QVariant(littleEndian(bytes)) : QVariant(bytes);
    default:
        return QVariant(bytes);
    }
}

QString typeLetter(quint32 type)
{
    switch (type) {
    case TextType:
        return QStringLiteral("S");
    case BinaryType:
        return QStringLiteral("B");
    case DwordType:
        return QStringLiteral("D");
    default:
        // A type the program never writes shows its number, so type 7 reads "#7".
        return QStringLiteral("#%1").arg(type);
    }
}

// The two store files, opened on first use and kept open. Their places follow WORDLARK_HOME and
// WORDLARK_CONFIG_HOME at each call, so a change of folder opens the file of the new folder.
struct Stores {
    // Guards both database slots and the calls made on them; INI writes and deletes take it as
    // well.
    QMutex mutex;
    std::unique_ptr<HiveDatabase> machine;
    std::unique_ptr<HiveDatabase> user;
};

Stores &stores()
{
    static Stores s;
    return s;
}

HiveDatabase &storeAt(std::unique_ptr<HiveDatabase> &slot, const QString &path,
                      HiveDatabase::Area area)
{
    // Opens on first use and again whenever the path differs, so a changed folder replaces the old
    // database, whose object is destroyed with the old pointer.
    if (!slot || slot->path() != path)
        slot = std::make_unique<HiveDatabase>(path, area);
    return *slot;
}

HiveDatabase &machineStore()
{
    return storeAt(stores().machine, QDir(appFolder()).filePath(QStringLiteral("settings.db")),
                   HiveDatabase::Area::Machine);
}

HiveDatabase &userStore()
{
    return storeAt(stores().user, QDir(configFolder()).filePath(QStringLiteral("user.db")),
                   HiveDatabase::Area::User);
}

HiveDatabase &storeFor(Root root)
{
    // Only HKCU lives in the user file; HKLM, HKU, HKDD, HKCC and HKCR all share the machine file.
    return root == Root::HKCU ? userStore() : machineStore();
}

} // namespace

ResolvedRoot ResolveRoot(const QString &rootText)
{
    // Hive names match in any case, so "hklm" resolves to HKLM before any file check; an empty
    // text or a folder gives the default Root::None.
    const QString upper = rootText.toUpper();
    for (const auto &[r, name] : kHives) {
        if (upper == QLatin1String(name))
            return {r, QString()};
    }
    // Any other text is a file path; only an existing file (not a folder) is an INI root.
    if (!rootText.isEmpty() && QFileInfo(rootText).isFile())
        return {Root::IniFile, rootText};
    return {};
}

qint32 ReadSetting(const QString &rootText, const QString &keyPath, const QString &valueName,
                   const QString &type, const QVariant &def, QVariant &out)
{
    // Setting out first means every early return, NoRoot or any store status, leaves the caller
    // holding def.
    out = def;
    const ResolvedRoot root = ResolveRoot(rootText);
    if (root.root == Root::None)
        return NoRoot;
    const Kind kind = kindOf(type);
    if (root.root == Root::IniFile) {
        IniFile ini;
        ini.load(root.iniPath);
        const std::optional<QString> text = ini.value(keyPath, valueName);
        // A text read falls back to def's text when the key is missing, and either is cut to 254
        // characters; any other type letter reads the leading number, and a missing key gives 0
        // rather than def.
        if (kind == Kind::Text)
            out = cut(text ? *text : toText(def), kIniTextCut);
        else
            out = text ? leadingNumber(*text) : 0;
        return Ok;
    }

    QMutexLocker lock(&stores().mutex);
    HiveDatabase &db = storeFor(root.root);
    // With no known type letter the call only returns the status of keyExists, leaving out at def.
    if (kind == Kind::None)
        return db.keyExists(hiveName(root.root), keyPath);
    HiveDatabase::Value stored;
    // Any nonzero status from the database is returned as it is, with def kept.
    if (const qint32 status = db.readValue(hiveName(root.root), keyPath, valueName, stored))
        return status;
    // A value stored with another type is not reinterpreted: the default stands.
    if (stored.type != typeOf(kind))
        return UnsupportedType;
    switch (kind) {
    case Kind::Text:
        // An empty byte string leaves def in place; otherwise the terminating zero is dropped.
        if (!stored.data.isEmpty())
            out = QString::fromUtf8(stored.data.left(stored.data.size() - 1));
        return Ok;
    case Kind::Bool:
    case Kind::Dword:
        // A Bool must hold exactly 2 bytes and a Dword 4; any other length is InvalidData with def
        // kept.
        if (stored.data.size() != (kind == Kind::Bool ? 2 : 4))
            return InvalidData;
        out = kind == Kind::Bool ? QVariant(littleEndian(stored.data) != 0)
                                 : QVariant(littleEndian(stored.data));
        return Ok;
    case Kind::None:
        break;
    }
    return Ok;
}

qint32 WriteSetting(const QString &rootText, const QString &keyPath, const QString &valueName,
                    const QString &type, const QVariant &value)
{
    const ResolvedRoot root = ResolveRoot(rootText);
    if (root.root == Root::None)
        return NoRoot;
    const Kind kind = kindOf(type);
    if (root.root == Root::IniFile) {
        // Only text can be written to an INI root; any other type letter returns NoRoot.
        if (kind != Kind::Text)
            return NoRoot;
        const QString text = toText(value);
        // Names and text are checked before the lock and the load, so a name the file cannot hold
        // costs no file access.
        if (!IniFile::canWrite(keyPath, valueName, text))
            return InvalidParameter;
        QMutexLocker lock(&stores().mutex); // one writer of a file at a time in this program
        IniFile ini;
        // The whole file is loaded, changed and saved again, and a failure to load or to save
        // returns AccessDenied.
        if (!ini.load(root.iniPath))
            return AccessDenied;
        ini.setValue(keyPath, valueName, text);
        return ini.save(root.iniPath) ? Ok : AccessDenied;
    }
    bool ok = true;
    // For a type letter that is none of S, B or D, encode gives empty bytes and typeOf gives 0,
    // and writeValue receives true as its last argument.
    const QByteArray bytes = encode(kind, value, ok);
    if (!ok)
        return InvalidData;
    QMutexLocker lock(&stores().mutex);
    return storeFor(root.root).writeValue(hiveName(root.root), keyPath, valueName, typeOf(kind),
                                          bytes, kind == Kind::None);
}

qint32 ReadStoredValue(const QString &rootText, const QString &keyPath, const QString &valueName,
                       StoredValue &out)
{
    // out is reset first, so a failed call leaves an empty StoredValue.
    out = StoredValue();
    const ResolvedRoot root = ResolveRoot(rootText);
    if (root.root == Root::None)
        return NoRoot;
    if (root.root == Root::IniFile) {
        IniFile ini;
        ini.load(root.iniPath);
        const std::optional<QString> text = ini.value(keyPath, valueName);
        if (!text)
            return NotFound;
        // An INI text is shown as an S value with the same UTF-8 and zero-byte form that a hive
        // text has.
        out = StoredValue{valueName, QStringLiteral("S"), text->toUtf8() + '\0', *text};
        return Ok;
    }
    QMutexLocker lock(&stores().mutex);
    HiveDatabase::Value stored;
    if (const qint32 status =
            storeFor(root.root).readValue(hiveName(root.root), keyPath, valueName, stored))
        return status;
    out = StoredValue{stored.name, typeLetter(stored.type), stored.data,
                      decode(stored.type, stored.data)};
    return Ok;
}

qint32 DeleteSetting(const QString &rootText, const QString &keyPath, const QString &valueName)
{
    const ResolvedRoot root = ResolveRoot(rootText);
    if (root.root == Root::None)
        return NoRoot;
    // Unlike the INI reads, the delete holds the mutex while it loads and saves the file.
    QMutexLocker lock(&stores().mutex);
    if (root.root == Root::IniFile) {
        IniFile ini;
        if (!ini.load(root.iniPath))
            return AccessDenied;
        if (!ini.remove(keyPath, valueName))
            return NotFound;
        return ini.save(root.iniPath) ? Ok : AccessDenied;
    }
    return storeFor(root.root).deleteValue(hiveName(root.root), keyPath, valueName);
}

qint32 DeleteKey(const QString &rootText, const QString &keyPath)
{
    const ResolvedRoot root = ResolveRoot(rootText);
    if (root.root == Root::None)
        return NoRoot;
    if (root.root == Root::IniFile)
        return InvalidParameter; // sections are removed key by key
    QMutexLocker lock(&stores().mutex);
    return storeFor(root.root).deleteKey(hiveName(root.root), keyPath);
}

qint32 ListKey(const QString &rootText, const QString &keyPath, QStringList &subkeys,
               QList<StoredValue> &values)
{
    // Both lists are cleared first, so an early return leaves them empty.
    subkeys.clear();
    values.clear();
    const ResolvedRoot root = ResolveRoot(rootText);
    if (root.root == Root::None)
        return NoRoot;
    if (root.root == Root::IniFile) {
        IniFile ini;
        ini.load(root.iniPath);
        // An empty key path lists the sections; a named section is matched in any case and its
        // keys come back as S values.
        if (keyPath.isEmpty()) {
            subkeys = ini.sections();
            return Ok;
        }
        if (!ini.sections().contains(keyPath, Qt::CaseInsensitive))
            return NotFound;
        for (const auto &[name, text] : ini.entries(keyPath))
            values.append(StoredValue{name, QStringLiteral("S"), text.toUtf8() + '\0', text});
        return Ok;
    }
    QMutexLocker lock(&stores().mutex);
    QList<HiveDatabase::Value> stored;
    // Whatever the database filled in is copied into values before its status is returned.
    const qint32 status = storeFor(root.root).list(hiveName(root.root), keyPath, subkeys, stored);
    for (const HiveDatabase::Value &v : std::as_const(stored))
        values.append(StoredValue{v.name, typeLetter(v.type), v.data, decode(v.type, v.data)});
    return status;
}

QString GetAppSetting(const QString &appName, const QString &section, const QString &key,
                      const QString &def)
{
    QMutexLocker lock(&stores().mutex);
    QString text;
    // Any status other than Ok, whether a missing key or a store failure, gives def.
    return userStore().readAppText(appName, section, key, text) == Ok ? text : def;
}

void SaveAppSetting(const QString &appName, const QString &section, const QString &key,
                    const QString &text)
{
    // The store's status is dropped; WriteAppSetting returns it.
    WriteAppSetting(appName, section, key, text);
}

qint32 WriteAppSetting(const QString &appName, const QString &section, const QString &key,
                       const QString &text)
{
    QMutexLocker lock(&stores().mutex);
    return userStore().writeAppText(appName, section, key, text);
}

QList<QPair<QString, QString>> GetAllAppSettings(const QString &appName, const QString &section)
{
    QMutexLocker lock(&stores().mutex);
    QList<QPair<QString, QString>> entries;
    userStore().listApp(appName, section, entries);
    return entries;
}

QString ReadIniValue(const QString &section, const QString &key, const QString &iniPath)
{
    IniFile ini;
    // A path that is not an existing file, or a file that fails to load, gives an empty text; the
    // key is lower-cased before the lookup, and a missing key is also empty.
    if (!QFileInfo(iniPath).isFile() || !ini.load(iniPath))
        return QString();
    return cut(ini.value(section, key.toLower()).value_or(QString()), kIniValueCut);
}

namespace
{

QString takeProblems(bool openAll)
{
    QMutexLocker lock(&stores().mutex);
    QStringList problems;
    Stores &s = stores();
    // With openAll both stores are opened and checked; otherwise only stores already open are
    // asked, and a slot that is still null is skipped.
    if (openAll) {
        machineStore().check();
        userStore().check();
    }
    for (HiveDatabase *db : {s.machine.get(), s.user.get()}) {
        const QString p = db ? db->takeProblem() : QString();
        if (!p.isEmpty())
            problems.append(p);
    }
    // Each database's problem is taken from it, so it is reported once; two problems are separated
    // by a blank line.
    return problems.join(QStringLiteral("\n\n"));
}

} // namespace

QString takeStartupProblem()
{
    return takeProblems(true);
}

QString takeStoreProblem()
{
    return takeProblems(false);
}

void closeStores()
{
    QMutexLocker lock(&stores().mutex);
    // Resetting both slots closes the files; storeAt opens them again on their next use.
    stores().machine.reset();
    stores().user.reset();
}

} // namespace wl::store
