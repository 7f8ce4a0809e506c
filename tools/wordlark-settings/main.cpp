// wordlark-settings: reads and changes Wordlark's settings store from the command line, for
// parents, administrators and set-up scripts. The exit status is the store's status code.
#include "common/datafolder.h"
#include "settings/settings.h"
#include "settings/valuetext.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QTextStream>

#include <cstdio>
#include <optional>

using namespace wl::store;

namespace
{

// Printed on standard output when --help or -h is the first argument, and on the error output by
// usage after any wrong use.
const char kUsage[] = R"(Usage:
  wordlark-settings get ROOT KEY NAME           print a value
  wordlark-settings get --bytes ROOT KEY NAME   print its stored bytes in hexadecimal
  wordlark-settings set ROOT KEY NAME TYPE VALUE
                                                store a value; TYPE is S (text),
                                                B (true/false) or D (whole number)
  wordlark-settings delete ROOT KEY NAME        delete a value
  wordlark-settings delete-key ROOT KEY         delete a key with all below it
  wordlark-settings list ROOT [KEY]             list a key's subkeys and values
  wordlark-settings app-get APP SECTION KEY     print a text of the application settings area
  wordlark-settings app-set APP SECTION KEY TEXT
  wordlark-settings app-list APP SECTION
ROOT is HKLM (where Wordlark keeps its settings), HKCU, HKU, HKDD, HKCC or HKCR, or the path
of an existing INI file. KEY is a backslash-separated key path such as
"Software\Vantorel Inc\Wordlark\Sam". Names are matched without regard to case.
The exit status is the store's status: 0 done, 2 no such key or value, 99 no such root,
87 wrong use of the command, 255 for a status above 255 (printed on the error output).
)";

// Both streams are created on first use and shared by every caller, so main can flush each one at
// the end.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

// Whether the command asked for changes a store; a failure is described accordingly.
bool g_writing = false;

// Turns a store status into the sentence main prints after a failed command. Access and unlisted
// failures are worded by g_writing, so run must set it before the command runs. A failed set reads
// "cannot be written"; a failed get reads "cannot be read".
QString describe(qint32 status)
{
    switch (status) {
    case NotFound:
        return QStringLiteral("no such key or value");
    case AccessDenied:
        return g_writing ? QStringLiteral("the settings store cannot be written")
                         : QStringLiteral("the settings store cannot be read");
    case DiskFull:
        return QStringLiteral("the disk is full, so the change was not stored");
    case InvalidData:
        return QStringLiteral("the value does not fit the type");
    case InvalidParameter:
        return QStringLiteral("the key path is too deep or too long, or the name or value cannot "
                              "be kept in that file");
    case NoRoot:
        return QStringLiteral("no such root: give HKLM, HKCU, HKU, HKDD, HKCC, HKCR or an "
                              "existing INI file");
    case Busy:
        return QStringLiteral("another program kept the settings store busy");
    case StoreDamaged:
        return QStringLiteral("the settings store is damaged");
    case UnsupportedType:
        return QStringLiteral("the value is stored with another type");
    default:
        return g_writing ? QStringLiteral("the settings store failed to store the change")
                         : QStringLiteral("the settings store failed to read");
    }
}

// One line of a listing: tabs, line ends and backslashes are written as \t, \n, \r and \\.
QString escaped(QString text)
{
    // Backslashes are doubled first. If this came after the other replacements, the backslash of
    // each new \t, \n or \r would be doubled again. A name "a<tab>b" comes out as the four
    // characters a, \, t, b.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return text;
}

QString shown(const StoredValue &v)
{
    // Booleans print as true or false, and text and whole numbers as their text. Any other stored
    // type shows its raw bytes in hexadecimal, two digits per byte with spaces between, such as
    // "01 ab".
    if (v.type == QLatin1String("B"))
        return v.value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.type == QLatin1String("S") || v.type == QLatin1String("D"))
        return v.value.toString();
    return QString::fromLatin1(v.bytes.toHex(' '));
}

// Set by usage so that main does not print a second, status-based description after the usage
// text.
bool g_usageShown = false;

// Prints the problem, if one is given, then the usage text, and returns InvalidParameter as the
// command's status.
int usage(const QString &problem = QString())
{
    g_usageShown = true;
    if (!problem.isEmpty())
        err() << "wordlark-settings: " << problem << "\n";
    err() << kUsage;
    err().flush();
    return InvalidParameter;
}

// Text given on the command line must be valid UTF-8: decoding would silently replace the
// bad bytes, and a changed value would be stored as if it were the one given.
bool isUtf8(const QByteArray &bytes)
{
    // Stateless keeps no state from one call to the next, so each argument is judged on its own;
    // an empty argument passes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes); // decoding happens on conversion
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

int run(const QStringList &args, const QList<QByteArray> &raw)
{
    // No arguments at all counts as wrong use. Help is recognised only as the first argument and
    // is answered before the UTF-8 check.
    if (args.isEmpty())
        return usage();
    if (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        out() << kUsage;
        return Ok;
    }
    // raw holds argv from position 1, so "argument i + 1" counts from the first argument after the
    // program name. Every argument is checked before any store is touched.
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (!isUtf8(raw[i]))
            return usage(QStringLiteral("argument %1 is not valid UTF-8 text; nothing was stored")
                             .arg(i + 1));
    }
    const QString cmd = args[0];
    // Set before any command runs, since describe reads it when main reports a failure.
    g_writing = cmd == QLatin1String("set") || cmd == QLatin1String("delete") ||
                cmd == QLatin1String("delete-key") || cmd == QLatin1String("app-set");
    const QStringList a = args.mid(1);
    const auto wants = [&](qsizetype n) { return a.size() == n; };

    if (cmd == QLatin1String("get")) {
        // --bytes is recognised only directly after get; "get --bytes HKLM K N" prints the value's
        // stored bytes in hexadecimal whatever its type.
        const bool bytes = !a.isEmpty() && a[0] == QLatin1String("--bytes");
        const QStringList g = bytes ? a.mid(1) : a;
        if (g.size() != 3)
            return usage(QStringLiteral("get needs ROOT KEY NAME"));
        StoredValue v;
        const qint32 status = ReadStoredValue(g[0], g[1], g[2], v);
        if (status == Ok)
            out() << (bytes ? QString::fromLatin1(v.bytes.toHex(' ')) : shown(v)) << "\n";
        return status;
    }
    if (cmd == QLatin1String("set")) {
        if (!wants(5))
            return usage(QStringLiteral("set needs ROOT KEY NAME TYPE VALUE"));
        // parseValueText refuses both an unknown type and a value that does not fit the type. The
        // message tells the two apart by testing TYPE against S, B and D without regard to case;
        // compare gives non-zero for each mismatch.
        const std::optional<QVariant> value = parseValueText(a[3], a[4]);
        if (!value) {
            return usage(
                a[3].compare(QLatin1String("S"), Qt::CaseInsensitive) &&
                        a[3].compare(QLatin1String("B"), Qt::CaseInsensitive) &&
                        a[3].compare(QLatin1String("D"), Qt::CaseInsensitive)
                    ? QStringLiteral("TYPE must be S, B or D")
                    : QStringLiteral("\"%1\" is not a value of type %2").arg(a[4], a[3].toUpper()));
        }
        // TYPE is passed on as given, in whatever case it was typed.
        return WriteSetting(a[0], a[1], a[2], a[3], *value);
    }
    if (cmd == QLatin1String("delete")) {
        if (!wants(3))
            return usage(QStringLiteral("delete needs ROOT KEY NAME"));
        return DeleteSetting(a[0], a[1], a[2]);
    }
    if (cmd == QLatin1String("delete-key")) {
        if (!wants(2))
            return usage(QStringLiteral("delete-key needs ROOT KEY"));
        // An empty key path, or one made only of backslashes, names the root itself. "\\" splits
        // into no parts, so it is refused before DeleteKey is asked.
        if (a[1].split(QLatin1Char('\\'), Qt::SkipEmptyParts).isEmpty())
            return usage(
                QStringLiteral("%1 itself cannot be deleted; give a key below it").arg(a[0]));
        return DeleteKey(a[0], a[1]);
    }
    if (cmd == QLatin1String("list")) {
        if (a.size() != 1 && a.size() != 2)
            return usage(QStringLiteral("list needs ROOT and maybe KEY"));
        QStringList subkeys;
        QList<StoredValue> values;
        // a.value(1) is an empty string when KEY is left out. Subkeys come first, each with a
        // trailing backslash, then values as name, type and shown value separated by tabs.
        // Whatever was listed is printed even when the status is a failure.
        const qint32 status = ListKey(a[0], a.value(1), subkeys, values);
        for (const QString &k : std::as_const(subkeys))
            out() << escaped(k) << "\\\n";
        for (const StoredValue &v : std::as_const(values))
            out() << escaped(v.name) << "\t" << v.type << "\t" << escaped(shown(v)) << "\n";
        return status;
    }
    if (cmd == QLatin1String("app-get")) {
        if (!wants(3))
            return usage(QStringLiteral("app-get needs APP SECTION KEY"));
        // The first entry whose key matches without regard to case is printed; no match gives
        // NotFound.
        for (const auto &[key, text] : GetAllAppSettings(a[0], a[1])) {
            if (key.compare(a[2], Qt::CaseInsensitive) == 0) {
                out() << text << "\n";
                return Ok;
            }
        }
        return NotFound;
    }
    if (cmd == QLatin1String("app-set")) {
        if (!wants(4))
            return usage(QStringLiteral("app-set needs APP SECTION KEY TEXT"));
        return WriteAppSetting(a[0], a[1], a[2], a[3]);
    }
    if (cmd == QLatin1String("app-list")) {
        if (!wants(2))
            return usage(QStringLiteral("app-list needs APP SECTION"));
        const auto entries = GetAllAppSettings(a[0], a[1]);
        for (const auto &[key, text] : entries)
            out() << escaped(key) << "\t" << escaped(text) << "\n";
        // A section that is empty or does not exist lists nothing and gives NotFound.
        return entries.isEmpty() ? NotFound : Ok;
    }
    return usage(QStringLiteral("unknown command \"%1\"").arg(cmd));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // An installed copy keeps the machine-wide store in the family's data folder.
    const QString folderProblem = wl::prepareAppFolder(wl::appFolders());
    // If the data folder cannot be prepared, its problem is printed and the tool stops with
    // AccessDenied before any store is touched.
    if (!folderProblem.isEmpty()) {
        err() << folderProblem << "\n";
        err().flush();
        return AccessDenied;
    }
    QList<QByteArray> raw;
    for (int i = 1; i < argc; ++i)
        raw << QByteArray(argv[i]);
    const qint32 status = run(app.arguments().mid(1), raw);
    // Standard output is flushed before the store's problem text and the status description go to
    // the error output.
    out().flush();
    // Any problem text the store left is printed, even after the usage text.
    const QString problem = takeStoreProblem();
    if (!problem.isEmpty())
        err() << problem << "\n";
    if (status != Ok && !g_usageShown)
        err() << "wordlark-settings: " << describe(status) << " (status " << status << ")\n";
    err().flush();
    // Exit statuses can only be 0 to 255, so a negative status, or one above 255, leaves as 255.
    return status >= 0 && status <= 255 ? status : 255;
}
