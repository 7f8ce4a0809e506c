#pragma once

#include "characters/agentrequest.h"
#include "characters/characterref.h"
#include "games/gamewindowbase.h"
#include "games/search/puzzle.h"

#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;

namespace wl
{

class Agent;
class LetterGrid;
class RandomSource;

// The word search game: a 10 x 10 letter board hiding up to twelve of the week's words, found
// by dragging from a word's first letter to its last. Its Genie lives on the window's own
// character service. Closing the window shows the main window again.
class frmSearch : public GameWindowBase
{
    Q_OBJECT
public:
    // `mainWindow` is shown again when the game closes.
    explicit frmSearch(QWidget *mainWindow = nullptr);
    ~frmSearch() override;

    LetterGrid *FlexGrid = nullptr;
    std::array<QLabel *, 12> findWord1{};
    QPushButton *OKButton = nullptr;
    // Print or save as PDF the board, its words and an answer key.
    QPushButton *cmdPrint = nullptr;
    Agent *AG = nullptr;
    CharacterRef Genie;

    qint16 SearchPhase = 0; // 0 while playing, 1 from the last word found to the question
    bool Dragging = false;
    QPoint anchorCell;
    QStringList selectionCharacters; // the current selection's text, one character each
    QStringList wordsRead;
    QStringList ShuffledWords;
    QStringList PlacedWords; // a found word's entry becomes " "
    int numberToPlace = 0;
    search::Puzzle puzzle;
    QPoint centre;

    void activateStep() override;
    void StartFun();
    void StartAgain();
    bool GetWords(); // false: no words; the child was told and the window is closing
    void SetWords();
    void PlaceWords();
    void CheckWord(QPoint endCell);
    void WordsFinish();
    void askPlayAgain();
    void GetAgent();
    void GetCenter2();
    void RequestComplete(const wl::AgentRequest &request);
    void printPuzzle();
    void savePuzzlePdf();

    void FlexGrid_MouseDown(Qt::MouseButton button, QPoint cell);
    void FlexGrid_MouseMove(Qt::MouseButtons buttons, QPoint cell);
    void FlexGrid_MouseUp(Qt::MouseButton button, QPoint cell);

    // The board's state while it waits for the Genie's introduction, for tests.
    bool introducing() const;
    void setRandomSourceForTesting(std::unique_ptr<RandomSource> source);

protected:
    void closing() override;

private:
    void resetTables();
    void revealBoard();
    void holdRequest(const AgentRequest &request);

    std::unique_ptr<RandomSource> m_rng;
    AgentRequest m_lastRequest; // the one request whose end the game waits for
    QTimer *m_fallback = nullptr;
};

} // namespace wl
