/*
 * Rules of the scramble puzzle, kept apart from any widget. A game shuffles its word list, picks
 * each puzzle word with drawWord, shows scrambleWord's letters on buttons, and updates a slot list
 * with moveLetter on each drag. It then reads the buttons back with answerFromSlots and judges
 * them with isRightAnswer. Comparisons go through puzzleLetters, so case and spaces never decide
 * an answer.
 */
#include "games/scramble/scramblerules.h"

#include "games/gamerandom.h"

#include <vector>

namespace wl::scramble
{

namespace
{
constexpr int MaxScrambleTries = 200;

bool isEntry(const QString &word)
{
    return !word.isEmpty() && word != QLatin1String(" ");
}

// Spaces off both ends (only spaces: other characters stay).
QString trimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}
} // namespace

QString puzzleLetters(const QString &word)
{
    // Upper-casing and then removing spaces turns "Ice cream" into "ICECREAM"; no other character
    // is dropped.
    QString letters = word.toUpper();
    letters.remove(QLatin1Char(' '));
    return letters;
}

bool canScramble(const QString &word)
{
    // The length limit counts the raw text, spaces included.
    if (!isEntry(word) || word.size() > MaxWordLength)
        return false;
    const QString letters = puzzleLetters(word);
    if (letters.size() < 2 || letters.size() > LetterButtons)
        return false;
    // All letters are alike when the first one occurs as often as there are letters: "AA" counts 2
    // of 2 and is refused, while "AAB" counts 2 of 3 and qualifies.
    return letters.count(letters.at(0)) != letters.size();
}

QStringList shuffleWords(const QStringList &words, RandomSource &rng)
{
    // Indexes not yet placed. Each round takes one and erases it, so every entry, duplicates
    // included, is placed exactly once.
    std::vector<int> free;
    free.reserve(std::size_t(words.size()));
    for (int i = 0; i < words.size(); ++i)
        free.push_back(i);
    QStringList shuffled;
    shuffled.reserve(words.size());
    while (!free.empty()) {
        const auto k = std::size_t(randomBelow(rng, int(free.size())));
        shuffled.append(words.at(free[k]));
        free.erase(free.begin() + std::ptrdiff_t(k));
    }
    return shuffled;
}

QString drawWord(const QStringList &shuffled, const QString &previous, RandomSource &rng)
{
    QList<int> fresh;
    QList<int> any;
    for (int m = 0; m < shuffled.size(); ++m) {
        if (!canScramble(shuffled.at(m)))
            continue;
        any.append(m);
        if (shuffled.at(m) != previous)
            fresh.append(m);
    }
    // The previous word comes back only when nothing else qualifies. An empty pool means no word
    // of the list qualifies.
    const QList<int> &pool = fresh.isEmpty() ? any : fresh;
    if (pool.isEmpty())
        return {};
    return shuffled.at(pool.at(randomBelow(rng, int(pool.size()))));
}

QString scrambleWord(const QString &word, RandomSource &rng)
{
    const QString target = puzzleLetters(word);
    for (int tries = 0; tries < MaxScrambleTries; ++tries) {
        QString remaining = word.toUpper();
        QString scramble;
        // Picked spaces never stay, because the scramble is trimmed before each append and at the
        // end. With "AB C", picking the space first gives " ", and picking C next gives "C". The
        // loop stops when only spaces remain.
        while (!trimSpaces(remaining).isEmpty()) {
            const int p = randomBelow(rng, int(remaining.size()));
            scramble = trimSpaces(scramble) + remaining.at(p);
            remaining.remove(p, 1);
        }
        scramble = trimSpaces(scramble);
        if (scramble != target)
            return scramble;
    }
    // Chance has kept giving the word back; turning it round by one letter always differs
    // unless every letter is the same.
    return target.size() < 2 ? target : target.mid(1) + target.at(0);
}

void moveLetter(QList<int> &places, int dragged, int target)
{
    // dragged and target are button indexes, not slots. Their slots are looked up below.
    if (dragged == target || dragged < 0 || target < 0 || dragged >= places.size() ||
        target >= places.size())
        return;
    const int s = places.at(dragged);
    const int t = places.at(target);
    // With places [0,1,2,3], dragging button 0 onto button 2 gives s = 0 and t = 2. Buttons 1 and
    // 2 drop to slots 0 and 1, and button 0 takes slot 2, giving [2,0,1,3].
    for (int i = 0; i < places.size(); ++i) {
        if (i == dragged)
            continue;
        if (t > s && places.at(i) > s && places.at(i) <= t)
            --places[i];
        else if (t < s && places.at(i) >= t && places.at(i) < s)
            ++places[i];
    }
    places[dragged] = t;
}

QString answerFromSlots(const QStringList &captions, const QList<int> &places)
{
    QString answer;
    // For each slot from the left, appends the caption of the button holding it. Buttons past the
    // caption count are skipped.
    for (int s = 0; s < places.size(); ++s)
        for (int i = 0; i < places.size() && i < captions.size(); ++i)
            if (places.at(i) == s)
                answer += captions.at(i);
    return answer;
}

bool isRightAnswer(const QString &answer, const QString &word)
{
    return answer == puzzleLetters(word);
}

QString rightAnswerLine(int k, const QString &name)
{
    // Any k other than 1 to 4 gives the last line, which leaves out the name.
    switch (k) {
    case 1:
        return QStringLiteral("Excellent work ") + name;
    case 2:
        return QStringLiteral("Your getting good at this ") + name;
    case 3:
        return QStringLiteral("Way to go, this is easy for you ") + name;
    case 4:
        return QStringLiteral("Now your getting the hang of it ") + name;
    default:
        return QStringLiteral("Too bad your test wasn't this easy hey!");
    }
}

QString wrongAnswerLine(int k, const QString &name)
{
    switch (k) {
    case 1:
        return QStringLiteral("Close, but I think you should try again.");
    case 2:
        return QStringLiteral("No, No, No, that's not in your spelling words ") + name;
    case 3:
        return QStringLiteral("Getting close, but not quite there yet");
    case 4:
        return QStringLiteral("Try again, that wasn't what we were looking for ") + name;
    default:
        return QStringLiteral("Now, what word would that be?");
    }
}

QStringList introductionLines()
{
    return {QStringLiteral("You like scramble games too?"),
            QStringLiteral("I love them they're hard sometimes, but fun to play."),
            QStringLiteral("Just click on the letter you want to move."),
            QStringLiteral("Then drag it to the place you want to put it."),
            QStringLiteral("Once you think you have spelled the word, click the enter button."),
            QStringLiteral("Well, hope you solve it.")};
}

} // namespace wl::scramble
