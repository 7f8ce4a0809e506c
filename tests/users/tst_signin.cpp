/*
 * Drives sign-in and the greeting through the main window of a PeopleFixture, which records each
 * character request as "Kind|text", answers message boxes from f->answer and keeps a temporary
 * folder holding Users. Each test starts from a reset ProgramState with a current user, a fixed
 * today and the name screen showing, then presses Continue, types into the name box or starts the
 * greeting, and checks child folders, the stored User setting, widget visibility and the order of
 * spoken lines. Randomness is pinned through a RandomSource subclass so greeting choices are
 * predictable.
 */
#include "peoplefixture.h"

#include "characters/rolecharacters.h"
#include "common/appinfo.h"
#include "common/dates.h"
#include "common/randomsource.h"
#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "settings/settings.h"
#include "users/greeting.h"
#include "users/signin.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace wl;
using wl::testing::PeopleFixture;

namespace
{
// Returns the same value on every call, so every random choice the greeting makes uses it.
class FixedRandom : public RandomSource
{
public:
    explicit FixedRandom(float r) : m_r(r) {}
    float next() override { return m_r; }

private:
    float m_r;
};

// Reads the User value back from the settings store, so a test can tell a name really saved from
// one only held in ProgramState.
QString storedUser()
{
    QVariant out;
    store::ReadSetting(QStringLiteral("HKLM"), productKey(), QStringLiteral("User"),
                       QStringLiteral("S"), QString(), out);
    return out.toString();
}

QStringList childFolders(const PeopleFixture &f)
{
    // Only subfolders count as children; plain files under Users are left out.
    return QDir(f.path(QStringLiteral("Users"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}
} // namespace

class TestSignIn : public QObject
{
    Q_OBJECT
    std::unique_ptr<PeopleFixture> f;

private slots:
    void init()
    {
        f = std::make_unique<PeopleFixture>();
        // Resetting the singleton keeps state left by one test from leaking into the next.
        ProgramState::instance() = ProgramState();
        ProgramState::instance().currentUser = QStringLiteral("Kim");
        // Current user in memory and in settings start equal, so refused names can be shown to
        // change neither.
        setting::writeText(setting::User, QStringLiteral("Kim"));
        // A fixed today makes day counts such as the update question's and the last visit's exact.
        setTodayForTesting(QDate(2026, 12, 13));
        // The name screen with the introduction character, as the greeting leaves them.
        f->w->roles().LoadStartChar();
        for (QWidget *c :
             {(QWidget *)f->w->Label1(), (QWidget *)f->w->UNText(), (QWidget *)f->w->CMDCON()})
            c->show();
    }
    // Destroying the fixture before clearing the date leaves nothing using the fixed day.
    void cleanup()
    {
        f.reset();
        // A null date undoes the fixed day set in init.
        setTodayForTesting(QDate());
    }

    void continueNewChild_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("accent and space") << QString::fromUtf8("Zo\xc3\xab Anne");
        QTest::newRow("another alphabet") << QString::fromUtf8("\xd0\x94\xd0\xb8\xd0\xbc\xd0\xb0");
        // 255 letters is the longest name the name check accepts.
        QTest::newRow("255 letters") << QString(255, QLatin1Char('z'));
    }

    void continueNewChild()
    {
        QFETCH(QString, name);
        f->w->UNText()->setEditText(name);
        f->w->flow().signIn().CMDCON_Click();

        QVERIFY(QFileInfo(f->path(QStringLiteral("Users/") + name)).isDir());
        // A new child gets an empty words.dat, which is why the "no words saved" lines follow.
        QCOMPARE(f->fileBytes(QStringLiteral("Users/") + name + QStringLiteral("/words.dat")),
                 QByteArray());
        QVERIFY(f->w->UNText()->findText(name) >= 0);
        QCOMPARE(f->w->UNText()->currentText(), name);
        QCOMPARE(ProgramState::instance().currentUser, name);
        QCOMPARE(storedUser(), name);
        QVERIFY(f->w->UNText()->isHidden() && f->w->CMDCON()->isHidden());
        // With no saved words the old-week button is shown but disabled, leaving New Week as the
        // only way on.
        QVERIFY(!f->w->CMDOLD()->isHidden() && !f->w->CMDOLD()->isEnabled());
        QVERIFY(!f->w->CMDNEW()->isHidden());
        QVERIFY(f->saidInOrder(
            {QStringLiteral("Speak|Thank-You ") + name,
             "Speak|Well it looks like there are no words saved to this computer.",
             "Play|GestureDown",
             "Speak|So please Choose New Week, \\pau=100\\ and we'll enter them into the computer.",
             "Play|RestPose", "Hide|"}));
        // The start-test invitation belongs to the child-with-words path, so its absence shows the
        // empty-words branch was taken.
        QVERIFY(!f->requests().contains(
            "Speak|Simply click on the start test button, and we will begin."));
    }

    // Typing a name and pressing Enter signs in like Continue, also for a name already listed
    // (which the box alone would take as picking that child and greet again).
    void enterInNameBoxContinues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("new child") << "Sam";
        QTest::newRow("listed child") << "Ann";
    }

    void enterInNameBoxContinues()
    {
        QFETCH(QString, name);
        QVERIFY(QDir().mkpath(f->path(QStringLiteral("Users/Ann"))));
        // Fills the name box from the Users folders so "Ann" is an existing entry.
        f->w->flow().signIn().GetUsers();
        // The keys go to the box, which has the focus and hands them to its line edit.
        f->w->UNText()->lineEdit()->clear();
        QTest::keyClicks(f->w->UNText(), name);
        QTest::keyClick(f->w->UNText(), Qt::Key_Return);
        QCOMPARE(ProgramState::instance().currentUser, name);
        QVERIFY(f->w->UNText()->isHidden() && f->w->CMDCON()->isHidden());
        QVERIFY(f->saidInOrder({QStringLiteral("Speak|Thank-You ") + name}));
        // The character is not unloaded, so the Enter key did not take some other exit from the
        // name screen.
        QVERIFY(!f->requests().contains("Unload|"));
    }

    void continueChildWithWords()
    {
        QVERIFY(QDir().mkpath(f->path(QStringLiteral("Users/Sam"))));
        QFile words(f->path(QStringLiteral("Users/Sam/words.dat")));
        QVERIFY(words.open(QIODevice::WriteOnly));
        // Two CRLF-ended lines, which should count as two saved words.
        words.write("cat\r\ndog\r\n");
        words.close();
        f->w->UNText()->setEditText(QStringLiteral("Sam"));
        f->w->flow().signIn().CMDCON_Click();

        QCOMPARE(f->w->session().savedWordCount, 2);
        QVERIFY(f->w->CMDOLD()->isEnabled());
        // The character is moved relative to the window centre, first 150 left and 20 up toward
        // New Week, then 70 right and 20 up toward the start-test button.
        const int cx = f->w->centre().x(), cy = f->w->centre().y();
        QVERIFY(f->saidInOrder(
            {QStringLiteral("MoveTo|%1,%2").arg(cx - 150).arg(cy - 20), "Speak|Thank-You Sam",
             "Play|GestureDown",
             "Speak|If you would like to erase the old words and enter new words, \\pau=100\\ "
             "please Click on New Week.",
             "Speak|If you would like to study the words you have already saved.",
             QStringLiteral("MoveTo|%1,%2").arg(cx + 70).arg(cy - 20), "Play|GestureDown",
             "Speak|Simply click on the start test button, and we will begin.", "Play|RestPose",
             "Hide|"}));
        // The reverse check of continueNewChild: with words present the empty-words line must not
        // be spoken.
        QVERIFY(!f->requests().contains(
            "Speak|Well it looks like there are no words saved to this computer."));
    }

    // Folder names are case-sensitive here but the settings keys are not: a name that matches a
    // child's folder but for case is that child, with the folder's spelling and words.
    void continueNameInOtherCase_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("child");
        QTest::newRow("lower case") << QStringList{"Ann"} << "ann"
                                    << "Ann";
        QTest::newRow("upper case") << QStringList{"Ann"} << "ANN"
                                    << "Ann";
        QTest::newRow("accented") << QStringList{QString::fromUtf8("\xc3\x89lodie")}
                                  << QString::fromUtf8("\xc3\xa9lodie")
                                  << QString::fromUtf8("\xc3\x89lodie");
        // Two folders made before: the exact one is kept.
        QTest::newRow("exact of two") << QStringList{"Ann", "ann"} << "ann"
                                      << "ann";
    }

    void continueNameInOtherCase()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, typed);
        QFETCH(QString, child);
        for (const QString &folder : folders)
            QVERIFY(QDir().mkpath(f->path(QStringLiteral("Users/") + folder)));
        // Words go only into the expected child's folder, so a count of 1 proves that folder's
        // file was the one read.
        QFile words(f->path(QStringLiteral("Users/") + child + QStringLiteral("/words.dat")));
        QVERIFY(words.open(QIODevice::WriteOnly));
        words.write("cat\r\n");
        words.close();
        const QStringList before = childFolders(*f);
        f->w->UNText()->setEditText(typed);
        f->w->flow().signIn().CMDCON_Click();
        // Comparing with the listing taken before shows that no folder was created under the typed
        // spelling.
        QCOMPARE(childFolders(*f), before); // no second folder
        QCOMPARE(ProgramState::instance().currentUser, child);
        QCOMPARE(storedUser(), child);
        QCOMPARE(f->w->session().savedWordCount, 1);
        QVERIFY(f->saidInOrder({QStringLiteral("Speak|Thank-You ") + child}));
    }

    void continueRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        // An empty name gets a reproach while an unsafe name gets the refusal line, each framed by
        // Show, Explain, RestPose and Hide.
        const QString reproach = QStringLiteral("Speak|Hey! \\pau=100\\ Come on now, how can we be "
                                                "friends if you don't tell me your name.");
        const QString refused = QStringLiteral("Speak|") + SignIn::refusedNameLine();
        QTest::newRow("empty") << QString() << reproach;
        QTest::newRow("slash") << "../Kim" << refused;
        QTest::newRow("backslash") << "Kim\\Jokes" << refused;
        QTest::newRow("dot") << "." << refused;
        QTest::newRow("dot dot") << ".." << refused;
        QTest::newRow("control character") << "Kim\tB" << refused;
    }

    void continueRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, line);
        // Taken before Continue so any folder a refused name created would show up.
        const QStringList before = childFolders(*f);
        f->w->UNText()->setEditText(name);
        f->w->flow().signIn().CMDCON_Click();
        QVERIFY(f->saidInOrder({"Show|", "Play|Explain", line, "Play|RestPose", "Hide|"}));
        QCOMPARE(childFolders(*f), before);
        QCOMPARE(ProgramState::instance().currentUser, QStringLiteral("Kim"));
        QCOMPARE(storedUser(), QStringLiteral("Kim"));
        // The name screen stays up so the child can try again.
        QVERIFY(!f->w->UNText()->isHidden() && !f->w->CMDCON()->isHidden());
        // A name such as ".." or "." would resolve to a folder at or above Users, so no words file
        // may appear at the root.
        QVERIFY(!QFile::exists(f->path(QStringLiteral("words.dat"))));
    }

    void getUsersListsSortedAndSelects()
    {
        for (const char *n : {"bob", "Anna", "Kim", "carl", "kim"})
            QVERIFY(QDir().mkpath(f->path(QStringLiteral("Users/") + QLatin1String(n))));
        // A plain file in Users must not appear in the list.
        QFile stray(f->path(QStringLiteral("Users/notes.txt")));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        f->w->flow().signIn().GetUsers();
        QStringList listed;
        for (int i = 0; i < f->w->UNText()->count(); ++i)
            listed << f->w->UNText()->itemText(i);
        // The order is case-insensitive, putting "Anna" before "bob" and "carl"; only the first
        // three are fixed because "Kim" and "kim" are equal in that order.
        QCOMPARE(listed.mid(0, 3), (QStringList{"Anna", "bob", "carl"}));
        QCOMPARE(listed.size(), 5);
        // Names that differ only in case are two children; the exact one is selected.
        QCOMPARE(f->w->UNText()->currentText(), QStringLiteral("Kim"));
        // Switching the current user to the other spelling shows the selection follows exact case.
        ProgramState::instance().currentUser = QStringLiteral("kim");
        f->w->flow().signIn().GetUsers();
        QCOMPARE(f->w->UNText()->currentText(), QStringLiteral("kim"));

        // A Users path that is a file lists nobody and breaks nothing.
        QVERIFY(QDir(f->path(QStringLiteral("Users"))).removeRecursively());
        QFile file(f->path(QStringLiteral("Users")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        f->w->flow().signIn().GetUsers();
        QCOMPARE(f->w->UNText()->count(), 0);
    }

    void updateQuestion_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("asked");
        QTest::newRow("30 days: no question") << 30 << false;
        QTest::newRow("31 days: asked") << 31 << true;
    }

    void updateQuestion()
    {
        QFETCH(int, daysAgo);
        QFETCH(bool, asked);
        // The last check was daysAgo before the fixed today, which puts 30 and 31 on either side
        // of the threshold.
        ProgramState::instance().updateCheckDate = today().addDays(-daysAgo);
        // Answering No lets the test see the greeting resume after the question.
        f->answer = QMessageBox::No;
        f->w->flow().greeting().Startspell();
        const QString line = QStringLiteral("Speak|You have not checked for updates in %1 days "
                                            "now, would you like to check now?")
                                 .arg(daysAgo);
        QCOMPARE(f->requests().contains(line), asked);
        QCOMPARE(
            f->questions.contains("Check for updates|Would you like to check for updates now?"),
            asked);
        // No: the character stops and the greeting goes on.
        if (asked)
            QVERIFY(f->saidInOrder({line, "StopAll|", "Speak|Hello!  I am Genie"}));
        else
            QVERIFY(f->requests().contains("Speak|Hello!  I am Genie"));
    }

    void returningGreetingCountsDaysFromLastTest()
    {
        ProgramState &state = ProgramState::instance();
        state.firstVisit = QStringLiteral("false");
        // The last visit is stored as text nine days back, which the greeting turns back into a
        // day count of 9.
        state.lastSeenText = dateToText(today().addDays(-9));
        // 0.2 gives r1 = 2 and r2 = 2, the choices whose lines the expected script below spells
        // out.
        FixedRandom rng(0.2f); // 7 x 0.2 + 1 = 2 and 6 x 0.2 + 1 = 2
        f->w->flow().greeting().setRandomSource(&rng);
        f->w->flow().greeting().Startspell();
        // Cleared before rng goes out of scope so the greeting is not left pointing at a destroyed
        // object.
        f->w->flow().greeting().setRandomSource(nullptr);
        QVERIFY(f->saidInOrder({"Play|wave", "Speak|Hey! Welcome back.  Ready for another round?",
                                "Play|RestPose",
                                "Speak|Where have you been?  It's been 9 days since I've seen you.",
                                "Speak|Please confirm that you are Kim.  If this is not Kim.  "
                                "Enter or select your name and we'll get started.",
                                "Play|GestureLeft"}));
    }

    void newsComesBeforeTheGreeting()
    {
        // Waiting news is spoken and the character rests before the first-visit introduction
        // starts.
        f->w->session().newsWaiting = true;
        f->w->session().newsText = QStringLiteral("Wordlark has new pictures!");
        f->w->flow().greeting().Startspell();
        QVERIFY(f->saidInOrder(
            {"Speak|Wordlark has new pictures!", "Play|RestPose", "Speak|Hello!  I am Genie"}));
    }

    void studyAgain_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes: the name screen and the greeting") << true;
        QTest::newRow("no: the blank screen") << false;
    }

    void studyAgain()
    {
        QFETCH(bool, yes);
        f->answer = yes ? QMessageBox::Yes : QMessageBox::No;
        // STARTOVER asks whether to study again; Yes brings back the name box, the Continue button
        // and the greeting, No leaves them hidden and says nothing.
        f->w->flow().signIn().STARTOVER();
        QCOMPARE(f->questions, QStringList{"Wordlark|Would you like to study again ?"});
        QCOMPARE(!f->w->CMDCON()->isHidden(), yes);
        QCOMPARE(!f->w->UNText()->isHidden(), yes);
        QCOMPARE(f->requests().contains("Speak|Hello!  I am Genie"), yes);
    }
};

QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
