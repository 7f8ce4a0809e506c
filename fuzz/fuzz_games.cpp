// The games fed with words from a hand-edited word bank. The first four bytes seed the draws,
// the rest is words.dat.
// Promises: a word-search board is always built; every placed word can be read off the board
// along its placement and its cells are marked; every other cell holds a letter a to z; a
// scramble uses exactly the word's letters and never spells the word; a drawn word can be
// scrambled, and nothing is drawn only when no word can be.
#include "fuzzsupport.h"
#include "games/scramble/scramblerules.h"
#include "games/search/puzzle.h"
#include "words/wordbank.h"

#include "common/randomsource.h"

#include <algorithm>
#include <cstring>

using namespace wl;

namespace
{

QString sorted(QString s)
{
    std::sort(s.begin(), s.end());
    return s;
}

void checkSearch(const QStringList &words, RandomSource &rng)
{
    const QStringList shuffled = search::shuffleWords(words, rng);
    fuzz::expect(sorted(shuffled.join(QChar(0))) == sorted(words.join(QChar(0))) &&
                     shuffled.size() == words.size(),
                 "the shuffle keeps every word");
    const int count = search::wordsToPlace(int(shuffled.size()));
    const search::Puzzle p = search::buildPuzzle(shuffled, count, rng);
    std::array<std::array<bool, search::Rows>, search::Columns> mine{};
    for (const search::Placement &at : p.placements) {
        for (int k = 0; k < at.word.size(); ++k) {
            const QPoint c = search::cellOf(at.column, at.row, at.direction, k);
            fuzz::expect(c.x() >= 0 && c.x() < search::Columns && c.y() >= 0 &&
                             c.y() < search::Rows,
                         "a placed word stays on the board");
            fuzz::expect(p.at(c.x(), c.y()) == at.word[k] && p.used[c.x()][c.y()],
                         "a placed word reads off the board");
            mine[c.x()][c.y()] = true;
        }
    }
    for (int x = 0; x < search::Columns; ++x)
        for (int y = 0; y < search::Rows; ++y)
            fuzz::expect(mine[x][y] || (p.at(x, y) >= QLatin1Char('a') &&
                                        p.at(x, y) <= QLatin1Char('z') && !p.used[x][y]),
                         "every other cell holds a letter a to z");
}

void checkScramble(const QStringList &words, RandomSource &rng)
{
    bool any = false;
    for (const QString &w : words) {
        if (!scramble::canScramble(w))
            continue;
        any = true;
        const QString s = scramble::scrambleWord(w, rng);
        const QString letters = scramble::puzzleLetters(w);
        fuzz::expect(sorted(s) == sorted(letters), "a scramble uses the word's letters");
        fuzz::expect(s != letters, "a scramble never spells the word");
    }
    const QStringList shuffled = scramble::shuffleWords(words, rng);
    const QString drawn = scramble::drawWord(shuffled, QString(), rng);
    fuzz::expect(drawn.isEmpty() != any, "nothing is drawn only when no word can be scrambled");
    fuzz::expect(drawn.isEmpty() || scramble::canScramble(drawn), "a drawn word can be scrambled");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quint32 seed = 0;
    if (size >= 4) {
        std::memcpy(&seed, data, 4);
        data += 4;
        size -= 4;
    }
    const QStringList words = wordbank::parseEntries(fuzz::bytesOf(data, size));
    SeededRandom rng(seed);
    checkSearch(words, rng);
    checkScramble(words, rng);
    return 0;
}
