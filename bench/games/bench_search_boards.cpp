// Boards built per second: twelve words of up to ten letters shuffled, placed and filled, with
// the generator reseeded from the real clock as in play. Run: build/bench/games/bench_search_boards
// [seconds]
#include "games/gamerandom.h"
#include "games/search/puzzle.h"

#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    const QStringList words{"because",  "friend",   "school",    "pencil",
                            "elephant", "giraffe",  "mountain",  "basketball",
                            "spelling", "together", "yesterday", "sun"};
    wl::GameRandom rng;
    QElapsedTimer timer;
    timer.start();
    long boards = 0;
    long placed = 0;
    while (timer.nsecsElapsed() < qint64(seconds * 1e9)) {
        for (int i = 0; i < 100; ++i) {
            const QStringList shuffled = wl::search::shuffleWords(words, rng);
            placed += wl::search::buildPuzzle(shuffled, wl::search::wordsToPlace(12), rng)
                          .placedWords.size();
            ++boards;
        }
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e9;
    std::printf(
        "%ld boards in %.2f s: %.0f boards per second, %.2f of 12 words placed on average\n",
        boards, elapsed, double(boards) / elapsed, double(placed) / double(boards));
    return 0;
}
