/*
 * Checks the pure greeting, name and date helpers without any widget or character: each greeting
 * row feeds a first-visit flag, a day count and two choice numbers into greetingSteps and compares
 * the whole resulting script, while the other slots pin down the random-to-choice mapping, day
 * counting, the update-question threshold and which child names are accepted. The greeting rows
 * show r1 picking the opening animation and remark and r2 picking both the days remark and the
 * confirmation line.
 */
#include "users/greetinglines.h"
#include "words/usernames.h"

#include <QtTest>

using namespace wl;

namespace
{
// "Play:x" / "Speak:y", one per step, to compare whole scripts at a glance.
QStringList script(const QList<CharacterStep> &steps)
{
    // Any step whose kind is not Play is labelled Speak, so a third kind would show up here as a
    // Speak line.
    QStringList out;
    for (const CharacterStep &s : steps)
        out << (s.kind == CharacterStep::Play ? QStringLiteral("Play:")
                                              : QStringLiteral("Speak:")) +
                   s.text;
    return out;
}

// The confirmation line r2 = 2 produces, shared by every row that uses that choice.
const QString kConfirm2 = QStringLiteral("Speak:Please confirm that you are Zoe.  If this is not "
                                         "Zoe.  Enter or select your name and we'll get started.");
} // namespace

class TestGreetingLines : public QObject
{
    Q_OBJECT
private slots:
    void greeting_data()
    {
        QTest::addColumn<QString>("firstVisit");
        QTest::addColumn<qint64>("days");
        QTest::addColumn<int>("r1");
        QTest::addColumn<int>("r2");
        QTest::addColumn<QStringList>("expected");

        // With firstVisit exactly "true" the days and both choices are ignored and the fixed
        // introduction is spoken, naming the character passed as the last argument.
        QTest::newRow("first visit, whatever the days")
            << "true" << qint64(40) << 3 << 2
            << QStringList{
                   "Speak:Hello!  I am Genie",
                   "Play:greet",
                   "Speak:And I am at your service.",
                   "Play:RestPose",
                   "Speak:Welcome to Vantorel's Wordlark.",
                   "Speak:Together, we can have some fun, and learn how to spell a few words.",
                   "Speak:I bet together, we'll be a great team.",
                   "Speak:Before we start, could you tell me your Name please.",
                   "Play:GestureLeft",
                   "Speak:Enter your Name here",
                   "Speak:When you are finished, press the continue button.",
                   "Play:RestPose"};
        // With no days elapsed no days remark appears: only the r1 remark, then the r2
        // confirmation and the pointing gesture.
        QTest::newRow("D = 0: remark and confirmation only")
            << "false" << qint64(0) << 2 << 2
            << QStringList{"Play:wave", "Speak:Hey! Welcome back.  Ready for another round?",
                           "Play:RestPose", kConfirm2, "Play:GestureLeft"};
        QTest::newRow("D < 0 like D = 0")
            << "false" << qint64(-4) << 3 << 2
            << QStringList{"Play:startlistening", "Speak:So, how did you do on that last test?",
                           "Play:RestPose", kConfirm2, "Play:GestureLeft"};
        // A single day picks the "so soon" remark for r2 = 4, while r2 = 1 in the "True" row gives
        // the "2 days in a row" remark, so the days remark also depends on r2.
        QTest::newRow("D = 1, r2 = 4")
            << "false" << qint64(1) << 5 << 4
            << QStringList{
                   "Play:explain",
                   "Speak:If you keep spending time with us, someday soon, you'll be a genius!",
                   "Play:RestPose",
                   "Speak:Wow! You must really like us, back again so soon.",
                   "Speak:Hey!, is that you Zoe, if it is click on the continue button.  If this "
                   "is not Zoe.  Enter or select your name and we'll get started.",
                   "Play:GestureLeft"};
        QTest::newRow("D = 9, r2 = 2")
            << "false" << qint64(9) << 7 << 2
            << QStringList{"Play:wave",
                           "Speak:Why hello, sure is a great day today, isn't it?",
                           "Play:RestPose",
                           "Speak:Where have you been?  It's been 9 days since I've seen you.",
                           kConfirm2,
                           "Play:GestureLeft"};
        // Here the day count and the child's name both go into the days remark.
        QTest::newRow("D > 1, r2 = 5 names the child")
            << "false" << qint64(12) << 1 << 5
            << QStringList{"Play:greet",
                           "Speak:Well hello there, nice to see you again.",
                           "Play:RestPose",
                           "Speak:You know Zoe, if we are going to be friends we are going to have "
                           "to meet more than once every 12 days.",
                           "Speak:Please click continue Master Zoe.  If this is not Zoe.  Enter or "
                           "select your name and we'll get started.",
                           "Play:GestureLeft"};
        QTest::newRow("D > 1, r2 = 6 has no number")
            << "false" << qint64(30) << 6 << 6
            << QStringList{"Play:greet",
                           "Speak:Welcome back master, it is so nice to see you again.",
                           "Play:RestPose",
                           "Speak:You know if you return to study more, your spelling would "
                           "improve much faster!",
                           "Speak:Hi there Zoe, so nice to see you again.  If this is not Zoe.  "
                           "Please enter or select your name.",
                           "Play:GestureLeft"};
        // "True" differs in case from "true", so this row takes the returning path with one day
        // elapsed.
        QTest::newRow("only exactly true is a first visit")
            << "True" << qint64(1) << 4 << 1
            << QStringList{"Play:suggest",
                           "Speak:I bet your teacher is wondering how you got so smart!",
                           "Play:RestPose",
                           "Speak:Glad to see your studying 2 days in a row.",
                           "Speak:Well if this is you Zoe, just click the continue button.  If "
                           "this is not Zoe.  Enter or select your name and we'll get started.",
                           "Play:GestureLeft"};
        QTest::newRow("D > 1, r2 = 3")
            << "false" << qint64(2) << 1 << 3
            << QStringList{"Play:greet",
                           "Speak:Well hello there, nice to see you again.",
                           "Play:RestPose",
                           "Speak:You don't like me no more?  You've been hiding for 2 days.",
                           "Speak:You know the routine Zoe, just click the button to start!  If "
                           "this is not Zoe.  Enter or select your name and we'll get started.",
                           "Play:GestureLeft"};
    }

    void greeting()
    {
        QFETCH(QString, firstVisit);
        QFETCH(qint64, days);
        QFETCH(int, r1);
        QFETCH(int, r2);
        QFETCH(QStringList, expected);
        // The child's name and the character's name are fixed, so the expected strings can spell
        // them out.
        QCOMPARE(script(greetingSteps(firstVisit, days, r1, r2, QStringLiteral("Zoe"),
                                      QStringLiteral("Genie"))),
                 expected);
    }

    void choices()
    {
        // The expected values fit floor(r × n) + 1: 0.99999 × 7 = 6.99993 gives 7, and 0.5 × 6 = 3
        // gives 4, so every r below 1 lands in 1..n.
        QCOMPARE(choiceFromRandom(0.0f, 7), 1);
        QCOMPARE(choiceFromRandom(0.99999f, 7), 7);
        QCOMPARE(choiceFromRandom(0.5f, 6), 4);
        QCOMPARE(daysBetween(QDate(2026, 3, 1), QDate(2026, 3, 10)), 9);
        // A null start date counts as no days elapsed rather than a huge or negative span.
        QCOMPARE(daysBetween(QDate(), QDate(2026, 3, 10)), 0);
    }

    void updateQuestion()
    {
        const QDate today(2026, 12, 13);
        // Exactly 30 days is not yet due and 31 is, so the threshold is strictly more than 30
        // days.
        QVERIFY(!updateQuestionDue(today.addDays(-30), today));
        QVERIFY(updateQuestionDue(today.addDays(-31), today));
        QVERIFY(!updateQuestionDue(today, today));
        // A null last-check date never triggers the question.
        QVERIFY(!updateQuestionDue(QDate(), today));
        QCOMPARE(
            updateQuestionLine(31),
            QStringLiteral(
                "You have not checked for updates in 31 days now, would you like to check now?"));
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "Anna" << true;
        QTest::newRow("spaces and capitals") << "Mary Jane O'Neil" << true;
        QTest::newRow("accents") << QString::fromUtf8("\xc3\x89lodie") << true;
        QTest::newRow("Cyrillic") << QString::fromUtf8("\xd0\x94\xd0\xb8\xd0\xbc\xd0\xb0") << true;
        // Dots are refused only as the whole name "." or "..", not inside it.
        QTest::newRow("dots inside") << "a.b..c" << true;
        QTest::newRow("255 characters") << QString(255, QLatin1Char('a')) << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "../etc" << false;
        QTest::newRow("backslash") << "anna\\Jokes" << false;
        QTest::newRow("tab") << "an\tna" << false;
        QTest::newRow("line end") << "anna\n" << false;
        // Control characters are refused beyond tab and line end, including DEL and the C1 range.
        QTest::newRow("DEL") << QString::fromLatin1("a\x7f") << false;
        QTest::newRow("C1 control") << QString(QChar(0x85)) << false;
        // 255 'a' passes and 256 fails, while 128 accented characters fail too, so the
        // expectations fit a limit of 255 bytes of encoded name rather than 255 characters.
        QTest::newRow("256 characters") << QString(256, QLatin1Char('a')) << false;
        QTest::newRow("256 bytes of accents") << QString(128, QChar(0xe9)) << false;
    }

    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(isSafeUserName(name), safe);
    }
};

QTEST_GUILESS_MAIN(TestGreetingLines)
#include "tst_greetinglines.moc"
