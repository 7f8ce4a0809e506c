#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The rules of the spelling test and its results, apart from the windows and characters:
// the random order of the words, judging an answer, the spelled-out word, the result tiers
// with their lines, and the song of the parade.
namespace wl::testrules
{

// The most words one test holds.
inline constexpr int maxTestWords = 99;

// A source of random numbers r with 0 <= r < 1.
using DrawSource = std::function<double()>;

// A source that reseeds itself from `clockMs` (milliseconds since midnight) before every number,
// as the test's draw wants. When the clock has not moved since the last number the sequence goes
// on instead of restarting, so two numbers in one tick of the clock still differ.
DrawSource clockSeededSource(std::function<qint64()> clockMs);

// A random order of the positions 1..n: each position exactly once. Every number taken from
// `next` fixes one position, chosen among those not yet taken, so the draw ends after n numbers
// whatever the source gives (even the same number again and again).
QList<int> drawOrder(int n, const DrawSource &next);

struct TestItem {
    QString word;
    QString sentence; // empty when the sentence list ends before the word list
};

// The words of one test in drawn order: the first maxTestWords words of the bank, each with the
// sentence at the same position.
QList<TestItem> drawTest(const QStringList &words, const QStringList &sentences,
                         const DrawSource &next);

// An item the test cannot dictate: no word or no sentence to say.
bool cannotAsk(const TestItem &item);

// The answer as the answer box shows it once it is judged: lower case.
QString shownAnswer(const QString &typed);
// Right when the lower-cased answer equals the stored word exactly: nothing trimmed, case
// counted, so a stored word with a capital letter can never be answered right.
bool isRightAnswer(const QString &typed, const QString &word);

// The word spelled out letter by letter with a pause of 150 ms after each letter:
// "cat" gives "c\pau=150\a\pau=150\t\pau=150\". A letter is what a reader sees as one
// (an accented letter or an emoji stays whole).
QString spelledOut(const QString &word);

enum class Tier { Perfect, Think, Pleased, Study };

// The result tier for c right and w wrong answers out of n words.
Tier resultTier(int c, int w, int n);

// What the two characters say for a result.
struct ResultSpeech {
    QString animation;      // played by both characters (the congratulating one only in study)
    QStringList checkLines; // the congratulating character, in order
    QString askLine;        // the testing character afterwards; empty when it says nothing
};

ResultSpeech resultSpeech(Tier tier, int c, int n, const QString &name);

// The four sung lines of the parade with the child's name put in.
QStringList songLines(const QString &name);

// One step of the parade's song. The four characters stand in a line, the introduction
// character on the right and the checking character on the left.
struct SongStep {
    enum Singer { Intro, Input, Ask, Check };
    enum Action {
        Speak,   // speaks or sings `text`; the other singers wait for the last such line
        Play,    // plays the animation `text`
        WaitLast // waits until the last line spoken so far is done
    };
    Singer who;
    Action action;
    QString text;
};

// The song's choreography, in the order the requests are made: the verse passed along the
// line, its last line sung three times, the cheers, and the four congratulating together.
QList<SongStep> songSteps(const QString &name);

} // namespace wl::testrules
