#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace wl
{
class RandomSource;
}

namespace wl::scramble
{

inline constexpr int LetterButtons = 10;
inline constexpr int MaxWordLength = 9; // a puzzle word is shorter than 10 characters

// The letters the child arranges: the word in upper case without its spaces (spaces never go
// on a button). The answer is compared with this.
QString puzzleLetters(const QString &word);

// A word can be a puzzle when it is a real entry (not "" or " "), shorter than 10 characters,
// its letters fit the ten buttons, and they can be put in an order other than the word's own
// (at least two letters, not all alike).
bool canScramble(const QString &word);

// The game's word list in a new order: n times a random position not yet taken. The draw is
// made among the free positions, which is the same uniform choice as drawing again until a free
// one comes up, for a list of any length.
QStringList shuffleWords(const QStringList &words, RandomSource &rng);

// Draws the next puzzle word from the shuffled list: a word that can be scrambled and differs
// from the previous word, or the previous word again when no other one qualifies. Returns an
// empty text when no word of the list qualifies.
QString drawWord(const QStringList &shuffled, const QString &previous, RandomSource &rng);

// The scramble of a word: its letters in upper case in a random order that never equals the
// word's own. Characters are taken one at a time from the remaining letters.
QString scrambleWord(const QString &word, RandomSource &rng);

// A drag of the letter in slot `from` onto the letter in slot `to`: it takes that slot and the
// letters between shift one slot toward the slot it left (a move, not a swap). `places` holds the
// slot of each button; a drop onto itself or outside the letters changes nothing.
void moveLetter(QList<int> &places, int dragged, int target);

// The answer as the buttons spell it, slot by slot from the left.
QString answerFromSlots(const QStringList &captions, const QList<int> &places);

// Whether the arranged letters spell the word (compared in upper case).
bool isRightAnswer(const QString &answer, const QString &word);

// What the Genie says, k from 1 to 5.
QString rightAnswerLine(int k, const QString &name);
QString wrongAnswerLine(int k, const QString &name);
inline constexpr auto NextPuzzleLine = "Let's try another shall we?";
QStringList introductionLines();

} // namespace wl::scramble
