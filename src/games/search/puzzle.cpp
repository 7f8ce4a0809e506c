/*
 * Builds a word search board and answers the game's questions about a player's drag. Words are
 * shuffled, then placed one by one on a 10 x 10 grid in a random direction and start, crossing
 * only where letters agree. The cells left over are filled with random lowercase letters. A drag
 * from anchor to end becomes the rectangle's text, then a candidate word compared against the
 * placed list. A match gives the row or column of cells to mark, and the count of open entries
 * shows when the game is done.
 */
#include "games/search/puzzle.h"

#include "games/gamerandom.h"

#include <algorithm>
#include <vector>

namespace wl::search
{

namespace
{

// The start fits when the whole word stays on the board.
bool fits(int column, int row, Direction direction, int length)
{
    // The start holds the first letter, so a backwards word needs length - 1 cells behind it:
    // right to left from column 3 with length 4 reaches column 0 and fits.
    switch (direction) {
    case Direction::LeftToRight:
        return column + length <= Columns;
    case Direction::RightToLeft:
        return column - length + 1 >= 0;
    case Direction::BottomToTop:
        return row - length + 1 >= 0;
    case Direction::TopToBottom:
        return row + length <= Rows;
    }
    return false;
}

bool runsAlongRow(Direction d)
{
    return d == Direction::LeftToRight || d == Direction::RightToLeft;
}

// Draws the coordinate along which the word runs among the starts that fit. This is the same
// uniform choice as drawing over the whole row or column until a start fits, made in one
// draw, so no clock or generator can keep it going round.
int drawFittingStart(Direction d, int length, RandomSource &rng)
{
    // Left to right with length 4: span 7, offset 0 to 6, start columns 0 to 6. Right to left:
    // start 3 + offset, so columns 3 to 9, and the last letter lands on 0 to 6.
    const int span = (runsAlongRow(d) ? Columns : Rows) - length + 1;
    const int offset = randomBelow(rng, span);
    const bool backwards = d == Direction::RightToLeft || d == Direction::BottomToTop;
    return backwards ? length - 1 + offset : offset;
}

} // namespace

QPoint cellOf(int column, int row, Direction direction, int k)
{
    switch (direction) {
    case Direction::LeftToRight:
        return {column + k, row};
    case Direction::RightToLeft:
        return {column - k, row};
    case Direction::BottomToTop:
        return {column, row - k};
    case Direction::TopToBottom:
        return {column, row + k};
    }
    return {column, row};
}

QStringList shuffleWords(const QStringList &words, RandomSource &rng)
{
    const int n = int(words.size());
    // Sized at least one, so the vector is never empty, even for an empty list.
    std::vector<char> taken(std::size_t(std::max(n, 1)), 0);
    QStringList shuffled;
    shuffled.reserve(n);
    for (int j = 0; j < n; ++j) {
        // The draw covers 0 to n - 2; position n - 1 is reached only by stepping on from a taken
        // one. Fewer than n positions are taken at each pick, so the stepping always finds a free
        // one.
        int p = randomBelow(rng, n - 1); // 0 to n - 2, as the pick has always drawn
        while (taken[std::size_t(p)]) {
            if (++p > n - 1)
                p = 0;
        }
        taken[std::size_t(p)] = 1;
        shuffled.append(words.at(p));
    }
    return shuffled;
}

int wordsToPlace(int wordCount)
{
    return std::clamp(wordCount, 0, MaxWordsToPlace);
}

Puzzle buildPuzzle(const QStringList &shuffled, int count, RandomSource &rng)
{
    Puzzle puzzle;
    // Asking for more words than the list holds places just the words in the list.
    count = std::min<int>(count, int(shuffled.size()));
    for (int i = 0; i < count; ++i) {
        const QString &word = shuffled.at(i);
        const int length = int(word.size());
        if (length > MaxLength || length == 0)
            continue;
        for (int attempts = 0; attempts < MaxAttempts; ++attempts) {
            rng.reseed();
            // randomBelow(rng, 4) gives 0 to 3, so adding 1 yields the four enum values.
            const auto direction = Direction(randomBelow(rng, 4) + 1);
            rng.reseed();
            int column = randomBelow(rng, Columns);
            int row = randomBelow(rng, Rows);
            // Only the coordinate along the word's run is redrawn; the other coordinate keeps its
            // value, which suits any length.
            if (!fits(column, row, direction, length)) {
                rng.reseed();
                (runsAlongRow(direction) ? column : row) = drawFittingStart(direction, length, rng);
            }
            bool clash = false;
            for (int k = 0; k < length && !clash; ++k) {
                const QPoint c = cellOf(column, row, direction, k);
                // A used cell holding the same letter is shared by both words; any other letter
                // already there rejects this try.
                clash = puzzle.used[c.x()][c.y()] && puzzle.letter[c.x()][c.y()] != word.at(k);
            }
            if (clash)
                continue;
            // Letters are written only after the whole path passes, so a rejected try leaves the
            // board unchanged.
            for (int k = 0; k < length; ++k) {
                const QPoint c = cellOf(column, row, direction, k);
                puzzle.letter[c.x()][c.y()] = word.at(k);
                puzzle.used[c.x()][c.y()] = true;
            }
            puzzle.placedWords.append(word);
            puzzle.placements.append({word, column, row, direction});
            break;
        }
    }
    // Filler goes only into cells no word touched, and only after all words are placed, so it
    // never blocks a placement.
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
            if (!puzzle.used[column][row])
                puzzle.letter[column][row] = QChar(char16_t(u'a' + randomBelow(rng, 26)));
    return puzzle;
}

QString clipText(const Puzzle &puzzle, QPoint anchor, QPoint end)
{
    // Off-board cells are clamped to the edge. Anchor (2, 1) and end (4, 2) over rows "abc" and
    // "def" give a, tab, b, tab, c, carriage return, d, tab, e, tab, f.
    const int left = std::clamp(std::min(anchor.x(), end.x()), 0, Columns - 1);
    const int right = std::clamp(std::max(anchor.x(), end.x()), 0, Columns - 1);
    const int top = std::clamp(std::min(anchor.y(), end.y()), 0, Rows - 1);
    const int bottom = std::clamp(std::max(anchor.y(), end.y()), 0, Rows - 1);
    QString text;
    for (int row = top; row <= bottom; ++row) {
        if (row > top)
            text += QLatin1Char('\r');
        for (int column = left; column <= right; ++column) {
            if (column > left)
                text += QLatin1Char('\t');
            text += puzzle.at(column, row);
        }
    }
    return text;
}

QString candidateWord(const QString &clip, QPoint anchor, QPoint end)
{
    const QString chars = clip.left(SelectionSize);
    // The text reads backwards whenever neither coordinate grows. A drag from (5, 3) to (2, 3)
    // takes the clip's letters last to first, so a word placed right to left comes out forwards.
    // Tabs and carriage returns are dropped by the letter filter.
    const bool forwards = anchor.x() < end.x() || anchor.y() < end.y();
    QString candidate;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const QChar c = chars.at(forwards ? i : chars.size() - 1 - i);
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            candidate += c;
    }
    return candidate;
}

int findOpenEntry(const QStringList &placedWords, const QString &candidate)
{
    return int(placedWords.indexOf(candidate));
}

QList<QPoint> cellsToMark(QPoint anchor, QPoint end)
{
    QList<QPoint> cells;
    // Each branch walks from anchor to end inclusive, so (2, 4) to (5, 4) gives four cells. Equal
    // points, or a change in both coordinates, fall through to an empty list.
    if (anchor.y() == end.y() && anchor.x() != end.x()) {
        const int step = anchor.x() < end.x() ? 1 : -1;
        for (int c = anchor.x();; c += step) {
            cells.append({c, anchor.y()});
            if (c == end.x())
                break;
        }
    } else if (anchor.x() == end.x() && anchor.y() != end.y()) {
        const int step = anchor.y() < end.y() ? 1 : -1;
        for (int r = anchor.y();; r += step) {
            cells.append({anchor.x(), r});
            if (r == end.y())
                break;
        }
    }
    return cells;
}

int remainingWords(const QStringList &placedWords)
{
    return int(std::count_if(placedWords.begin(), placedWords.end(), [](const QString &w) {
        // Both "" and " " count as entries already done.
        return !w.isEmpty() && w != QLatin1String(" ");
    }));
}

QString finishLine(int n, const QString &name)
{
    switch (n) {
    case 1:
        return QStringLiteral("Hey! Excellent work ") + name +
               QStringLiteral(", you managed to find all the words.");
    case 2:
        return QStringLiteral("Your getting good at this ") + name +
               QStringLiteral(", you found them all.");
    case 3:
        return QStringLiteral("Way to go, this is too easy for you");
    case 4:
        return QStringLiteral("Keep this up ") + name +
               QStringLiteral(", and you'll ace that test.");
    // Any n outside 1 to 4 takes this line.
    default:
        return QStringLiteral("Wow, you are really getting the hang of this!");
    }
}

} // namespace wl::search
