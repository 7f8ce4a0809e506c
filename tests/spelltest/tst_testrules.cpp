/*
 * Checks the rules behind a spelling test without an application object: the score tier and the
 * lines said for it, how a typed answer is shown and judged, the letter-by-letter spelling, the
 * random draw of word order and test items, and the parade song with its steps. Each _data slot
 * fills a table that the test slot of the same name reads row by row through QFETCH and QTEST. The
 * draw tests pass in their own number sources, so the order is checked against constant,
 * out-of-range and frozen-clock inputs as well as a clock-seeded one.
 */
#include "spelltest/testrules.h"

#include <QSet>
#include <QTest>

using namespace wl::testrules;
// Q_DECLARE_METATYPE lets Tier and DrawSource serve as columns in the QTest data tables below.
Q_DECLARE_METATYPE(wl::testrules::Tier)
Q_DECLARE_METATYPE(wl::testrules::DrawSource)

class TestRules : public QObject
{
    Q_OBJECT
private slots:
    void tier_data();
    void tier();
    void speech_data();
    void speech();
    void judging_data();
    void judging();
    void spelling_data();
    void spelling();
    void drawTakesEachPositionOnce_data();
    void drawTakesEachPositionOnce();
    void drawnTestKeepsPairsAndRoom();
    void clockSeededSourceMovesOnWithinOneTick();
    void song();
    void songChoreography();
};

// Columns are c right, w wrong and n words; the ten-word rows give the cut-offs, 0 to 4 right
// Think, 5 to 7 Study, 8 and 9 Pleased, and only 10 of 10 Perfect.
void TestRules::tier_data()
{
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("n");
    QTest::addColumn<Tier>("tier");
    QTest::newRow("1 word missed") << 0 << 1 << 1 << Tier::Think;
    QTest::newRow("2 words, one right") << 1 << 1 << 2 << Tier::Study;
    QTest::newRow("2 words, none right") << 0 << 2 << 2 << Tier::Think;
    QTest::newRow("3 words, two right") << 2 << 1 << 3 << Tier::Pleased;
    QTest::newRow("4 of 4") << 4 << 0 << 4 << Tier::Perfect;
    QTest::newRow("1 of 1") << 1 << 0 << 1 << Tier::Perfect;
    // The whole range for ten words, one answer each.
    const Tier ten[11] = {Tier::Think,   Tier::Think,   Tier::Think,  Tier::Think,
                          Tier::Think,   Tier::Study,   Tier::Study,  Tier::Study,
                          Tier::Pleased, Tier::Pleased, Tier::Perfect};
    // Row "c of 10" has c right and 10 - c wrong, so every answer is counted once.
    for (int c = 0; c <= 10; ++c)
        QTest::addRow("%d of 10", c) << c << 10 - c << 10 << ten[c];
}

void TestRules::tier()
{
    QFETCH(int, c);
    QFETCH(int, w);
    QFETCH(int, n);
    QFETCH(Tier, tier);
    QCOMPARE(resultTier(c, w, n), tier);
}

// checkLines are what the check character says and askLine the ask character's reply, empty when
// it says nothing; the Study tier still plays the "Pleased" animation.
void TestRules::speech_data()
{
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("animation");
    QTest::addColumn<QStringList>("checkLines");
    QTest::addColumn<QString>("askLine");
    const QString harder = QStringLiteral("I think you should study a little harder next time.");
    const QString agree = QStringLiteral("Let's do better next time Ann");
    QTest::newRow("think, 0 of 1")
        << 0 << 1 << "Think"
        << QStringList{"That was close, but you missed one.",
                       "You didn't get one correct, out of 1", "You had, 0 correct, out of 1"}
        << agree;
    // With more than one word and none right, the "study harder" line replaces "That was close",
    // and no "You had" line follows.
    QTest::newRow("think, 0 of 2")
        << 0 << 2 << "Think" << QStringList{harder, "You didn't get one correct, out of 2"}
        << agree;
    QTest::newRow("think, 0 of 10")
        << 0 << 10 << "Think" << QStringList{harder, "You didn't get one correct, out of 10"}
        << agree;
    // Three of ten is still Think, worded "You only had".
    QTest::newRow("think, 3 of 10")
        << 3 << 10 << "Think" << QStringList{harder, "You only had, 3 correct, out of 10"} << agree;
    QTest::newRow("study, 1 of 2")
        << 1 << 2 << "Pleased"
        << QStringList{"Lets study a little harder next time.", "You had, 1 correct, out of 2"}
        << QString();
    QTest::newRow("pleased, 2 of 3")
        << 2 << 3 << "Pleased"
        << QStringList{"Lets try to get them all next time.", "You had, 2 correct, out of 3"}
        << "There's always next time!";
    // Only the Perfect tier writes "Had" and "Correct" with capitals.
    QTest::newRow("perfect, capital H and C")
        << 4 << 4 << "Congratulate"
        << QStringList{"Excellent work, Ann. You mastered all the words.",
                       "You Had, 4 Correct, out of 4"}
        << "I agree, Excellent work, Ann.";
}

void TestRules::speech()
{
    QFETCH(int, c);
    QFETCH(int, n);
    // The tier is worked out from c right and n - c wrong, the same split the tier rows use.
    const ResultSpeech s = resultSpeech(resultTier(c, n - c, n), c, n, QStringLiteral("Ann"));
    QTEST(s.animation, "animation");
    QTEST(s.checkLines, "checkLines");
    QTEST(s.askLine, "askLine");
}

// shown is what the answer box displays and right whether the typed answer matches; the rows show
// only the typed text is lower-cased, spaces and tabs are kept, and the stored word is compared as
// it stands, so a stored capital never matches.
void TestRules::judging_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("right");
    const QString longWord(1000, QLatin1Char('a'));
    QTest::newRow("capital typed") << "Cat"
                                   << "cat"
                                   << "cat" << true;
    QTest::newRow("trailing space") << "cat "
                                    << "cat"
                                    << "cat " << false;
    QTest::newRow("leading space") << " cat"
                                   << "cat"
                                   << " cat" << false;
    QTest::newRow("stored capital, typed so") << "Cat"
                                              << "Cat"
                                              << "cat" << false;
    QTest::newRow("stored capital, lower") << "cat"
                                           << "Cat"
                                           << "cat" << false;
    QTest::newRow("stored trailing space") << "cat "
                                           << "cat "
                                           << "cat " << true;
    QTest::newRow("tab inside") << "c\tat"
                                << "cat"
                                << "c\tat" << false;
    QTest::newRow("emoji") << QString::fromUtf8("\U0001F431") << QString::fromUtf8("\U0001F431")
                           << QString::fromUtf8("\U0001F431") << true;
    QTest::newRow("right-to-left") << QString::fromUtf8("שלום") << QString::fromUtf8("שלום")
                                   << QString::fromUtf8("שלום") << true;
    // A thousand capital a's fold to the thousand lower-case a's stored and count as right.
    QTest::newRow("1000 characters") << longWord.toUpper() << longWord << longWord << true;
    QTest::newRow("1000 against cat") << longWord << "cat" << longWord << false;
}

void TestRules::judging()
{
    QFETCH(QString, typed);
    QFETCH(QString, word);
    QTEST(shownAnswer(typed), "shown");
    QTEST(isRightAnswer(typed, word), "right");
}

// Each letter, a space too, is followed by a 150 pause tag; an empty word spells to an empty
// string.
void TestRules::spelling_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("cat") << "cat"
                         << R"(c\pau=150\a\pau=150\t\pau=150\)";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("two words")
        << "ice cream"
        << R"(i\pau=150\c\pau=150\e\pau=150\ \pau=150\c\pau=150\r\pau=150\e\pau=150\a\pau=150\m\pau=150\)";
    // An e with a combining accent and an emoji are one letter each, never split in halves.
    QTest::newRow("combining accent") << QString::fromUtf8("cafe\u0301")
                                      << QString::fromUtf8(R"(c\pau=150\a\pau=150\f\pau=150\e)"
                                                           "\u0301"
                                                           R"(\pau=150\)");
    QTest::newRow("emoji") << QString::fromUtf8("a\U0001F431")
                           << QString::fromUtf8(R"(a\pau=150\)"
                                                "\U0001F431"
                                                R"(\pau=150\)");
}

void TestRules::spelling()
{
    QFETCH(QString, word);
    QTEST(spelledOut(word), "spoken");
}

void TestRules::drawTakesEachPositionOnce_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<DrawSource>("source");
    // Wraps a fixed number as a DrawSource that returns it on every call.
    auto constant = [](double r) { return DrawSource([r] { return r; }); };
    // A clock that never moves: the source that reseeds from it must still go on.
    DrawSource frozen = clockSeededSource([] { return qint64(1234); });
    QTest::newRow("3, real source") << 3 << clockSeededSource([] { return qint64(5); });
    QTest::newRow("3, always 0") << 3 << constant(0.0);
    QTest::newRow("3, always just below 1") << 3 << constant(0.9999999);
    QTest::newRow("3, source out of range") << 3 << constant(1.5);
    QTest::newRow("99, frozen clock") << 99 << frozen;
    QTest::newRow("99, always 0.5") << 99 << constant(0.5);
    QTest::newRow("0") << 0 << constant(0.0);
}

void TestRules::drawTakesEachPositionOnce()
{
    QFETCH(int, n);
    QFETCH(DrawSource, source);
    int calls = 0;
    // The wrapper counts how many numbers drawOrder asks the source for.
    const QList<int> order = drawOrder(n, [&] {
        ++calls;
        return source();
    });
    QCOMPARE(order.size(), n);
    QCOMPARE(calls, n); // one number per position: no retries, so no spinning
    QList<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the order must be exactly 1 to n, so each position is taken once; for n of 0 the
    // order is empty.
    for (int k = 1; k <= n; ++k)
        QCOMPARE(sorted.at(k - 1), k);
}

// 120 words but only 50 sentences, so the draw must cut the test to maxTestWords and leave the
// words past the sentences with none.
void TestRules::drawnTestKeepsPairsAndRoom()
{
    QStringList words, sentences;
    for (int k = 1; k <= 120; ++k) {
        words << QStringLiteral("w%1").arg(k);
        if (k <= 50)
            sentences << QStringLiteral("s%1").arg(k);
    }
    const QList<TestItem> items = drawTest(words, sentences, clockSeededSource([] { return 7; }));
    QCOMPARE(items.size(), maxTestWords);
    QSet<QString> seen;
    for (const TestItem &item : items) {
        const int k = item.word.mid(1).toInt();
        QVERIFY2(k >= 1 && k <= maxTestWords, qPrintable(item.word)); // the first 99 only
        seen.insert(item.word);
        // A word keeps its own sentence; past the end of the sentences it has none.
        QCOMPARE(item.sentence, k <= 50 ? QStringLiteral("s%1").arg(k) : QString());
        // An item without a sentence cannot be asked, as the end-to-end case with "sun" shows.
        QCOMPARE(cannotAsk(item), k > 50);
    }
    QCOMPARE(seen.size(), maxTestWords);
}

// With the clock frozen at 42, ten draws must each lie in [0, 1) and not all be equal, so the
// source moves on by itself between clock ticks.
void TestRules::clockSeededSourceMovesOnWithinOneTick()
{
    DrawSource frozen = clockSeededSource([] { return qint64(42); });
    QSet<double> values;
    for (int i = 0; i < 10; ++i) {
        const double r = frozen();
        QVERIFY(r >= 0.0 && r < 1.0);
        values.insert(r);
    }
    QVERIFY(values.size() > 1);
}

void TestRules::song()
{
    // Four lines: the first three share one opening and middle with Ann twice each and differ at
    // the end, the third with a drawn-out "person"; the fourth is fixed.
    const QStringList lines = songLines(QStringLiteral("Ann"));
    QCOMPARE(lines.size(), 4);
    const QString start = QString::fromUtf8(
        R"(\Chr="Monotone"\\Map="\Pit=160\\Spd=120\For\Pit=180\\Spd=130\Ann's\Pit=180\\Spd=150\a)");
    const QString middle = QString::fromUtf8(R"(son,"="For Ann a jolly good person)");
    const QString end1 = QString::fromUtf8(R"(person."\)");
    const QString end2 = QString::fromUtf8(R"(person!"\)");
    const QString longPerson =
        QString::fromUtf8(R"(\Spd=60\per\Pit=250\\Spd=80\er\Pit=280\\Spd=160\son,)");
    const QString line4 = QString::fromUtf8(
        R"(\Chr="Monotone"\\Map="\Pit=240\\Spd=80\Which\Pit=160\\Spd=180\nobody\Pit=150\\Spd=150\can\Pit=130\\Spd=100\deny,"="Which nobody can deny"\)");
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(lines[i].startsWith(start), qPrintable(lines[i]));
        QCOMPARE(lines[i].count(QStringLiteral("Ann")), 2);
        QVERIFY(lines[i].contains(middle));
    }
    QVERIFY(lines[0].endsWith(end1));
    QVERIFY(lines[1].endsWith(end2));
    QVERIFY(lines[2].contains(longPerson));
    QCOMPARE(lines[3], line4);
}

// The parade's song as a table: the lines in their order, nobody singing over another, and
// the four congratulating together once the last line is done.
void TestRules::songChoreography()
{
    const QStringList song = songLines(QStringLiteral("Ann"));
    const QList<SongStep> steps = songSteps(QStringLiteral("Ann"));
    QStringList spoken;
    int lastSinger = -1;
    QSet<int> waited; // who has waited for the last line spoken
    int i = 0;
    // Replays the steps up to the first Congratulate; a Speak passes only if nobody has sung yet,
    // the same singer sang last, or the singer has waited on the line just before.
    for (; i < steps.size() && steps[i].text != QLatin1String("Congratulate"); ++i) {
        const SongStep &s = steps[i];
        if (s.action == SongStep::Speak) {
            QVERIFY2(lastSinger < 0 || lastSinger == s.who || waited.contains(s.who),
                     qPrintable(QStringLiteral("step %1 sings over the line before").arg(i)));
            spoken << s.text;
            lastSinger = s.who;
            // A wait counts only for the line just spoken, so it is cleared at each new line.
            waited.clear();
        } else if (s.action == SongStep::WaitLast) {
            QVERIFY2(lastSinger >= 0, "a wait before any line");
            waited.insert(s.who);
        }
    }
    QCOMPARE(spoken, QStringList({song[0], song[1], song[2], song[3], song[3], song[3],
                                  QStringLiteral("Congratulations Ann"),
                                  QStringLiteral("Excellent work my friend."),
                                  QStringLiteral("Here is to Ann")}));
    // The last singer counts as done with the last line, so all four have either sung it or waited
    // for it.
    waited.insert(lastSinger);
    QCOMPARE(waited.size(), 4);
    QSet<int> cheering;
    // Every step left must be a Play of Congratulate, one for each of the four characters.
    for (; i < steps.size(); ++i) {
        QCOMPARE(steps[i].action, SongStep::Play);
        QCOMPARE(steps[i].text, QStringLiteral("Congratulate"));
        cheering.insert(steps[i].who);
    }
    QCOMPARE(cheering.size(), 4);
}

// QTEST_APPLESS_MAIN runs the cases without an application object, since these rules need no
// widgets.
QTEST_APPLESS_MAIN(TestRules)
#include "tst_testrules.moc"
