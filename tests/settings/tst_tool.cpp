/*
 * Runs the settings command-line tool (the path in WORDLARK_SETTINGS_TOOL) as a child process and
 * checks its exit code, standard output and error text. commands() seeds a fresh store through the
 * library's WriteSetting, then runs the tool on each table row's arguments against that store.
 * messages() runs the tool through /bin/sh so a row can build awkward arguments with printf, and
 * it can put a folder where the store file would be so that access fails. Each row gets its own
 * temporary directory under scratch(), so rows share no stored values.
 */
#include "settings/settings.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The command-line tool as a script would use it: output and exit status.
class TstSettingsTool : public QObject
{
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void messages_data();
    void messages();

private:
    // Uses WORDLARK_TEST_SCRATCH if set, else the system temp folder, and creates it so that
    // QTemporaryDir can make its folder inside.
    static QString scratch()
    {
        const QString dir = qEnvironmentVariable("WORDLARK_TEST_SCRATCH", QDir::tempPath());
        QDir().mkpath(dir);
        return dir;
    }
};

void TstSettingsTool::commands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");

    // Before each row the store holds HKLM Software\Kid with S Name "Zoë" and D Jokes 1.
    const QString kid = QStringLiteral("Software\\Kid");
    // Root, key and value names are matched regardless of case: "hklm", "software\\KID", "name"
    // still find the value seeded as HKLM, Software\Kid, Name.
    QTest::newRow("get text") << QStringList{"get", "hklm", "software\\KID", "name"} << 0
                              << QString::fromUtf8("Zoë\n");
    // With --bytes the D value 1 is printed as four hex bytes, lowest first.
    QTest::newRow("get bytes") << QStringList{"get", "--bytes", "HKLM", kid, "Jokes"} << 0
                               << "01 00 00 00\n";
    // A value that is absent gives exit 2 and prints nothing.
    QTest::newRow("get missing") << QStringList{"get", "HKLM", kid, "Help"} << 2 << "";
    QTest::newRow("no such root") << QStringList{"get", "HKXY", kid, "Name"} << 99 << "";
    QTest::newRow("set boolean") << QStringList{"set", "HKLM", kid, "Flag", "B", "true"} << 0 << "";
    // A number that does not parse, an unknown type letter and too few arguments all give exit 87.
    QTest::newRow("set bad number")
        << QStringList{"set", "HKLM", kid, "Jokes", "D", "lots"} << 87 << "";
    QTest::newRow("set bad type") << QStringList{"set", "HKLM", kid, "Jokes", "Q", "1"} << 87 << "";
    QTest::newRow("wrong use") << QStringList{"get", "HKLM"} << 87 << "";
    QTest::newRow("delete") << QStringList{"delete", "HKLM", kid, "NAME"} << 0 << "";
    QTest::newRow("delete missing") << QStringList{"delete", "HKLM", kid, "Help"} << 2 << "";
    // Subkeys are listed with a trailing backslash.
    QTest::newRow("list") << QStringList{"list", "HKLM", "Software"} << 0 << "Kid\\\n";
    // Values come as name, type and value separated by tabs; Jokes precedes Name even though Name
    // was written first.
    QTest::newRow("list values") << QStringList{"list", "HKLM", kid} << 0
                                 << QString::fromUtf8("Jokes\tD\t1\nName\tS\tZoë\n");
    QTest::newRow("list missing key") << QStringList{"list", "HKLM", "Nowhere"} << 2 << "";
    QTest::newRow("delete key") << QStringList{"delete-key", "HKLM", "software"} << 0 << "";
    // app-get and app-set take an application and a section name in place of a root and key.
    QTest::newRow("application area, missing")
        << QStringList{"app-get", "Wordlark", "Settings", "MainLeft"} << 2 << "";
    QTest::newRow("application area, set")
        << QStringList{"app-set", "Wordlark", "Settings", "MainLeft", "1500"} << 0 << "";
}

void TstSettingsTool::commands()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, output);

    // The XXXXXX is replaced with a unique suffix, so each row starts from an empty store.
    QTemporaryDir dir(scratch() + QStringLiteral("/tool-XXXXXX"));
    QVERIFY(dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("WORDLARK_HOME", dir.path());
    env.insert("WORDLARK_CONFIG_HOME", dir.filePath("config"));
    // The same variables are set in this process too, so the WriteSetting calls below fill the
    // store that the child will read.
    qputenv("WORDLARK_HOME", QFile::encodeName(dir.path()));
    qputenv("WORDLARK_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    // Closed first so the library opens its store at the paths just set, not those of the previous
    // row.
    wl::store::closeStores();
    QCOMPARE(
        wl::store::WriteSetting("HKLM", "Software\\Kid", "Name", "S", QString::fromUtf8("Zoë")), 0);
    QCOMPARE(wl::store::WriteSetting("HKLM", "Software\\Kid", "Jokes", "D", 1), 0);
    // Closed again before the tool starts, so this process is not holding the store while the
    // child uses it.
    wl::store::closeStores();

    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(WORDLARK_SETTINGS_TOOL), args);
    // A tool that hangs fails the row after 30 seconds instead of blocking the run.
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), exitCode);
    // Decoded as UTF-8 so that "Zoë" compares equal.
    QCOMPARE(QString::fromUtf8(tool.readAllStandardOutput()), output);
}

// What the tool says on its error output when something cannot be done.
void TstSettingsTool::messages_data()
{
    QTest::addColumn<QString>("command");   // a shell command; $T is the tool
    QTest::addColumn<bool>("blockedStore"); // a folder in the machine store's place
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::newRow("no arguments") << "\"$T\"" << false << 87 << "Usage:";
    // A folder named settings.db makes opening the store fail; the tool's exit code matches the
    // status it reports, 5.
    QTest::newRow("a read that fails")
        << "\"$T\" get HKLM Software Name" << true << 5 << "cannot be read (status 5)";
    QTest::newRow("a write that fails")
        << "\"$T\" set HKLM Software Name S x" << true << 5 << "cannot be written (status 5)";
    // The empty key path '' names the root itself.
    QTest::newRow("deleting a root")
        << "\"$T\" delete-key HKLM ''" << false << 87 << "HKLM itself cannot be deleted";
    // printf puts a lone byte after "caf" that is not a valid UTF-8 sequence; arguments are
    // counted from "set" as 1, so the value is argument 6.
    QTest::newRow("text that is not UTF-8")
        << "\"$T\" set HKLM Software Name S \"$(printf 'caf\\351')\"" << false << 87
        << "argument 6 is not valid UTF-8 text; nothing was stored";
    // printf repeats its format once per number from seq and prints each number at zero width,
    // giving "k\" 600 times: a key path 600 levels deep.
    QTest::newRow("a key path too long")
        << "\"$T\" set HKLM \"$(printf 'k\\\\%.0s' $(seq 600))\" Name S x" << false << 87
        << "key path is too deep";
}

void TstSettingsTool::messages()
{
    QFETCH(QString, command);
    QFETCH(bool, blockedStore);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QTemporaryDir dir(scratch() + QStringLiteral("/tool-XXXXXX"));
    QVERIFY(dir.isValid());
    if (blockedStore)
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("settings.db")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("WORDLARK_HOME", dir.path());
    env.insert("WORDLARK_CONFIG_HOME", dir.filePath("config"));
    env.insert("T", QStringLiteral(WORDLARK_SETTINGS_TOOL));
    QProcess tool;
    tool.setProcessEnvironment(env);
    // Going through the shell lets the command substitutions build the arguments; $T expands to
    // the tool path put into the environment above.
    tool.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    QVERIFY(tool.waitForFinished(30000));
    const QString err = QString::fromUtf8(tool.readAllStandardError());
    QCOMPARE(tool.exitCode(), exitCode);
    // On failure the whole error output is printed.
    QVERIFY2(err.contains(says), qPrintable(err));
    // One account of what happened: no status line after the usage text, no value stored.
    QVERIFY2(!(err.contains(QStringLiteral("Usage:")) && err.contains(QStringLiteral("(status"))),
             qPrintable(err));
}

QTEST_GUILESS_MAIN(TstSettingsTool)
#include "tst_tool.moc"
