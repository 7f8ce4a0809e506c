#pragma once

#include <QChar>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>

namespace wl
{
class RandomSource;
}

namespace wl::search
{

inline constexpr int Columns = 10;
inline constexpr int Rows = 10;
inline constexpr int MaxWordsToPlace = 12;
inline constexpr int MaxLength = 10;    // longer words are skipped
inline constexpr int MaxAttempts = 500; // failed checks before a word is left out
inline constexpr int SelectionSize = 100;

// The four ways a word runs on the board; a word placed right to left or bottom to top reads
// backwards.
enum class Direction { LeftToRight = 1, RightToLeft = 2, BottomToTop = 3, TopToBottom = 4 };

struct Placement {
    QString word;
    int column = 0; // the cell of the word's first letter
    int row = 0;
    Direction direction = Direction::LeftToRight;
};

// A built board: the letter and the "holds a word's letter" mark of every cell, indexed by
// (column, row), and the words placed, in the order they were placed.
struct Puzzle {
    std::array<std::array<QChar, Rows>, Columns> letter{};
    std::array<std::array<bool, Rows>, Columns> used{};
    QStringList placedWords;
    QList<Placement> placements;

    QChar at(int column, int row) const { return letter[column][row]; }
};

// The cell of letter k (from 0) of a word starting at (column, row).
QPoint cellOf(int column, int row, Direction direction, int k);

// The week's words in a new order. Each pick takes a random position and, when it is taken,
// the next free one after it (wrapping round). The taken marks grow with the list, so a bank
// of any size is shuffled whole.
QStringList shuffleWords(const QStringList &words, RandomSource &rng);

// How many of the shuffled words are tried: at most twelve.
int wordsToPlace(int wordCount);

// Places the first `count` shuffled words and fills the other cells with "a" to "z". A word
// over ten characters is skipped; a word whose path meets a different letter is tried again
// with a new direction and start, and left out after 500 failed checks. Words cross only on
// equal letters (exact, case-sensitive).
Puzzle buildPuzzle(const QStringList &shuffled, int count, RandomSource &rng);

// The text of the rectangle between two cells as the board copies it: rows from the top, cells
// from the left, cells separated by a tab and rows by a carriage return.
QString clipText(const Puzzle &puzzle, QPoint anchor, QPoint end);

// The word a drag spells: the first 100 characters of the clip text, read forwards for a drag
// to the right or downwards and backwards otherwise (a single cell included), keeping only the
// letters "a" to "z".
QString candidateWord(const QString &clip, QPoint anchor, QPoint end);

// The first entry of `placedWords` equal to the candidate, or -1. Found entries are replaced by
// a single space, so a word found once is not found again unless it was listed twice.
int findOpenEntry(const QStringList &placedWords, const QString &candidate);

// The cells a found word marks red: the cells of a straight drag along a row or a column; a
// single cell or a diagonal drag marks none.
QList<QPoint> cellsToMark(QPoint anchor, QPoint end);

// Words still to find: entries that are neither " " nor "".
int remainingWords(const QStringList &placedWords);

// The Genie's praise after the last word, n from 1 to 5.
QString finishLine(int n, const QString &name);

} // namespace wl::search
