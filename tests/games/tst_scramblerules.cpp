/*
 * Tests the scramble rules without a window: moving letters between slots, building and scrambling
 * the puzzle letters, shuffling and drawing words, and judging answers. Results that depend on
 * chance are checked over many GameRandom seeds. StuckRandom returns the same draw every time,
 * which is the worst case for producing a letter order that differs from the word.
 */
#include "games/gamerandom.h"
#include "games/scramble/scramblerules.h"

#include <QTest>
#include <algorithm>

using namespace wl;
using namespace wl::scramble;

namespace
{

// Every draw returns 0, and reseeding changes nothing, so the source never varies.
class StuckRandom : public RandomSource
{
public:
    float next() override { return 0.0f; }
    void reseed() override {}
};

// Sorts the characters so two strings can be compared as sets of letters, whatever their order.
QString sorted(QString s)
{
    std::sort(s.begin(), s.end());
    return s;
}

} // namespace

class ScrambleRulesTest : public QObject
{
    Q_OBJECT
private slots:
    void dragMoves_data();
    void dragMoves();
    void scrambleNeverEqualsTheWord_data();
    void scrambleNeverEqualsTheWord();
    void draw_data();
    void draw();
    void shuffleKeepsEveryWord();
    void answers_data();
    void answers();
};

void ScrambleRulesTest::dragMoves_data()
{
    QTest::addColumn<QList<QPoint>>("drags"); // (dragged button's slot, target button's slot)
    QTest::addColumn<QString>("letters");
    // Letter A moves to slot 3 and B, C and D each shift one slot left; the reverse drag in the
    // next row shifts A, B and C right.
    QTest::newRow("slot 0 onto slot 3") << QList<QPoint>{{0, 3}} << "BCDAE";
    QTest::newRow("slot 3 onto slot 0") << QList<QPoint>{{3, 0}} << "DABCE";
    QTest::newRow("onto itself") << QList<QPoint>{{2, 2}} << "ABCDE";
    QTest::newRow("neighbours") << QList<QPoint>{{1, 2}} << "ACBDE";
    QTest::newRow("last onto first") << QList<QPoint>{{4, 0}} << "EABCD";
    QTest::newRow("two moves, then back") << QList<QPoint>{{0, 4}, {4, 0}} << "ABCDE";
    // A slot that no button holds gives -1 from indexOf. Slot 7 here, and slot -1 in the second
    // drag, must both leave the order unchanged.
    QTest::newRow("outside the letters") << QList<QPoint>{{1, 7}, {-1, 2}} << "ABCDE";
}

void ScrambleRulesTest::dragMoves()
{
    QFETCH(QList<QPoint>, drags);
    QFETCH(QString, letters);
    // places[i] is the slot of button i, and answerFromSlots reads the captions in slot order.
    const QStringList captions{"A", "B", "C", "D", "E"};
    QList<int> places{0, 1, 2, 3, 4};
    for (const QPoint &d : drags) {
        // Drops name buttons; find the buttons standing in the two slots.
        const int dragged = int(places.indexOf(d.x()));
        const int target = int(places.indexOf(d.y()));
        moveLetter(places, dragged, target);
    }
    QCOMPARE(answerFromSlots(captions, places), letters);
    QList<int> check = places;
    std::sort(check.begin(), check.end());
    QCOMPARE(check, (QList<int>{0, 1, 2, 3, 4})); // every slot holds exactly one letter
}

void ScrambleRulesTest::scrambleNeverEqualsTheWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("letters");
    // The puzzle letters are the word in upper case with its spaces removed; for example, " top "
    // becomes "TOP".
    QTest::newRow("two letters") << "at"
                                 << "AT";
    QTest::newRow("mixed case") << "Cat"
                                << "CAT";
    QTest::newRow("space inside") << "ice cream"
                                  << "ICECREAM";
    QTest::newRow("spaces round") << " top "
                                  << "TOP";
    QTest::newRow("repeated letters") << "aab"
                                      << "AAB";
    QTest::newRow("nine letters") << "beautiful"
                                  << "BEAUTIFUL";
    QTest::newRow("accented") << "café"
                              << "CAFÉ";
}

void ScrambleRulesTest::scrambleNeverEqualsTheWord()
{
    QFETCH(QString, word);
    QFETCH(QString, letters);
    QCOMPARE(puzzleLetters(word), letters);
    QVERIFY(canScramble(word));
    // For each of 300 seeds, the scramble must hold the same letters as the word in a different
    // order.
    for (quint64 seed = 0; seed < 300; ++seed) {
        GameRandom rng(seed);
        const QString s = scrambleWord(word, rng);
        QVERIFY2(s != letters, qPrintable(s));
        QCOMPARE(sorted(s), sorted(letters));
    }
    // With two letters, the only order that differs from the word is the swap, so "AT" must come
    // back as "TA".
    if (letters.size() == 2) {
        GameRandom rng(1);
        QCOMPARE(scrambleWord(word, rng), letters.mid(1) + letters.left(1));
    }
    StuckRandom stuck; // always draws the first letter: the word itself, every time
    QCOMPARE(sorted(scrambleWord(word, stuck)), sorted(letters));
    // Even when every draw is the same, the result must still not be the word itself.
    QVERIFY(scrambleWord(word, stuck) != letters);
}

void ScrambleRulesTest::draw_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QStringList>("allowed"); // empty: no word qualifies
    // A word qualifies if it has fewer than 10 letters and at least two different letters.
    // "elephants" (9) qualifies, while "television" (10), "aaa" and "zz" do not. The previous word
    // is avoided unless it is the only word that qualifies; blank entries are skipped.
    QTest::newRow("single word is drawn again")
        << QStringList{"cat"} << "cat" << QStringList{"cat"};
    QTest::newRow("previous word is avoided")
        << QStringList{"cat", "dog"} << "cat" << QStringList{"dog"};
    QTest::newRow("long words never drawn")
        << QStringList{"abcdefghij", "elephants", "television"} << "" << QStringList{"elephants"};
    QTest::newRow("only long words")
        << QStringList{"abcdefghij", "extraordinary"} << "" << QStringList{};
    QTest::newRow("only one-letter words") << QStringList{"a", "I"} << "" << QStringList{};
    QTest::newRow("letters all alike")
        << QStringList{"aaa", "zz", "cat"} << "cat" << QStringList{"cat"};
    QTest::newRow("short word is the previous among long ones")
        << QStringList{"cat", "extraordinary"} << "cat" << QStringList{"cat"};
    QTest::newRow("same word many times")
        << QStringList{"sun", "sun", "sun"} << "sun" << QStringList{"sun"};
    QTest::newRow("spaces and blanks")
        << QStringList{" ", "", "ice cream"} << "" << QStringList{"ice cream"};
}

void ScrambleRulesTest::draw()
{
    QFETCH(QStringList, words);
    QFETCH(QString, previous);
    QFETCH(QStringList, allowed);
    // For each seed, the list is shuffled and then drawn from. An empty allowed list means the
    // draw must return an empty string.
    for (quint64 seed = 0; seed < 50; ++seed) {
        GameRandom rng(seed);
        const QString w = drawWord(shuffleWords(words, rng), previous, rng);
        if (allowed.isEmpty())
            QCOMPARE(w, QString());
        else
            QVERIFY2(allowed.contains(w), qPrintable(w));
    }
}

void ScrambleRulesTest::shuffleKeepsEveryWord()
{
    // Word counts of 1, 99 and 150, each list seeded with its own count. The shuffled list must
    // hold the same words, which is compared after sorting both lists.
    for (int n : {1, 99, 150}) {
        QStringList words;
        for (int i = 0; i < n; ++i)
            words << QString::number(i);
        GameRandom rng(n);
        QStringList shuffled = shuffleWords(words, rng);
        shuffled.sort();
        words.sort();
        QCOMPARE(shuffled, words);
    }
}

void ScrambleRulesTest::answers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("right");
    // The answer must match the word's puzzle letters exactly, in upper case. "CAT" is right for
    // "Cat", but "cat" is wrong even for the word "cat".
    QTest::newRow("mixed case word") << "CAT"
                                     << "Cat" << true;
    QTest::newRow("wrong order") << "TAC"
                                 << "cat" << false;
    QTest::newRow("word with a space") << "ICECREAM"
                                       << "ice cream" << true;
    QTest::newRow("lower-case answer never right") << "cat"
                                                   << "cat" << false;
}

void ScrambleRulesTest::answers()
{
    QFETCH(QString, answer);
    QFETCH(QString, word);
    QFETCH(bool, right);
    QCOMPARE(isRightAnswer(answer, word), right);
}

QTEST_GUILESS_MAIN(ScrambleRulesTest)
#include "tst_scramblerules.moc"
