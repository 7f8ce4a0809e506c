/*
 * Tests the settings store behind WriteSetting, ReadSetting, DeleteSetting, DeleteKey and ListKey.
 * Named hives live in SQLite files: HKCU in user.db in the config folder, the others in
 * settings.db in the application folder. A root that is an INI file path is read and written as
 * INI text. init points both folders at a fresh temporary folder through environment variables and
 * calls closeStores, so each test starts with no store open; cleanup closes them again before the
 * folder goes. main doubles as the child process for the tests that need several processes,
 * choosing a role from its arguments.
 */
#include "common/appinfo.h"
#include "common/dates.h"
#include "settings/hivedatabase.h"
#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "settings/settings.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace wl::store;
using wl::testing::readAll;
using wl::testing::writeFile;

namespace
{

// Each writer child stores this many values per hive. The parent expects twice this many in the
// shared HKLM key and this many in each child's own HKCU key.
constexpr int kWritesPerProcess = 150;

// Child process of concurrentWritersLoseNothing: writes its own values into both stores.
int runWriter(const QString &tag)
{
    // Counts failed writes instead of stopping, and exits with 1 if any failed, which the parent
    // checks through exitCode. The shared key gets a D value and the child's own key an S value,
    // so the children meet only in the shared key.
    int failures = 0;
    for (int i = 0; i < kWritesPerProcess; ++i) {
        const QString name = QStringLiteral("%1-%2").arg(tag).arg(i);
        failures += WriteSetting(QStringLiteral("HKLM"), QStringLiteral("Software\\Race"), name,
                                 QStringLiteral("D"), i) != Ok;
        failures += WriteSetting(QStringLiteral("HKCU"), QStringLiteral("Race\\") + tag, name,
                                 QStringLiteral("S"), name) != Ok;
    }
    return failures == 0 ? 0 : 1;
}

QString crashText(int i)
{
    // Each value is the index repeated 500 times: 500 characters for 0, 1500 for 299. It can be
    // checked from its name alone.
    return QString::number(i).repeated(500);
}

// Child process of killedWriterLosesNothing: writes until killed, telling each value stored.
int runWriterUntilKilled()
{
    QFile out;
    // Unbuffered, so each number reaches the parent as soon as its write returned Ok; every number
    // the parent sees names a value that must survive the kill.
    out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (int i = 0;; ++i) {
        if (WriteSetting("HKLM", "Software\\Crash", QString::number(i), "S", crashText(i)) != Ok)
            return 1;
        out.write(QByteArray::number(i) + '\n');
    }
}

// Child process of readOnlyStoreIsRead: reads one value and tries one write, as an ordinary
// user, and prints "<read status> <value> <write status>".
int runReadOnlyReader()
{
    // Reads, then tries to write, then prints both statuses around the value read. The second line
    // carries the store's problem text; the parent checks only the first line.
    QVariant out;
    const qint32 read = ReadSetting("HKLM", "Software\\Kid", "Name", "S", "default", out);
    const qint32 write = WriteSetting("HKLM", "Software\\Kid", "Name", "S", "changed");
    std::printf("%d %s %d\n", read, qPrintable(out.toString()), write);
    std::printf("%s\n", qPrintable(takeStoreProblem()));
    return 0;
}

// Child process of lockedStoreIsWaitedForOnce: holds an exclusive lock on the store until
// killed.
int runLockHolder(const char *path)
{
    // Opens the store with SQLite directly. Exclusive locking mode together with BEGIN EXCLUSIVE
    // keeps the lock for the life of the connection, so no other connection can use the file.
    sqlite3 *db = nullptr;
    if (sqlite3_open(path, &db) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
        return 1;
    // The parent waits for this line before timing its reads. The flush is needed because stdout
    // to a pipe is buffered.
    std::printf("locked\n");
    std::fflush(stdout);
    // pause sleeps until a signal arrives, so the lock stays held until the parent's kill.
    for (;;)
        ::pause();
}

} // namespace

class TstSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storedBytes_data();
    void storedBytes();
    void valuesReadBackUnchanged_data();
    void valuesReadBackUnchanged();
    void statusAndDefault_data();
    void statusAndDefault();
    void zeroLengthTextKeepsDefault();
    void namesIgnoreCase();
    void writeCreatesWholeKeyPath();
    void deleteValueAndKey();
    void hivesAreSeparateStores();
    void iniMode_data();
    void iniMode();
    void iniModeWrites();
    void appSettingsArea();
    void damagedStoreIsKeptAndReplaced();
    void unusableStoreGivesDefaults();
    void readOnlyStoreIsRead();
    void fullDiskStoreIsRead();
    void lockedStoreIsWaitedForOnce();
    void deepKeyPathIsRefused();
    void concurrentWritersLoseNothing();
    void killedWriterLosesNothing();
    void settingListDefaultsOnEmptyMachine();
    void flagsNarrowToSixteenBits();

private:
    // A fresh folder for each test, made in init and removed in cleanup; the pointer lets the
    // folder be replaced between tests.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Neither path exists until a store creates it.
    QString appDir() const { return m_dir->filePath(QStringLiteral("app")); }
    QString configDir() const { return m_dir->filePath(QStringLiteral("config")); }
};

void TstSettingsStore::init()
{
    const QString scratch = qEnvironmentVariable("WORDLARK_TEST_SCRATCH", QDir::tempPath());
    QDir().mkpath(scratch);
    // The folder name gets a random suffix, so runs sharing the scratch folder do not collide.
    m_dir = std::make_unique<QTemporaryDir>(scratch + QStringLiteral("/store-XXXXXX"));
    QVERIFY(m_dir->isValid());
    // Neither folder exists yet: the store creates the one it needs.
    qputenv("WORDLARK_HOME", QFile::encodeName(appDir()));
    qputenv("WORDLARK_CONFIG_HOME", QFile::encodeName(configDir()));
    // Drops stores opened for the previous test's folders, so this test's reads and writes use the
    // new ones.
    closeStores();
}

void TstSettingsStore::cleanup()
{
    // Stores are closed before the folder is deleted, so no database file in it is still open.
    closeStores();
    m_dir.reset();
}

// Type letters match without case and are stored upper-case. S stores UTF-8 with a trailing zero
// byte. B stores two bytes, all set for true and zero for false, and any non-zero number counts as
// true. D stores four bytes, least significant first, so 258 = 0x0102 becomes 02 01 00 00.
void TstSettingsStore::storedBytes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariant>("readBack");

    QTest::newRow("S text and its zero")
        << "S" << QVariant("abc") << QByteArray("abc\0", 4) << QVariant("abc");
    QTest::newRow("S empty is one zero")
        << "s" << QVariant("") << QByteArray(1, '\0') << QVariant("");
    QTest::newRow("S non-ASCII as UTF-8")
        << "S" << QVariant(QString::fromUtf8("é")) << QByteArray("\xC3\xA9\0", 3)
        << QVariant(QString::fromUtf8("é"));
    QTest::newRow("S number as text")
        << "S" << QVariant(42) << QByteArray("42\0", 3) << QVariant("42");
    QTest::newRow("B true") << "B" << QVariant(true) << QByteArray("\xFF\xFF", 2) << QVariant(true);
    QTest::newRow("B false") << "b" << QVariant(false) << QByteArray(2, '\0') << QVariant(false);
    QTest::newRow("B from 5") << "B" << QVariant(5) << QByteArray("\xFF\xFF", 2) << QVariant(true);
    QTest::newRow("D 1") << "D" << QVariant(1) << QByteArray("\x01\0\0\0", 4) << QVariant(1);
    QTest::newRow("D -1") << "d" << QVariant(-1) << QByteArray("\xFF\xFF\xFF\xFF", 4)
                          << QVariant(-1);
    QTest::newRow("D from text") << "D" << QVariant("258") << QByteArray("\x02\x01\0\0", 4)
                                 << QVariant(258);
    // The largest 32-bit signed value stores without overflow.
    QTest::newRow("D largest") << "D" << QVariant(2147483647) << QByteArray("\xFF\xFF\xFF\x7F", 4)
                               << QVariant(2147483647);
    // 2.5 rounds half to even, giving 2; the next row stores true as 1.
    QTest::newRow("D half to even")
        << "D" << QVariant(2.5) << QByteArray("\x02\0\0\0", 4) << QVariant(2);
    QTest::newRow("D true is 1") << "D" << QVariant(true) << QByteArray("\x01\0\0\0", 4)
                                 << QVariant(1);
}

void TstSettingsStore::storedBytes()
{
    QFETCH(QString, type);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, readBack);

    QCOMPARE(WriteSetting("HKLM", "Software\\T", "V", type, value), Ok);
    StoredValue stored;
    // ReadStoredValue gives the raw bytes and type letter, apart from any conversion ReadSetting
    // does.
    QCOMPARE(ReadStoredValue("HKLM", "Software\\T", "V", stored), Ok);
    QCOMPARE(stored.bytes, bytes);
    QCOMPARE(stored.type, type.toUpper());

    QVariant out;
    // The read uses the same letter as the write, and gets the converted value, not the default.
    QCOMPARE(ReadSetting("HKLM", "Software\\T", "V", type, QVariant("default"), out), Ok);
    QCOMPARE(out, readBack);
}

void TstSettingsStore::valuesReadBackUnchanged_data()
{
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    const QString longText(10000, QLatin1Char('x'));
    QTest::newRow("empty text") << "K"
                                << "V"
                                << "";
    QTest::newRow("10,000 characters") << "K"
                                       << "V" << longText;
    QTest::newRow("non-ASCII") << "K"
                               << "V" << QString::fromUtf8("Zoë 🐦 über Ångström ß");
    QTest::newRow("line ends and tabs") << "K"
                                        << "V"
                                        << "a\r\nb\tc\n";
    // A zero character in the middle must come back whole, even though S values end with a zero
    // byte.
    QTest::newRow("embedded zero") << "K"
                                   << "V" << QString::fromUtf8("a\0b", 3);
    QTest::newRow("empty value name") << "K"
                                      << ""
                                      << "default value";
    // The key path and the value name are both 10,000 characters long here.
    QTest::newRow("10,000-character names")
        << QString(10000, QLatin1Char('k')) << longText << "long";
    QTest::newRow("non-ASCII names")
        << QString::fromUtf8("Software\\Zoë") << QString::fromUtf8("Ärger") << "x";
}

void TstSettingsStore::valuesReadBackUnchanged()
{
    QFETCH(QString, keyPath);
    QFETCH(QString, name);
    QFETCH(QString, text);

    QCOMPARE(WriteSetting("HKLM", keyPath, name, "S", text), Ok);
    closeStores(); // read back from the file, not from anything held in memory
    QVariant out;
    QCOMPARE(ReadSetting("HKLM", keyPath, name, "S", QVariant("default"), out), Ok);
    QCOMPARE(out.toString(), text);
}

// Status numbers are compared as plain ints; some rows use literals, others named constants.
void TstSettingsStore::statusAndDefault_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("status");

    // Stored before each row: Software\Known with S "Text" = "hello" and D "Number" = 7.
    QTest::newRow("missing key") << "HKLM"
                                 << "Software\\Unknown"
                                 << "Text"
                                 << "S" << 2;
    QTest::newRow("missing value") << "HKLM"
                                   << "Software\\Known"
                                   << "Other"
                                   << "S" << 2;
    // A root that is neither a hive nor usable as a file gives 99: an unknown name, an empty text
    // or a folder.
    QTest::newRow("no such root") << "HKXX"
                                  << "Software\\Known"
                                  << "Text"
                                  << "S" << 99;
    QTest::newRow("empty root") << ""
                                << "Software\\Known"
                                << "Text"
                                << "S" << 99;
    QTest::newRow("root is a folder") << "<folder>"
                                      << "Software\\Known"
                                      << "Text"
                                      << "S" << 99;
    // Reading with a letter other than the stored type gives UnsupportedType.
    QTest::newRow("text read as number") << "HKLM"
                                         << "Software\\Known"
                                         << "Text"
                                         << "D" << int(UnsupportedType);
    QTest::newRow("number read as text") << "HKLM"
                                         << "Software\\Known"
                                         << "Number"
                                         << "S" << int(UnsupportedType);
    QTest::newRow("number read as boolean") << "HKLM"
                                            << "Software\\Known"
                                            << "Number"
                                            << "B" << int(UnsupportedType);
    // An unknown letter on an existing key reads with status 0 yet leaves the default in out; on a
    // missing key it reports 2 like any other read.
    QTest::newRow("other letter, key exists") << "HKLM"
                                              << "Software\\Known"
                                              << "Text"
                                              << "X" << 0;
    QTest::newRow("other letter, no key") << "HKLM"
                                          << "Software\\Unknown"
                                          << "Text"
                                          << "X" << 2;
    QTest::newRow("type word, not letter") << "HKLM"
                                           << "Software\\Known"
                                           << "Text"
                                           << "SS" << 0;
}

void TstSettingsStore::statusAndDefault()
{
    QFETCH(QString, root);
    QFETCH(QString, keyPath);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(int, status);

    QCOMPARE(WriteSetting("HKLM", "Software\\Known", "Text", "S", "hello"), Ok);
    QCOMPARE(WriteSetting("HKLM", "Software\\Known", "Number", "D", 7), Ok);
    if (root == QLatin1String("<folder>"))
        root = appDir();
    // out starts with a value other than the default, so the check below proves each failing read
    // writes the default into it.
    QVariant out("untouched");
    QCOMPARE(ReadSetting(root, keyPath, name, type, QVariant("the default"), out), status);
    QCOMPARE(out, QVariant("the default"));
    // Writing through a missing root stores nothing anywhere.
    if (status == 99)
        QCOMPARE(WriteSetting(root, keyPath, name, "S", "x"), 99);
}

void TstSettingsStore::zeroLengthTextKeepsDefault()
{
    // No write of the program stores zero bytes, but another writer may have.
    {
        // Writes through HiveDatabase directly into the same settings.db that HKLM uses, bypassing
        // WriteSetting. The block closes it again before the read.
        HiveDatabase other(QDir(appDir()).filePath("settings.db"), HiveDatabase::Area::Machine);
        QCOMPARE(other.writeValue("HKLM", "K", "Zero", TextType, QByteArray()), 0);
    }
    QVariant out;
    // A zero-length S value reads as Ok but leaves the default. An empty text written by
    // WriteSetting differs: it stores one zero byte and reads back as "".
    QCOMPARE(ReadSetting("HKLM", "K", "Zero", "S", QVariant("the default"), out), Ok);
    QCOMPARE(out, QVariant("the default"));
}

void TstSettingsStore::namesIgnoreCase()
{
    QCOMPARE(
        WriteSetting("HKLM", "Software\\Vantorel Inc\\Wordlark\\Émile", "StartChar", "S", "Robby"),
        Ok);
    QVariant out;
    // Hive, key path, value name and type letter all match without case, non-ASCII letters
    // included.
    QCOMPARE(
        ReadSetting("hklm", "SOFTWARE\\vantorel inc\\WORDLARK\\émile", "startchar", "s", "", out),
        Ok);
    QCOMPARE(out, QVariant("Robby"));

    // A write in another case replaces the value and keeps the names as first spelled.
    QCOMPARE(
        WriteSetting("Hklm", "software\\VANTOREL INC\\wordlark\\ÉMILE", "STARTCHAR", "s", "Peedy"),
        Ok);
    QStringList subkeys;
    QList<StoredValue> values;
    // ListKey shows what the second write kept: the key and value name keep their first spelling,
    // and only the value changed.
    QCOMPARE(ListKey("HKLM", "Software\\Vantorel Inc\\Wordlark", subkeys, values), Ok);
    QCOMPARE(subkeys, QStringList{QString::fromUtf8("Émile")});
    QCOMPARE(ListKey("HKLM", "Software\\Vantorel Inc\\Wordlark\\Émile", subkeys, values), Ok);
    QCOMPARE(values.size(), 1);
    QCOMPARE(values[0].name, QStringLiteral("StartChar"));
    QCOMPARE(values[0].value, QVariant("Peedy"));
}

void TstSettingsStore::writeCreatesWholeKeyPath()
{
    QCOMPARE(WriteSetting("HKLM", "A\\B\\C", "V", "S", "x"), Ok);
    QStringList subkeys;
    QList<StoredValue> values;
    // An empty key path lists the top of the hive. The write made each level of A\B\C a key of its
    // own with one subkey.
    QCOMPARE(ListKey("HKLM", "", subkeys, values), Ok);
    QCOMPARE(subkeys, QStringList{"A"});
    QCOMPARE(ListKey("HKLM", "A", subkeys, values), Ok);
    QCOMPARE(subkeys, QStringList{"B"});
    QCOMPARE(ListKey("HKLM", "A\\B", subkeys, values), Ok);
    QCOMPARE(subkeys, QStringList{"C"});
    // Only the deepest key holds the value; the levels above hold none.
    QVERIFY(values.isEmpty());
    // Doubled and outer backslashes name the same key.
    QVariant out;
    QCOMPARE(ReadSetting("HKLM", "\\A\\\\B\\C\\", "V", "S", "", out), Ok);
    QCOMPARE(out, QVariant("x"));
    // A write with an unknown type letter creates the key but stores nothing.
    QCOMPARE(WriteSetting("HKLM", "A\\New", "V", "Q", "x"), Ok);
    QCOMPARE(ListKey("HKLM", "A\\New", subkeys, values), Ok);
    QVERIFY(values.isEmpty());
}

void TstSettingsStore::deleteValueAndKey()
{
    // Kid has a child, Deeper, and two siblings whose names begin with Kid, one followed by a
    // bracket. The later checks show that DeleteKey removes Kid and its child but not them.
    for (const char *key : {"P\\Kid", "P\\Kid\\Deeper", "P\\Kiddo", "P\\Kid]"})
        QCOMPARE(WriteSetting("HKLM", key, "V", "D", 1), Ok);
    QCOMPARE(WriteSetting("HKLM", "P\\Kid", "W", "D", 2), Ok);

    // Deleting one value leaves the key and its other value W. Deleting it again, or deleting
    // under a missing key, gives NotFound.
    QCOMPARE(DeleteSetting("HKLM", "p\\kid", "v"), Ok);
    QCOMPARE(DeleteSetting("HKLM", "P\\Kid", "V"), NotFound);
    QCOMPARE(DeleteSetting("HKLM", "P\\Nobody", "V"), NotFound);
    QVariant out;
    QCOMPARE(ReadSetting("HKLM", "P\\Kid", "W", "D", 0, out), Ok);

    // Key names match without case here too. Deleting the top of the hive is refused with
    // AccessDenied.
    QCOMPARE(DeleteKey("HKLM", "P\\KID"), Ok);
    QCOMPARE(DeleteKey("HKLM", "P\\Kid"), NotFound);
    QCOMPARE(DeleteKey("HKLM", ""), AccessDenied);
    QStringList subkeys;
    QList<StoredValue> values;
    QCOMPARE(ListKey("HKLM", "P", subkeys, values), Ok);
    // Keys that merely start with the same letters stay.
    QCOMPARE(subkeys, (QStringList{"Kid]", "Kiddo"}));
    // The child went with its parent.
    QCOMPARE(ReadSetting("HKLM", "P\\Kid\\Deeper", "V", "D", 0, out), NotFound);
    QCOMPARE(ReadSetting("HKLM", "P\\Kiddo", "V", "D", 0, out), Ok);
}

void TstSettingsStore::hivesAreSeparateStores()
{
    const QStringList hives{"HKCU", "HKLM", "HKU", "HKDD", "HKCC", "HKCR"};
    // Written with lower-case hive names and read with upper-case ones. Each hive holds its own
    // name, so two hives sharing one store would show the same value.
    for (const QString &hive : hives)
        QCOMPARE(WriteSetting(hive.toLower(), "Same\\Key", "V", "S", hive), Ok);
    for (const QString &hive : hives) {
        QVariant out;
        QCOMPARE(ReadSetting(hive, "Same\\Key", "V", "S", "", out), Ok);
        QCOMPARE(out, QVariant(hive));
    }
    // The current user's hive is in the per-user file, the others in the application folder.
    QVERIFY(QFile::exists(QDir(configDir()).filePath("user.db")));
    QVERIFY(QFile::exists(QDir(appDir()).filePath("settings.db")));
    // With the config folder moved and no closeStores, HKCU already reads from the other user's
    // file, while HKLM still finds its value in the application folder.
    qputenv("WORDLARK_CONFIG_HOME", QFile::encodeName(m_dir->filePath("another-user")));
    QVariant out;
    QCOMPARE(ReadSetting("HKCU", "Same\\Key", "V", "S", "none", out), NotFound);
    QCOMPARE(ReadSetting("HKLM", "Same\\Key", "V", "S", "none", out), Ok);
}

void TstSettingsStore::iniMode_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("def");
    QTest::addColumn<QVariant>("expected");

    // When the root is an INI file, text is cut to 254 characters, and so is a default; a number
    // given as default comes back as text. A number is the integer at the start of the text after
    // spaces, so "34 apples" gives 34. Missing, non-numeric or too-large numbers give 0, not the
    // default. Any letter but S reads a number, B included.
    QTest::newRow("text") << "Name"
                          << "S" << QVariant("d") << QVariant("Zoë");
    QTest::newRow("text, key in another case") << "NAME"
                                               << "s" << QVariant("d") << QVariant("Zoë");
    QTest::newRow("text cut to 254") << "Long"
                                     << "S" << QVariant("d") << QVariant(QString(254, 'L'));
    QTest::newRow("missing text gives default") << "None"
                                                << "S" << QVariant(5) << QVariant("5");
    QTest::newRow("default cut to 254")
        << "None"
        << "S" << QVariant(QString(300, 'd')) << QVariant(QString(254, 'd'));
    QTest::newRow("number") << "Count"
                            << "D" << QVariant(9) << QVariant(12);
    QTest::newRow("leading number") << "Mixed"
                                    << "D" << QVariant(9) << QVariant(34);
    QTest::newRow("negative number") << "Negative"
                                     << "B" << QVariant(9) << QVariant(-5);
    QTest::newRow("no number") << "Name"
                               << "D" << QVariant(9) << QVariant(0);
    QTest::newRow("number too large") << "Huge"
                                      << "D" << QVariant(9) << QVariant(0);
    QTest::newRow("missing number") << "None"
                                    << "D" << QVariant(9) << QVariant(0);
    QTest::newRow("other letter reads a number") << "Count"
                                                 << "Z" << QVariant(9) << QVariant(12);
}

void TstSettingsStore::iniMode()
{
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QVariant, def);
    QFETCH(QVariant, expected);

    const QString ini = m_dir->filePath("mode.ini");
    QVERIFY(writeFile(ini, "[Kid]\nName=Zoë\nLong=" + QByteArray(300, 'L') +
                               "\nCount=12\nMixed= 34 apples\nNegative=-5\nHuge=99999999999\n"));
    QVariant out;
    // The section is asked for in lower case against [Kid] in the file.
    QCOMPARE(ReadSetting(ini, "kid", key, type, def, out), Ok);
    QCOMPARE(out, expected);
}

void TstSettingsStore::iniModeWrites()
{
    const QString ini = m_dir->filePath("write.ini");
    QVERIFY(writeFile(ini, "; kept\r\n[Kid]\r\nName=Old\r\n"));
    // KID and name match [Kid] and Name without case, and the line is rewritten in place.
    QCOMPARE(WriteSetting(ini, "KID", "name", "S", "New"), Ok);
    // A new section follows a blank line and uses the file's CRLF line ends; the number 1 is
    // written as text.
    QCOMPARE(WriteSetting(ini, "Other", "Flag", "S", 1), Ok);
    QCOMPARE(readAll(ini), QByteArray("; kept\r\n[Kid]\r\nName=New\r\n\r\n[Other]\r\nFlag=1\r\n"));
    // Only text is written to an INI file, and nothing that would break its lines.
    QCOMPARE(WriteSetting(ini, "Kid", "Count", "D", 3), NoRoot);
    QCOMPARE(WriteSetting(ini, "Kid", "Name", "S", "two\nlines"), InvalidParameter);
    QCOMPARE(WriteSetting(ini, "Kid", "a=b", "S", "x"), InvalidParameter);
    QCOMPARE(WriteSetting(ini, "Kid", QString(QChar(0xFEFF)) + "e", "S", "x"), InvalidParameter);
    // The delete matches without case and removes the whole line, leaving the blank line before
    // [Other].
    QCOMPARE(DeleteSetting(ini, "Kid", "NAME"), Ok);
    QCOMPARE(DeleteSetting(ini, "Kid", "Name"), NotFound);
    QCOMPARE(readAll(ini), QByteArray("; kept\r\n[Kid]\r\n\r\n[Other]\r\nFlag=1\r\n"));
}

void TstSettingsStore::appSettingsArea()
{
    // Before any save, the default comes back.
    QCOMPARE(GetAppSetting("Wordlark", "Settings", "MainLeft", "1000"), QStringLiteral("1000"));
    SaveAppSetting("Wordlark", "Settings", "MainLeft", "1234.5");
    // An empty text is saved too; it then reads as empty, not as the default.
    SaveAppSetting("Wordlark", "Settings", "MainTop", "");
    QCOMPARE(GetAppSetting("WORDLARK", "settings", "mainleft", "1000"), QStringLiteral("1234.5"));
    QCOMPARE(GetAppSetting("Wordlark", "Settings", "MainTop", "1000"), QString());
    // Another application name has an area of its own.
    QCOMPARE(GetAppSetting("Other", "Settings", "MainLeft", "d"), QStringLiteral("d"));
    // Both saved entries are listed, the empty one included.
    QCOMPARE(GetAllAppSettings("Wordlark", "Settings").size(), 2);
    // Each user of the machine has an area of their own.
    qputenv("WORDLARK_CONFIG_HOME", QFile::encodeName(m_dir->filePath("another-user")));
    QCOMPARE(GetAppSetting("Wordlark", "Settings", "MainLeft", "1000"), QStringLiteral("1000"));
}

void TstSettingsStore::damagedStoreIsKeptAndReplaced()
{
    QCOMPARE(WriteSetting("HKLM", "K", "V", "S", "before"), Ok);
    closeStores();
    const QString db = QDir(appDir()).filePath("settings.db");
    // The side files are removed so that only the garbage file remains, with no leftover log
    // beside it.
    QFile::remove(db + "-wal");
    QFile::remove(db + "-shm");
    // About 4,600 bytes of text that do not start like a database.
    const QByteArray garbage = QByteArray("this is not a database ").repeated(200);
    QVERIFY(writeFile(db, garbage));

    QVariant out;
    // A damaged store reads as NotFound with the default, not as an error status.
    QCOMPARE(ReadSetting("HKLM", "K", "V", "S", "default", out), NotFound);
    QCOMPARE(out, QVariant("default"));
    const QString problem = takeStartupProblem();
    // The problem names the copy that was kept, settings.db.damaged- followed by a suffix.
    QVERIFY2(problem.contains("damaged") && problem.contains("settings.db.damaged-"),
             qPrintable(problem));
    QCOMPARE(takeStartupProblem(), QString()); // told once

    // Exactly one copy is kept, holding the garbage byte for byte: the damaged file was moved
    // aside, not rewritten.
    const QStringList kept = QDir(appDir()).entryList({"settings.db.damaged-*"}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(readAll(QDir(appDir()).filePath(kept[0])), garbage);
    // The fresh store works.
    QCOMPARE(WriteSetting("HKLM", "K", "V", "S", "after"), Ok);
    QCOMPARE(ReadSetting("HKLM", "K", "V", "S", "default", out), Ok);
    QCOMPARE(out, QVariant("after"));
}

void TstSettingsStore::unusableStoreGivesDefaults()
{
    // A store path taken by a folder cannot be opened; it is left as it is.
    QVERIFY(QDir().mkpath(QDir(appDir()).filePath("settings.db")));
    QVariant out;
    // A folder where the file should be gives AccessDenied to both reads and writes, reported once
    // through takeStartupProblem, and the folder is left in place.
    QCOMPARE(ReadSetting("HKLM", "K", "V", "S", "default", out), AccessDenied);
    QCOMPARE(out, QVariant("default"));
    QCOMPARE(WriteSetting("HKLM", "K", "V", "S", "x"), AccessDenied);
    QVERIFY(takeStartupProblem().contains("could not open"));
    QVERIFY(QFileInfo(QDir(appDir()).filePath("settings.db")).isDir());

    // An application folder that cannot be created: nothing stored, nothing to tell.
    qputenv("WORDLARK_HOME", QFile::encodeName(m_dir->filePath("file-not-folder")));
    // A regular file takes the application folder's path, so mkpath cannot make the folder there.
    QVERIFY(writeFile(m_dir->filePath("file-not-folder"), "x"));
    // Reads give NotFound with the default and writes give AccessDenied, with no startup problem
    // recorded.
    QCOMPARE(ReadSetting("HKLM", "K", "V", "D", 3, out), NotFound);
    QCOMPARE(out, QVariant(3));
    QCOMPARE(WriteSetting("HKLM", "K", "V", "D", 1), AccessDenied);
    QCOMPARE(takeStartupProblem(), QString());
}

// A store whose folder is read-only (set up by an administrator) is read as it stands; writes
// fail with a status. Root may write anywhere, so the reader runs as an ordinary user then.
void TstSettingsStore::readOnlyStoreIsRead()
{
    QCOMPARE(WriteSetting("HKLM", "Software\\Kid", "Name", "S", "Zoe"), Ok);
    closeStores();
    const QString db = QDir(appDir()).filePath("settings.db");
    // The file stays writable for everyone; only the folder loses its write bit below, so SQLite
    // cannot make new files beside the database.
    QVERIFY(QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther |
                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup));
    const auto openUp = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                        QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup;
    // The temporary root keeps owner write so it can still be removed afterwards.
    QVERIFY(QFile::setPermissions(m_dir->path(), openUp | QFileDevice::WriteOwner));
    QVERIFY(QFile::setPermissions(appDir(), openUp)); // read-only folder, writable file

    QProcess reader;
    // The test binary itself is started in its reader role.
    QStringList args{QCoreApplication::applicationFilePath(), "--read-only-reader"};
    // As root, permission bits do not stop writes, so setpriv drops to uid and gid 65534 with no
    // extra groups. The read and execute bits for others let that user reach the file.
    if (::geteuid() == 0) {
        if (QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("setpriv is needed to read as an ordinary user");
        args = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups"} + args;
        reader.start("setpriv", args);
    } else {
        reader.start(args.takeFirst(), args);
    }
    QVERIFY(reader.waitForFinished(60000));
    const QList<QByteArray> lines = reader.readAllStandardOutput().split('\n');
    // Write permission comes back before any check, so cleanup can delete the folder even if a
    // check fails.
    QFile::setPermissions(appDir(), openUp | QFileDevice::WriteOwner);
    QVERIFY2(lines.size() >= 2, reader.readAllStandardError().constData());
    // The read gave status 0 and the stored value; the write gave status 5.
    QCOMPARE(lines[0], QByteArray("0 Zoe 5"));
    QVariant out;
    QCOMPARE(ReadSetting("HKLM", "Software\\Kid", "Name", "S", "default", out), Ok);
    QCOMPARE(out, QVariant("Zoe")); // unchanged
}

// A disk too full for the store's log: what is stored is still read, the write fails.
void TstSettingsStore::fullDiskStoreIsRead()
{
    QCOMPARE(WriteSetting("HKLM", "Software\\Kid", "Name", "S", "Zoe"), Ok);
    closeStores();
    // Going past the file size limit raises SIGXFSZ, which would end the test process; ignored, it
    // makes the write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit none = old;
    none.rlim_cur = 1; // no file may grow: the store's log and shared memory cannot be made
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &none), 0);
    QVariant out;
    const qint32 read = ReadSetting("HKLM", "Software\\Kid", "Name", "S", "default", out);
    const qint32 write = WriteSetting("HKLM", "Software\\Kid", "Name", "S", "changed");
    // The limit is restored before the checks, because a failing QCOMPARE returns from the
    // function and would leave it set.
    setrlimit(RLIMIT_FSIZE, &old);
    QCOMPARE(read, Ok);
    QCOMPARE(out, QVariant("Zoe"));
    QVERIFY(write != Ok);
    // The failed write is reported as a startup problem saying the store cannot be changed.
    QVERIFY(takeStartupProblem().contains("cannot be changed"));
}

// A store held by another program costs one busy wait, not one for every read.
void TstSettingsStore::lockedStoreIsWaitedForOnce()
{
    QCOMPARE(WriteSetting("HKLM", "Software\\Kid", "Name", "S", "Zoe"), Ok);
    closeStores();
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(),
                 {"--hold-lock", QDir(appDir()).filePath("settings.db")});
    // Waits for the child's "locked" line, so the lock is held before the timing starts.
    QVERIFY(holder.waitForReadyRead(30000));
    QElapsedTimer t;
    t.start();
    QVariant out;
    // Four reads of different names: each fails and keeps the default, but only the first may wait
    // for the lock.
    for (const char *name : {"Name", "Jokes", "Help", "Intros"}) {
        QVERIFY(ReadSetting("HKLM", "Software\\Kid", name, "S", "default", out) != Ok);
        QCOMPARE(out, QVariant("default"));
    }
    const qint64 waited = t.elapsed();
    // Killing the holder frees the lock, and waitForFinished reaps it before the checks.
    holder.kill();
    holder.waitForFinished();
    QVERIFY2(waited < 9000, qPrintable(QString::number(waited))); // one wait of 5 s, not four
    // The lock is reported as a startup problem.
    QVERIFY(takeStartupProblem().contains("Another program is holding"));
    QCOMPARE(takeStartupProblem(), QString()); // said once
}

void TstSettingsStore::deepKeyPathIsRefused()
{
    QString deep;
    // 600 levels of "k\". deep.left(600) keeps 300 levels, since each is two characters, and is
    // accepted; the full 600 levels are refused on write and read as NotFound.
    for (int i = 0; i < 600; ++i)
        deep += QStringLiteral("k\\");
    QCOMPARE(WriteSetting("HKLM", deep, "V", "S", "x"), InvalidParameter);
    QVariant out;
    QCOMPARE(ReadSetting("HKLM", deep, "V", "S", "default", out), NotFound);
    QCOMPARE(WriteSetting("HKLM", deep.left(600), "V", "S", "x"), Ok);
    // One long level is no deep path.
    QCOMPARE(WriteSetting("HKLM", QString(100000, QLatin1Char('k')), "V", "S", "x"), Ok);
    // Within the depth, long levels: each stored with the whole path above it.
    const QString wide = (QString(2000, QLatin1Char('k')) + QLatin1Char('\\')).repeated(400);
    // 400 levels of 2000 characters, within the depth that passed, are refused. Storing each level
    // with its whole path above it would come to about 2001 × 400 × 401 / 2, some 160 million
    // characters.
    QCOMPARE(WriteSetting("HKLM", wide, "V", "S", "x"), InvalidParameter);
    // The file stays under 1 MiB, so no part of the wide path was stored.
    QVERIFY(QFileInfo(QDir(appDir()).filePath("settings.db")).size() < 1024 * 1024);
}

void TstSettingsStore::concurrentWritersLoseNothing()
{
    QList<QProcess *> writers;
    for (const QString tag : {"one", "two"}) {
        // Both children start before either is waited for, so their writes overlap in the same
        // store files.
        auto *p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(), {"--writer", tag});
        writers.append(p);
    }
    for (QProcess *p : writers) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitCode(), 0);
    }
    QStringList subkeys;
    QList<StoredValue> values;
    QCOMPARE(ListKey("HKLM", "Software\\Race", subkeys, values), Ok);
    // 300 values in the shared key: neither child lost or replaced a value of the other.
    QCOMPARE(values.size(), 2 * kWritesPerProcess);
    for (const QString tag : {"one", "two"}) {
        QCOMPARE(ListKey("HKCU", "Race\\" + tag, subkeys, values), Ok);
        QCOMPARE(values.size(), kWritesPerProcess);
    }
}

void TstSettingsStore::killedWriterLosesNothing()
{
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(), {"--writer-until-killed"});
    QVERIFY(writer.waitForStarted());
    QByteArray told;
    // Gathers output until at least 300 values are reported stored, for up to a minute.
    QTRY_VERIFY_WITH_TIMEOUT((told += writer.readAllStandardOutput()).count('\n') >= 300, 60000);
    writer.kill(); // in the middle of some write
    QVERIFY(writer.waitForFinished());
    told += writer.readAllStandardOutput();
    // The text after the last line end may be a number cut short by the kill, so it is dropped.
    // Every whole line names a value whose write returned Ok.
    const QList<QByteArray> lines = told.left(told.lastIndexOf('\n')).split('\n');

    // Opening the store after the kill must not report it as damaged.
    QCOMPARE(takeStartupProblem(), QString());
    for (const QByteArray &line : lines) {
        QVariant out;
        QCOMPARE(ReadSetting("HKLM", "Software\\Crash", QString::fromLatin1(line), "S", "", out),
                 Ok);
        QCOMPARE(out.toString(), crashText(line.toInt()));
    }
    // The store still takes writes afterwards.
    QCOMPARE(WriteSetting("HKLM", "Software\\Crash", "after", "S", "fine"), Ok);
}

void TstSettingsStore::settingListDefaultsOnEmptyMachine()
{
    namespace s = wl::setting;
    // Per-user settings are read for this user name.
    wl::ProgramState::instance().currentUser = QStringLiteral("Sam");
    QCOMPARE(s::readText(s::User), QString());
    // Udate defaults to today's date as text.
    QCOMPARE(s::readText(s::Udate), wl::dateToText(wl::today()));
    QCOMPARE(s::readFlag(s::Toolbar), qint16(0));
    for (const s::Def *flag : {&s::Jokes, &s::Help, &s::Intros})
        QCOMPARE(s::readFlag(*flag), qint16(1));
    QCOMPARE(s::readText(s::First), QStringLiteral("true"));
    QCOMPARE(s::readText(s::StartChar) + s::readText(s::IntroChar) + s::readText(s::AskChar) +
                 s::readText(s::CheckChar),
             QStringLiteral("GenieRobbyMerlinPeedy"));
    // readAppText reads from the application settings area, not from a hive.
    QCOMPARE(s::readAppText(s::MainWidth), QStringLiteral("6500"));

    // Each entry is stored where the list says, and names are not spelled twice.
    QSet<QString> names;
    // Names are lowered before counting, so two entries that differ only in case would also shrink
    // the set.
    for (const s::Def *def : s::kAll)
        names.insert(QString::fromLatin1(def->name).toLower());
    QCOMPARE(names.size(), int(std::size(s::kAll)));
    QCOMPARE(s::writeText(s::AskChar, "Genie"), Ok);
    QVariant out;
    // AskChar for the current user is stored in HKLM under the key userKey gives for Sam.
    QCOMPARE(ReadSetting("HKLM", wl::userKey("Sam"), "AskChar", "S", "", out), Ok);
    QCOMPARE(out, QVariant("Genie"));
}

void TstSettingsStore::flagsNarrowToSixteenBits()
{
    namespace s = wl::setting;
    QCOMPARE(s::writeFlag(s::Jokes, 0, "Ann"), Ok);
    // Written for "Ann" and read for "ann": user names match without case.
    QCOMPARE(s::readFlag(s::Jokes, "ann"), qint16(0));
    // 70000 is above qint16's 32767; readFlag gives the default 0 instead of the wrapped 70000 −
    // 65536 = 4464.
    QCOMPARE(WriteSetting("HKLM", wl::userKey("Ann"), "Toolbar", "D", 70000), Ok);
    QCOMPARE(s::readFlag(s::Toolbar, "Ann"), qint16(0)); // out of range: the default
    QCOMPARE(WriteSetting("HKLM", wl::userKey("Ann"), "Toolbar", "D", 2), Ok);
    QCOMPARE(s::readFlag(s::Toolbar, "Ann"), qint16(2));
}

int main(int argc, char **argv)
{
    // The role switches run before QCoreApplication is made, so a child never enters the test
    // runner; any other arguments go on to QTest::qExec.
    if (argc == 3 && qstrcmp(argv[1], "--writer") == 0)
        return runWriter(QString::fromLocal8Bit(argv[2]));
    if (argc == 2 && qstrcmp(argv[1], "--writer-until-killed") == 0)
        return runWriterUntilKilled();
    if (argc == 2 && qstrcmp(argv[1], "--read-only-reader") == 0)
        return runReadOnlyReader();
    if (argc == 3 && qstrcmp(argv[1], "--hold-lock") == 0)
        return runLockHolder(argv[2]);
    QCoreApplication app(argc, argv);
    TstSettingsStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_store.moc"
