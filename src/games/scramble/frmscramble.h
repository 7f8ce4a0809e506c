#pragma once

#include "characters/characterref.h"
#include "games/gamewindowbase.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QPushButton;

namespace wl
{

class Agent;
class LetterButton;
class RandomSource;

// The word scramble game: the letters of one of the week's words, shuffled onto big letter
// tiles that the child drags into order; "Enter Word" asks the game's own Genie to judge.
// Closing the window shows the main window again.
class frmScramble : public GameWindowBase
{
    Q_OBJECT
public:
    explicit frmScramble(QWidget *mainWindow = nullptr);
    ~frmScramble() override;

    QGroupBox *Frame1 = nullptr;
    std::array<LetterButton *, 10> cmdlet{};
    QPushButton *cmdSubmit = nullptr;
    QPushButton *Command1 = nullptr;
    Agent *AG = nullptr;
    CharacterRef Genie;

    QStringList gameWords;     // the child's words as read
    QStringList shuffledWords; // the same words in a drawn order
    QString currentWord;       // the word of the puzzle on screen
    QString previousWord;      // the word of the puzzle before
    QString scramble;          // the letters as laid out, slot 0 first
    QList<int> letterSlot;     // the slot each letter button stands in
    int draggedLetter = -1;

    void activateStep() override;
    bool GetWords(); // false: no word to play; the child was told and the window is closing
    void SetRandom();
    void ShowChar();
    void cmdSubmit_Click();
    void StartOverAgain();
    void GetAgent();
    void DismisAgent();
    QPoint GetCenter2() const;

    void cmdlet_MouseDown(int index);
    // A letter dropped on another letter takes that letter's slot; the letters between shift
    // one slot toward the slot it left.
    void cmdlet_DragDrop(int target, int source);
    // A letter moved one place along from the keyboard (-1 left, +1 right): it changes places
    // with its neighbour; at either end it stays.
    void stepLetter(int index, int step);
    // The letters as they now stand, slot by slot.
    QString answer() const;
    // The letter button under a point of Frame1, or -1.
    int letterAt(QPoint framePos, int except) const;

    void setRandomSourceForTesting(std::unique_ptr<RandomSource> source);

protected:
    void closing() override;

private:
    void clearPuzzle();
    void layOutLetters();
    void refuse(const QString &text);
    // Waits with events running until `done` or the window closes; bounded.
    bool waitFor(const std::function<bool()> &done);

    std::unique_ptr<RandomSource> m_rng;
    bool m_judging = false;
};

} // namespace wl
