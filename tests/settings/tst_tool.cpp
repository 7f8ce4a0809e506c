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

private:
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
    QTest::newRow("get text") << QStringList{"get", "hklm", "software\\KID", "name"} << 0
                              << QString::fromUtf8("Zoë\n");
    QTest::newRow("get bytes") << QStringList{"get", "--bytes", "HKLM", kid, "Jokes"} << 0
                               << "01 00 00 00\n";
    QTest::newRow("get missing") << QStringList{"get", "HKLM", kid, "Help"} << 2 << "";
    QTest::newRow("no such root") << QStringList{"get", "HKXY", kid, "Name"} << 99 << "";
    QTest::newRow("set boolean") << QStringList{"set", "HKLM", kid, "Flag", "B", "true"} << 0 << "";
    QTest::newRow("set bad number")
        << QStringList{"set", "HKLM", kid, "Jokes", "D", "lots"} << 87 << "";
    QTest::newRow("set bad type") << QStringList{"set", "HKLM", kid, "Jokes", "Q", "1"} << 87 << "";
    QTest::newRow("wrong use") << QStringList{"get", "HKLM"} << 87 << "";
    QTest::newRow("delete") << QStringList{"delete", "HKLM", kid, "NAME"} << 0 << "";
    QTest::newRow("delete missing") << QStringList{"delete", "HKLM", kid, "Help"} << 2 << "";
    QTest::newRow("list") << QStringList{"list", "HKLM", "Software"} << 0 << "Kid\\\n";
    QTest::newRow("list values") << QStringList{"list", "HKLM", kid} << 0
                                 << QString::fromUtf8("Jokes\tD\t1\nName\tS\tZoë\n");
    QTest::newRow("list missing key") << QStringList{"list", "HKLM", "Nowhere"} << 2 << "";
    QTest::newRow("delete key") << QStringList{"delete-key", "HKLM", "software"} << 0 << "";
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

    QTemporaryDir dir(scratch() + QStringLiteral("/tool-XXXXXX"));
    QVERIFY(dir.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("WORDLARK_HOME", dir.path());
    env.insert("WORDLARK_CONFIG_HOME", dir.filePath("config"));
    qputenv("WORDLARK_HOME", QFile::encodeName(dir.path()));
    qputenv("WORDLARK_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    wl::store::closeStores();
    QCOMPARE(
        wl::store::WriteSetting("HKLM", "Software\\Kid", "Name", "S", QString::fromUtf8("Zoë")), 0);
    QCOMPARE(wl::store::WriteSetting("HKLM", "Software\\Kid", "Jokes", "D", 1), 0);
    wl::store::closeStores();

    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(WORDLARK_SETTINGS_TOOL), args);
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), exitCode);
    QCOMPARE(QString::fromUtf8(tool.readAllStandardOutput()), output);
}

QTEST_GUILESS_MAIN(TstSettingsTool)
#include "tst_tool.moc"
