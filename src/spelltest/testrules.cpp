/*
 * Holds the spelling test's rules, apart from any window: drawing test words at random, judging
 * answers, spelling a word out for speech, choosing the result tier and its speech, and scripting
 * the parade song as steps. Randomness comes through a DrawSource returning values from 0 up to 1,
 * so a fixed sequence can be passed in; clockSeededSource builds one from a clock. The parade runs
 * songSteps in order, maps each Singer to a character, and makes a WaitLast step wait on the
 * request from the most recent Speak.
 */
#include "spelltest/testrules.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <memory>
#include <random>

namespace wl::testrules
{

DrawSource clockSeededSource(std::function<qint64()> clockMs)
{
    // The state is shared through a shared_ptr, so copies of the returned function draw from one
    // engine.
    struct State {
        std::mt19937 engine;
        qint64 seed = -1;
    };
    auto state = std::make_shared<State>();
    return [state, clockMs = std::move(clockMs)]() {
        const qint64 now = clockMs();
        // Reseeds only when the clock value changes, so draws within the same millisecond continue
        // the sequence instead of repeating its first value; the seed is cut to 32 bits.
        if (now != state->seed) {
            state->seed = now;
            state->engine.seed(std::uint32_t(now));
        }
        return std::generate_canonical<double, 32>(state->engine);
    };
}

// Returns the numbers 1 to n in random order by repeatedly taking one of the remaining numbers.
// Example with draws 0.5, 0.9, 0.1 and n = 3: from [1,2,3] index 1 takes 2, from [1,3] index 1
// takes 3, then 1 is taken, giving [2,3,1]. n of 0 or less gives an empty list.
QList<int> drawOrder(int n, const DrawSource &next)
{
    QList<int> free;
    for (int k = 1; k <= n; ++k)
        free.append(k);
    QList<int> order;
    order.reserve(n);
    while (!free.isEmpty()) {
        const double r = std::clamp(next(), 0.0, 1.0);
        // The clamp and the min keep a draw of exactly 1.0, or an out-of-range value, from
        // indexing past the end.
        const int i = std::min(int(r * free.size()), int(free.size()) - 1);
        order.append(free.takeAt(i));
    }
    return order;
}

QList<TestItem> drawTest(const QStringList &words, const QStringList &sentences,
                         const DrawSource &next)
{
    // At most maxTestWords are drawn; a word without a sentence gets an empty one from value(),
    // which cannotAsk then reports.
    const int n = std::min<int>(words.size(), maxTestWords);
    QList<TestItem> items;
    items.reserve(n);
    for (int k : drawOrder(n, next))
        items.append({words.at(k - 1), sentences.value(k - 1)});
    return items;
}

bool cannotAsk(const TestItem &item)
{
    return item.word.isEmpty() || item.sentence.isEmpty();
}

QString shownAnswer(const QString &typed)
{
    return typed.toLower();
}

bool isRightAnswer(const QString &typed, const QString &word)
{
    // Only the typed text is lowercased, and the result must equal the stored word exactly.
    return shownAnswer(typed) == word;
}

// Splits the word into graphemes, so a letter with combining marks stays whole, and puts the pause
// marker after each one: "cat" becomes c, pause, a, pause, t, pause. An empty word gives empty
// text.
QString spelledOut(const QString &word)
{
    static const QString pause = QStringLiteral("\\pau=150\\");
    QString out;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, word);
    qsizetype from = 0;
    // toNextBoundary returns -1 once the end is passed, which ends the loop.
    for (qsizetype to = letters.toNextBoundary(); to > 0; to = letters.toNextBoundary()) {
        out += word.mid(from, to - from) + pause;
        from = to;
    }
    return out;
}

// Checked in order, so Think wins over Pleased. Example with n = 10: c 8 and w 2 gives Pleased
// because 8 > 7; c 7 and w 3 gives Study; c 3 and w 7 gives Think.
Tier resultTier(int c, int w, int n)
{
    if (c == n)
        return Tier::Perfect;
    if (c < w)
        return Tier::Think;
    if (w < c && c > n - 3)
        return Tier::Pleased;
    return Tier::Study;
}

namespace
{
QString outOf(const char *prefix, int c, const char *middle, int n)
{
    return QString::fromLatin1(prefix) + QString::number(c) + QString::fromLatin1(middle) +
           QString::number(n);
}

QString hadLine(int c, int n)
{
    return outOf("You had, ", c, " correct, out of ", n);
}
} // namespace

ResultSpeech resultSpeech(Tier tier, int c, int n, const QString &name)
{
    switch (tier) {
    case Tier::Perfect:
        return {QStringLiteral("Congratulate"),
                {QStringLiteral("Excellent work, ") + name +
                     QStringLiteral(". You mastered all the words."),
                 outOf("You Had, ", c, " Correct, out of ", n)},
                QStringLiteral("I agree, Excellent work, ") + name + QLatin1Char('.')};
    // Lines depend on c. Example with n = 10 and c = 2: the study-harder line, then "You only had,
    // 2 correct, out of 10"; with c = 0, the study-harder line, then "You didn't get one correct,
    // out of 10".
    case Tier::Think: {
        QStringList lines;
        if (c != n - 1)
            lines << QStringLiteral("I think you should study a little harder next time.");
        if (c == n - 1)
            lines << QStringLiteral("That was close, but you missed one.");
        if (c == 0)
            lines << QStringLiteral("You didn't get one correct, out of ") + QString::number(n);
        if (c == n - 1)
            lines << hadLine(c, n);
        if (c != 0 && c != n - 1)
            lines << outOf("You only had, ", c, " correct, out of ", n);
        return {QStringLiteral("Think"), lines,
                QStringLiteral("Let's do better next time ") + name};
    }
    case Tier::Pleased:
        return {QStringLiteral("Pleased"),
                {QStringLiteral("Lets try to get them all next time."), hadLine(c, n)},
                QStringLiteral("There's always next time!")};
    case Tier::Study:
        break;
    }
    // The Study tier has an empty ask line; the results step hides the asking character on this
    // tier and speaks only the check lines.
    return {QStringLiteral("Pleased"),
            {QStringLiteral("Lets study a little harder next time."), hadLine(c, n)},
            QString()};
}

// Returns four lines. The name goes twice into each of the first three, which differ only in their
// middle and end pieces; the fourth does not use the name. The fixed pieces are built once as
// statics.
QStringList songLines(const QString &name)
{
    static const QString a =
        QStringLiteral(R"(\Chr="Monotone"\\Map="\Pit=160\\Spd=120\For\Pit=180\\Spd=130\)");
    static const QString b1 = QStringLiteral(
        R"('s\Pit=180\\Spd=150\a\Pit=230\\Spd=100\jolly\Pit=200\\Spd=140\good\Pit=220\\Spd=60\per\Pit=200\\Spd=160\son,"="For )");
    static const QString b2 = QStringLiteral(
        R"('s\Pit=180\\Spd=150\a\Pit=230\\Spd=100\jolly\Pit=200\\Spd=140\good\Pit=220\\Spd=60\per\Pit=250\\Spd=80\er\Pit=280\\Spd=160\son,"="For )");
    static const QString c1 = QStringLiteral(R"( a jolly good person."\)");
    static const QString c2 = QStringLiteral(R"( a jolly good person!"\)");
    static const QString d = QStringLiteral(
        R"(\Chr="Monotone"\\Map="\Pit=240\\Spd=80\Which\Pit=160\\Spd=180\nobody\Pit=150\\Spd=150\can\Pit=130\\Spd=100\deny,"="Which nobody can deny"\)");
    return {a + name + b1 + name + c1, a + name + b1 + name + c2, a + name + b2 + name + c2, d};
}

// The order is the timing: each WaitLast makes its singer wait for the request of the Speak just
// before it, which chains the verses from one character to the next. Play and Speak use the step's
// text, and WaitLast ignores it.
QList<SongStep> songSteps(const QString &name)
{
    using S = SongStep;
    const QStringList song = songLines(name);
    const QString right = QStringLiteral("Lookright");
    const QString left = QStringLiteral("Lookleft");
    const QString cheer = QStringLiteral("Congratulate");
    return {
        // The checking character starts.
        {S::Ask, S::Play, right},
        {S::Input, S::Play, right},
        {S::Intro, S::Play, right},
        {S::Check, S::Speak, song[0]},
        {S::Check, S::Play, left},
        // The verse goes down the line.
        {S::Ask, S::WaitLast, {}},
        {S::Ask, S::Speak, song[1]},
        {S::Ask, S::Play, left},
        {S::Input, S::WaitLast, {}},
        {S::Input, S::Speak, song[2]},
        {S::Input, S::Play, left},
        {S::Intro, S::WaitLast, {}},
        {S::Intro, S::Speak, song[3]},
        // Back up the line, the last line three times.
        {S::Ask, S::WaitLast, {}},
        {S::Ask, S::Play, right},
        {S::Input, S::WaitLast, {}},
        {S::Input, S::Play, right},
        {S::Intro, S::Play, right},
        {S::Check, S::WaitLast, {}},
        {S::Check, S::Speak, song[3]},
        {S::Check, S::Play, left},
        {S::Ask, S::WaitLast, {}},
        {S::Ask, S::Speak, song[3]},
        {S::Ask, S::Play, left},
        // The cheers.
        {S::Input, S::WaitLast, {}},
        {S::Input, S::Speak, QStringLiteral("Congratulations ") + name},
        {S::Input, S::Play, left},
        {S::Intro, S::WaitLast, {}},
        {S::Intro, S::Speak, QStringLiteral("Excellent work my friend.")},
        {S::Ask, S::WaitLast, {}},
        {S::Ask, S::Play, right},
        {S::Input, S::WaitLast, {}},
        {S::Input, S::Play, right},
        {S::Check, S::WaitLast, {}},
        {S::Check, S::Speak, QStringLiteral("Here is to ") + name},
        {S::Ask, S::WaitLast, {}},
        {S::Input, S::WaitLast, {}},
        {S::Intro, S::WaitLast, {}},
        {S::Check, S::Play, cheer},
        {S::Ask, S::Play, cheer},
        {S::Input, S::Play, cheer},
        {S::Intro, S::Play, cheer},
    };
}

} // namespace wl::testrules
