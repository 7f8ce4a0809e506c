/*
 * Tests the role characters that the main window drives through its roles service, each test
 * against a fresh frmMain. initTestCase points the program's home at a temporary folder, sets a
 * time scale of 0.02 and swaps in a model loader that yields a TestModel only for the four known
 * names. init gives each test function its own transcript file, blank role names and a new window,
 * and cleanup deletes the window and clears the transcript file. Tests check what the service
 * asked for by reading that transcript back.
 */
#include "app/frmmain.h"
#include "characters/agent.h"
#include "characters/agentcharacter.h"
#include "characters/charactersettings.h"
#include "characters/charactersheet.h"
#include "characters/characterwindow.h"
#include "characters/rolecharacters.h"
#include "common/timescale.h"
#include "common/transcript.h"
#include "mainpage.h"
#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "settings/settings.h"
#include "testmodel.h"

#include <QApplication>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace wl;
using wl::testing::page;

// The role characters on the main window's service: the idle animation's tick count, two
// roles on one character, and the settings sheet they lead to.
class TestRoleCharacters : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_transcript;
    frmMain *w = nullptr;

    // Returns each non-empty transcript line with its first tab-separated field dropped, so
    // "X\tfrmMain\tGenie\tPlay\tidle3_1" becomes "frmMain\tGenie\tPlay\tidle3_1"; a file that
    // cannot be opened, as when nothing was written yet, gives an empty list.
    QStringList requests() const
    {
        QFile f(m_transcript);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (!line.isEmpty())
                out << QString::fromUtf8(line).section(QLatin1Char('\t'), 1);
        return out;
    }

private slots:
    void initTestCase()
    {
        qputenv("WORDLARK_HOME", m_dir.filePath(QStringLiteral("app")).toUtf8());
        setTimeScaleForTesting(0.02);
        // The loader goes by the file's complete base name, so ".../Genie.wlc" yields a TestModel
        // named "Genie"; any other name gives a null model. Both returns are spelled as
        // unique_ptr<CharacterModel> so the lambda has one return type.
        Agent::setModelLoaderForTesting([](const QString &path, QString *) {
            const QString base = QFileInfo(path).completeBaseName();
            const QStringList known = {"Genie", "Robby", "Merlin", "Peedy"};
            if (!known.contains(base))
                return std::unique_ptr<CharacterModel>();
            return std::unique_ptr<CharacterModel>(std::make_unique<TestModel>(base));
        });
    }

    void init()
    {
        // Naming the transcript after the current test function means each test's counts include
        // no requests made by earlier functions.
        m_transcript = m_dir.filePath(
            QStringLiteral("%1.txt").arg(QString::fromLatin1(QTest::currentTestFunction())));
        transcript::setFileForTesting(m_transcript);
        // Clearing the roles stops a name stored by one test, such as an unusable one from
        // unknownRoleNameStaysSilent, from reaching the next window.
        ProgramState::instance().roles = RoleNames();
        w = new frmMain;
    }

    void cleanup()
    {
        delete w;
        transcript::setFileForTesting(QString());
    }

    // The count survives from one idle spell to the next: 600 ticks, then 400 more.
    void idleTicksCarryOverBetweenSpells()
    {
        // The start character must be loaded before idle events mean anything to the service.
        w->roles().LoadStartChar();
        w->roles().onIdleStart(QStringLiteral("Genie"));
        QVERIFY(page(*w).Timer1()->isActive());
        for (int i = 0; i < 600; ++i)
            w->roles().Timer1_Timer();
        w->roles().onIdleComplete(QStringLiteral("Genie"));
        // Completing the idle spell stops the timer but keeps the count at 600.
        QVERIFY(!page(*w).Timer1()->isActive());
        QCOMPARE(w->roles().idleTicks(), 600);
        w->roles().onIdleStart(QStringLiteral("Genie"));
        // 600 + 399 = 999 ticks is one short: the idle3_1 request must not appear yet.
        for (int i = 0; i < 399; ++i)
            w->roles().Timer1_Timer();
        QVERIFY(!requests().contains(QStringLiteral("frmMain\tGenie\tPlay\tidle3_1")));
        // The 1000th tick plays idle3_1 exactly once and resets the count to zero.
        w->roles().Timer1_Timer();
        QCOMPARE(requests().count(QStringLiteral("frmMain\tGenie\tPlay\tidle3_1")), 1);
        QCOMPARE(w->roles().idleTicks(), 0);
    }

    // The service raises the idle events itself once a shown role character stands still.
    void serviceDrivesTheIdleTimer()
    {
        w->roles().LoadStartChar();
        w->roles().startChar.Show();
        // qWaitFor polls for up to 5000 ms, since showing the character starts the timer
        // asynchronously.
        QVERIFY(QTest::qWaitFor([&] { return page(*w).Timer1()->isActive(); }, 5000));
        // Playing any animation ends the standing still, so the timer must stop at once.
        w->roles().startChar.Play(QStringLiteral("Wave"));
        QVERIFY(!page(*w).Timer1()->isActive());
    }

    void twoRolesOneCharacterAndUnloading()
    {
        ProgramState::instance().roles.ask = QStringLiteral("Merlin");
        ProgramState::instance().roles.check = QStringLiteral("Merlin");
        w->roles().UnloadChars(); // nothing loaded: nothing happens
        w->roles().LoadAskChar();
        w->roles().LoadCheckChar();
        // Both roles load from one name and stay valid side by side.
        QVERIFY(w->roles().askChar.IsValid() && w->roles().checkChar.IsValid());
        QCOMPARE(w->roles().checkChar.Name(), QStringLiteral("Merlin"));
        // The agent holds a single Merlin for the two roles.
        QCOMPARE(page(*w).agent()->loadedIds(), QStringList{QStringLiteral("Merlin")});
        w->roles().UnloadChars();
        QVERIFY(!w->roles().askChar.IsValid() && !w->roles().checkChar.IsValid());
        QVERIFY(page(*w).agent()->loadedIds().isEmpty());
        const QStringList lines = requests();
        // One Load and one Unload prove the shared character was neither loaded nor unloaded
        // twice.
        QCOMPARE(lines.count(QStringLiteral("frmMain\tMerlin\tLoad\t")), 1);
        QCOMPARE(lines.count(QStringLiteral("frmMain\tMerlin\tUnload\t")), 1);
        QVERIFY(!lines.contains(QStringLiteral("frmMain\tMerlin\tHide\t"))); // stale: failed
    }

    // Only the four characters play roles: a stored name is never a path to another file.
    void unknownRoleNameStaysSilent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no such character") << QStringLiteral("Bob");
        QTest::newRow("a path out of the characters folder")
            << QStringLiteral("../../outside/Genie");
        QTest::newRow("an absolute path") << QStringLiteral("/tmp/Genie");
    }

    void unknownRoleNameStaysSilent()
    {
        QFETCH(QString, name);
        ProgramState::instance().roles.start = name;
        w->roles().LoadStartChar();
        // The loader refuses every data row here, so the role stays invalid.
        QVERIFY(!w->roles().startChar.IsValid());
        // Speaking through an invalid role returns a null result instead of queuing a request.
        QVERIFY(w->roles().startChar.Speak(QStringLiteral("Hello")).isNull());
        QVERIFY(page(*w).agent()->loadedIds().isEmpty());
    }

    // Set agent properties unloads the roles and opens the sheet; what it keeps is stored for
    // the user and applied to the characters at once.
    void settingsSheetStoresAndApplies()
    {
        w->roles().LoadStartChar();
        // Opening the sheet unloads the role characters first, which the next check proves.
        w->roles().mnusetprop_Click();
        QVERIFY(page(*w).agent()->loadedIds().isEmpty());
        CharacterSheet *sheet = w->findChild<CharacterSheet *>();
        QVERIFY(sheet && sheet->isVisible());
        // A character is loaded while the sheet is open, so accept has something to apply the new
        // size to.
        page(*w).agent()->Load(QStringLiteral("Robby"));
        sheet->sldSize->setValue(150);
        sheet->sldVolume->setValue(30);
        sheet->accept();
        QCOMPARE(store::GetAppSetting(QStringLiteral("Wordlark"), QStringLiteral("Characters"),
                                      QStringLiteral("Size"), QString()),
                 QStringLiteral("150"));
        QCOMPARE(page(*w).agent()->character(QStringLiteral("Robby"))->window()->size(),
                 QSize(96, 96));
        // Forgetting the cache makes load read back what accept stored rather than a remembered
        // copy.
        CharacterSettings::forgetCachedForTesting();
        QCOMPARE(CharacterSettings::load().volume, 30);
        // Saving defaults puts the stored settings back for tests that follow in this run.
        CharacterSettings().save();
    }

    // A sheet never saved reads as CharacterSettings() (the table holds its defaults).
    void sheetDefaultsAreTheTablesDefaults()
    {
        const CharacterSettings d;
        // The table keeps Speech as the text "1", which CharacterSettings reads as true.
        QCOMPARE(setting::defaultText(setting::Speech), QStringLiteral("1"));
        QVERIFY(d.speech);
        QCOMPARE(setting::defaultText(setting::Volume).toInt(), d.volume);
        QCOMPARE(setting::defaultText(setting::Speed).toInt(), d.speed);
        QCOMPARE(setting::defaultText(setting::Size).toInt(), d.size);
        QCOMPARE(setting::defaultText(setting::BalloonFontSize).toInt(), d.balloonFontSize);
    }
};

QTEST_MAIN(TestRoleCharacters)
#include "tst_rolecharacters.moc"
