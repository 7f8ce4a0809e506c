/*
 * Checks the word-search rules with no window: placing words on the board, shuffling the bank, and
 * judging a dragged line against the list. The placement test runs each bank under 150 seeds and
 * reads every placement back through cellOf, so crossing words must share letters. A source stuck
 * on one number and a GameRandom whose clock never moves check that building a puzzle still ends
 * with words on it. The checkWord test sends a fixed board through clipText, then candidateWord
 * and findOpenEntry, then cellsToMark, in the order a finished drag would.
 */
#include "games/gamerandom.h"
#include "games/search/puzzle.h"

#include <QTest>

using namespace wl;
using namespace wl::search;

namespace
{

// A source that gives the same number every time, reseeded or not: the worst a clock and a
// generator together could do.
class StuckRandom : public RandomSource
{
public:
    explicit StuckRandom(float value) : m_value(value) {}
    // Returning one value and ignoring reseed means any step that waits for a different number
    // gets none.
    float next() override { return m_value; }
    void reseed() override {}

private:
    float m_value;
};

// Steps through the word's length from the placement's start with cellOf. A cell outside Columns
// by Rows returns a marker string, so the comparison fails with readable text instead of reading
// past the board.
QString readBack(const Puzzle &p, const Placement &pl)
{
    QString text;
    for (int k = 0; k < pl.word.size(); ++k) {
        const QPoint c = cellOf(pl.column, pl.row, pl.direction, k);
        if (c.x() < 0 || c.x() >= Columns || c.y() < 0 || c.y() >= Rows)
            return QStringLiteral("<off the board>");
        text += p.at(c.x(), c.y());
    }
    return text;
}

// Rows past the given list are all 'q'. Each given row is read at every column, so it must be at
// least Columns characters long.
Puzzle boardFromRows(const QStringList &rows)
{
    Puzzle p;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            p.letter[c][r] = r < rows.size() ? rows.at(r).at(c) : QLatin1Char('q');
    return p;
}

} // namespace

class SearchRulesTest : public QObject
{
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void stuckSourceStillFinishes();
    void frozenClockStillMovesOn();
    void shuffleKeepsEveryWord_data();
    void shuffleKeepsEveryWord();
    void checkWord_data();
    void checkWord();
};

void SearchRulesTest::placement_data()
{
    QTest::addColumn<QStringList>("bank");
    // The row name says one word is too long. The test only checks that every placed word is at
    // most MaxLength, so the long word may simply be left out.
    QTest::newRow("fifteen words, one too long") << QStringList{
        "cat",   "dog",   "house", "garden", "because",    "friend",        "school", "pencil",
        "tiger", "zebra", "apple", "orange", "television", "extraordinary", "sun"};
    QTest::newRow("one word") << QStringList{"cat"};
    QTest::newRow("twelve ten-letter words") << QStringList{
        "abcdefghij", "klmnopqrst", "uvwxyzabcd", "efghijklmn", "opqrstuvwx", "yzabcdefgh",
        "ijklmnopqr", "stuvwxyzab", "cdefghijkl", "mnopqrstuv", "wxyzabcdef", "ghijklmnop"};
    QTest::newRow("same word twice") << QStringList{"moon", "moon", "star"};
    QTest::newRow("capitals, spaces, digits, accents")
        << QStringList{"Cat", "ice cream", "r2d2", "café", "don't", "  "};
    QStringList thousand;
    for (int i = 0; i < 1000; ++i)
        thousand << QStringLiteral("w%1ord").arg(i);
    QTest::newRow("a thousand words") << thousand;
}

// Every placed word reads from the board in its direction (so crossings share letters), the
// list follows placement order among the words tried, and everything else is "a" to "z".
void SearchRulesTest::placement()
{
    QFETCH(QStringList, bank);
    // Each seed gives a repeatable run. 150 of them vary both the shuffle and where words land.
    for (quint64 seed = 1; seed <= 150; ++seed) {
        GameRandom rng(seed);
        const QStringList shuffled = shuffleWords(bank, rng);
        // Only the first count words of the shuffled list are tried. The checks below reject any
        // placed word found at or past that index.
        const int count = wordsToPlace(int(bank.size()));
        const Puzzle p = buildPuzzle(shuffled, count, rng);

        QCOMPARE(p.placedWords.size(), p.placements.size());
        // The used map is rebuilt from the placements alone, so it can be compared cell by cell
        // with the puzzle's own map.
        bool used[Columns][Rows] = {};
        qsizetype next = 0; // placed words appear in the order they were tried
        for (int i = 0; i < p.placements.size(); ++i) {
            const Placement &pl = p.placements.at(i);
            QCOMPARE(p.placedWords.at(i), pl.word);
            QCOMPARE(readBack(p, pl), pl.word);
            QVERIFY(pl.word.size() <= MaxLength);
            // The search starts just after the previous match, so placed words must keep their
            // shuffled order, and a duplicate takes its later copy. Example: shuffled
            // {"star","moon","moon"} with both moons placed finds index 1, then searches from 2
            // and finds 2.
            next = shuffled.indexOf(pl.word, next);
            QVERIFY2(next >= 0 && next < count, qPrintable(pl.word));
            ++next;
            for (int k = 0; k < pl.word.size(); ++k) {
                const QPoint c = cellOf(pl.column, pl.row, pl.direction, k);
                used[c.x()][c.y()] = true;
            }
        }
        // Used cells must agree exactly. Every other cell must hold a filler letter from a to z.
        for (int c = 0; c < Columns; ++c)
            for (int r = 0; r < Rows; ++r) {
                QCOMPARE(p.used[c][r], used[c][r]);
                if (!used[c][r])
                    QVERIFY(p.at(c, r) >= QLatin1Char('a') && p.at(c, r) <= QLatin1Char('z'));
            }
        if (bank.size() <= 3) // short banks with short words always fit whole
            QCOMPARE(p.placedWords.size(), qsizetype(count));
    }
}

// Numbers that never change must not keep placement or the fill going round.
void SearchRulesTest::stuckSourceStillFinishes()
{
    // The three values come from the low end, the middle and just below 1.
    for (float u : {0.0f, 0.5f, 0.999999f}) {
        StuckRandom rng(u);
        const QStringList words{"cat", "dog", "abcdefghij", "sun", "moon"};
        const Puzzle p = buildPuzzle(shuffleWords(words, rng), 5, rng);
        QVERIFY(!p.placedWords.isEmpty());
        for (const Placement &pl : p.placements)
            QCOMPARE(readBack(p, pl), pl.word);
    }
}

void SearchRulesTest::frozenClockStillMovesOn()
{
    // The clock callback always returns 42, so reseeding cannot draw on time. Two reseeds in a row
    // must still give different first numbers, and all twelve short words must then be placed.
    GameRandom rng(7, [] { return std::uint64_t(42); });
    rng.reseed();
    const float first = rng.next();
    rng.reseed();
    QVERIFY(rng.next() != first);
    const QStringList words{"ant", "bee", "cow",  "dog", "eel",  "fox",
                            "gnu", "hen", "ibis", "jay", "kiwi", "lark"};
    QCOMPARE(buildPuzzle(words, 12, rng).placedWords.size(), 12);
}

void SearchRulesTest::shuffleKeepsEveryWord_data()
{
    QTest::addColumn<int>("n");
    for (int n : {1, 2, 12, 100, 250})
        QTest::addRow("%d words", n) << n;
}

// Words are distinct numbers, so sorting both lists and comparing them shows the shuffle lost or
// doubled nothing.
void SearchRulesTest::shuffleKeepsEveryWord()
{
    QFETCH(int, n);
    QStringList words;
    for (int i = 0; i < n; ++i)
        words << QString::number(i);
    GameRandom rng(99);
    QStringList shuffled = shuffleWords(words, rng);
    shuffled.sort();
    words.sort();
    QCOMPARE(shuffled, words);
}

void SearchRulesTest::checkWord_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("marked");

    // A clip is the rectangle between anchor and end, always read from its top left: tabs between
    // letters, \r between rows. Dragging backwards gives the same clip. found is the listed index
    // that opens up, or -1, and marked is how many cells turn red.
    const QPoint c0(0, 0), c2(2, 0);
    QTest::newRow("left to right") << QStringList{"cat"} << c0 << c2 << "c\ta\tt" << 0 << 3;
    // The clip matches "cat", but dragging right to left reads it as "tac", which is not listed.
    QTest::newRow("same cells backwards") << QStringList{"cat"} << c2 << c0 << "c\ta\tt" << -1 << 0;
    QTest::newRow("right to left word")
        << QStringList{"cat", "dog"} << QPoint(2, 1) << QPoint(0, 1) << "g\to\td" << 1 << 3;
    QTest::newRow("right to left word dragged forwards")
        << QStringList{"dog"} << QPoint(0, 1) << QPoint(2, 1) << "g\to\td" << -1 << 0;
    QTest::newRow("downwards") << QStringList{"sun"} << QPoint(9, 0) << QPoint(9, 2) << "s\ru\rn"
                               << 0 << 3;
    QTest::newRow("upwards") << QStringList{"nus"} << QPoint(9, 2) << QPoint(9, 0) << "s\ru\rn" << 0
                             << 3;
    QTest::newRow("one letter") << QStringList{"cat", "a"} << QPoint(1, 0) << QPoint(1, 0) << "a"
                                << 1 << 0;
    // The 2 by 2 block "ca"/"go" reads row by row as "cago" and is found, yet no cell is marked.
    QTest::newRow("diagonal that matches")
        << QStringList{"cago"} << c0 << QPoint(1, 1) << "c\ta\rg\to" << 0 << 0;
    // Dragging up and to the left reads the same block reversed, as "ogac".
    QTest::newRow("diagonal up and left reads backwards")
        << QStringList{"ogac"} << QPoint(1, 1) << c0 << "c\ta\rg\to" << 0 << 0;
    // A listed " " stands for a word already found, so the first "cat" cannot be found again.
    QTest::newRow("found a second time")
        << QStringList{" ", "dog"} << c0 << c2 << "c\ta\tt" << -1 << 0;
    QTest::newRow("listed twice, second copy open")
        << QStringList{" ", "cat"} << c0 << c2 << "c\ta\tt" << 1 << 3;
    // The letters on the board match "Cat" exactly, and still the word is not found.
    QTest::newRow("capitalised word")
        << QStringList{"Cat"} << QPoint(0, 3) << QPoint(2, 3) << "C\ta\tt" << -1 << 0;
    QTest::newRow("word with a space") << QStringList{"ice cream"} << QPoint(0, 4) << QPoint(8, 4)
                                       << "i\tc\te\t \tc\tr\te\ta\tm" << -1 << 0;
}

void SearchRulesTest::checkWord()
{
    QFETCH(QStringList, listed);
    QFETCH(QPoint, anchor);
    QFETCH(QPoint, end);
    QFETCH(QString, clip);
    QFETCH(int, found);
    QFETCH(int, marked);

    // Row 3 holds a capitalised "Cat", row 4 a word with a space, and column 9 reads "sun"
    // downwards.
    const Puzzle board =
        boardFromRows({"catqqqqqqs", "godqqqqqqu", "qqqqqqqqqn", "Catqqqqqqq", "ice creamq"});
    QCOMPARE(clipText(board, anchor, end), clip);
    // Only a found word has cells to mark, so cellsToMark is checked only then.
    QCOMPARE(findOpenEntry(listed, candidateWord(clip, anchor, end)), found);
    if (found >= 0)
        QCOMPARE(cellsToMark(anchor, end).size(), marked);
}

QTEST_GUILESS_MAIN(SearchRulesTest)
#include "tst_searchrules.moc"
