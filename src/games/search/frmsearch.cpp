/*
 * The word search window. It reads the child's words, builds a puzzle, fills a LetterGrid with it
 * and lists the hidden words in twelve labels. After an optional introduction by the Genie, the
 * board is revealed. LetterGrid's mouse signals drive a selection that CheckWord tests when the
 * button is released. SearchPhase, m_lastRequest and the m_fallback timer are shared state: an
 * agent completion or a timeout uses them to decide whether to reveal the board (phase 0) or ask
 * to play again (phase 1). StartAgain repeats the cycle without the introduction.
 */
#include "games/search/frmsearch.h"

#include "characters/agent.h"
#include "common/appinfo.h"
#include "common/timescale.h"
#include "common/waits.h"
#include "games/gamerandom.h"
#include "games/gamewindow.h"
#include "games/search/lettergrid.h"
#include "games/search/searchsheet.h"
#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "ui/enterclicks.h"
#include "ui/focusring.h"
#include "ui/msgbox.h"
#include "words/wordbank.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace wl
{

namespace
{
// The window's places and sizes, in pixels (15 twips to the pixel).
constexpr int WindowWidth = 285;  // 4275 twips
constexpr int WindowHeight = 464; // 6960 twips
const QRect BoardRect(8, 8, 267, 269);
constexpr int LabelWidth = 121;
constexpr int LabelHeight = 20;
constexpr int LabelTop = 288; // 4320 twips, then 360 twips a row
constexpr int LabelRowStep = 24;
// How long the board waits for the Genie's magic before it shows itself anyway.
constexpr double RevealFallbackMs = 60000;

const QString GenieName = QStringLiteral("Genie");
} // namespace

frmSearch::frmSearch(QWidget *mainWindow)
    : GameWindowBase(mainWindow, QStringLiteral("Search")), m_rng(std::make_unique<GameRandom>())
{
    setObjectName(QStringLiteral("frmSearch"));
    setAccessibleName(tr("Word search"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Wordlark, V") + versionText() + QStringLiteral(" word search"));
    // Wide enough for the whole caption; the board and the list stay in the middle.
    const int width = std::max(WindowWidth, games::widthForCaption(windowTitle()));
    // Offset that centres the fixed layout in a widened window; a 345 px caption gives dx = 30.
    const int dx = (width - WindowWidth) / 2;
    resize(width, WindowHeight);
    setFont(games::gameFont(16, false));
    if (mainWindow)
        setWindowIcon(mainWindow->windowIcon());
    games::addHelpKey(this);

    FlexGrid = new LetterGrid(this);
    FlexGrid->setObjectName(QStringLiteral("FlexGrid"));
    FlexGrid->setAccessibleName(
        tr("Letter board: drag from the first letter of a word to its last"));
    FlexGrid->setGeometry(BoardRect.translated(dx, 0));
    FlexGrid->hide();
    connect(FlexGrid, &LetterGrid::mouseDown, this, &frmSearch::FlexGrid_MouseDown);
    connect(FlexGrid, &LetterGrid::mouseMove, this, &frmSearch::FlexGrid_MouseMove);
    connect(FlexGrid, &LetterGrid::mouseUp, this, &frmSearch::FlexGrid_MouseUp);

    // Two columns of six. Even k sits at the left, odd k at the right, and row k / 2; k = 5 lands
    // at x 152 and top 288 + 24 * 2 = 336.
    for (int k = 0; k < 12; ++k) {
        auto *label = new QLabel(QStringLiteral("Word"), this);
        label->setObjectName(QStringLiteral("findWord1(%1)").arg(k));
        label->setAccessibleDescription(tr("Word to find"));
        label->setFont(games::gameFont(17));
        label->setStyleSheet(QStringLiteral("color: rgb(30, 50, 120); background: transparent;"));
        const bool left = k % 2 == 0;
        label->setGeometry(dx + (left ? 8 : 152), LabelTop + LabelRowStep * (k / 2), LabelWidth,
                           LabelHeight + 4);
        label->setAlignment((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        label->hide();
        findWord1[k] = label;
    }

    OKButton = new QPushButton(tr("Exit"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setAccessibleName(tr("Exit the word search"));
    OKButton->setGeometry(dx + 104, 432, 81, 25);
    OKButton->setFont(games::gameFont(14));
    OKButton->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(255, 140, 60); color: white; border: 2px solid "
        "rgb(200, 90, 20); border-radius: 10px; }"
        "QPushButton:pressed { background: rgb(230, 110, 30); }"));
    connect(OKButton, &QPushButton::clicked, this, &QWidget::close);

    cmdPrint = new QPushButton(tr("Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAccessibleName(tr("Print the word search"));
    cmdPrint->setGeometry(dx + 196, 432, 81, 25);
    cmdPrint->setFont(games::gameFont(14));
    cmdPrint->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(30, 136, 229); color: white; border: 2px solid "
        "rgb(21, 101, 192); border-radius: 10px; }"
        "QPushButton:pressed { background: rgb(21, 101, 192); }"
        "QPushButton:disabled { background: rgb(176, 190, 197); border-color: rgb(144, 164, 174); }"
        "QPushButton::menu-indicator { width: 0; }"));
    auto *printMenu = new QMenu(cmdPrint);
    printMenu->setObjectName(QStringLiteral("mnuprintsearch"));
    QAction *printAction = printMenu->addAction(tr("&Print..."));
    printAction->setObjectName(QStringLiteral("mnuprintboard"));
    QAction *pdfAction = printMenu->addAction(tr("Save as P&DF..."));
    pdfAction->setObjectName(QStringLiteral("mnupdfboard"));
    connect(printAction, &QAction::triggered, this, &frmSearch::printPuzzle);
    connect(pdfAction, &QAction::triggered, this, &frmSearch::savePuzzlePdf);
    cmdPrint->setMenu(printMenu);
    cmdPrint->setEnabled(false); // until a board is built

    keys::enterClicksInside(this);    // a game window is no dialog: Enter needs telling
    auto *ring = new FocusRing(this); // the buttons' own look shows no focus
    ring->watch(OKButton);
    ring->watch(cmdPrint);
    AG = new Agent(this);
    connect(AG, &Agent::RequestComplete, this, &frmSearch::RequestComplete);
    finishDesign(AG);

    m_fallback = new QTimer(this);
    m_fallback->setSingleShot(true);
    // The timer serves both waits, so the phase and the board's visibility tell it which wait has
    // run out.
    connect(m_fallback, &QTimer::timeout, this, [this] {
        // The Genie never finished its part (no character, or a lost animation): go on without.
        if (SearchPhase == 0 && FlexGrid->isHidden())
            revealBoard();
        else if (SearchPhase == 1)
            askPlayAgain();
    });
}

frmSearch::~frmSearch() = default;

void frmSearch::printPuzzle()
{
    // The puzzle and the name are captured by value, so the sheet draws a snapshot taken now.
    const search::Puzzle board = puzzle;
    const QString child = ProgramState::instance().currentUser;
    sheets::printSheet(this, tr("Word search"), [board, child](sheets::PageCanvas &c) {
        search::drawSearchSheet(c, board, child);
    });
}

void frmSearch::savePuzzlePdf()
{
    const search::Puzzle board = puzzle;
    const QString child = ProgramState::instance().currentUser;
    sheets::savePdf(
        this, child + QStringLiteral("-word-search.pdf"),
        [board, child](sheets::PageCanvas &c) { search::drawSearchSheet(c, board, child); });
}

void frmSearch::setRandomSourceForTesting(std::unique_ptr<RandomSource> source)
{
    m_rng = std::move(source);
}

bool frmSearch::introducing() const
{
    // Only true while phase 0 is waiting on a held request with the board still hidden.
    return SearchPhase == 0 && FlexGrid->isHidden() && !m_lastRequest.isNull();
}

void frmSearch::activateStep()
{
    if (!beginActivation())
        return;
    StartFun();
}

void frmSearch::resetTables()
{
    for (QLabel *label : findWord1)
        label->hide();
    PlacedWords.clear();
    wordsRead.clear();
    ShuffledWords.clear();
    puzzle = search::Puzzle();
    cmdPrint->setEnabled(false);
}

void frmSearch::StartFun()
{
    SearchPhase = 0;
    resetTables();
    if (!GetWords())
        return;
    SetWords();
    // Any flag value other than 1 skips the introduction and shows the board at once.
    if (ProgramState::instance().introsFlag != 1) {
        revealBoard();
        return;
    }
    QPointer<frmSearch> self(this);
    GetAgent();
    GetCenter2();
    // Pending events may close the window, so the QPointer is checked before the Genie is touched.
    processPendingEvents();
    if (!stillOpen(self))
        return;
    Genie.MoveTo(fromCentre(centre, -75, -150));
    Genie.Show();
    Genie.Speak(QStringLiteral("So you want to have a little fun?"));
    Genie.Speak(QStringLiteral("All you have to do \\pau=100\\ is click and drag on the word"));
    Genie.Speak(QStringLiteral("Start at the first letter in the word, \\pau=150\\ then click and "
                               "hold your mouse button"));
    Genie.Speak(QStringLiteral(
        "Drag your mouse over to the last letter, \\pau=150\\ and let go of the button."));
    Genie.Speak(QStringLiteral("Here are the words you have to find."));
    Genie.MoveTo(fromCentre(centre, -75, 0));
    // The magic's request is the one whose completion reveals the board.
    holdRequest(Genie.Play(QStringLiteral("DoMagic2")));
    if (m_lastRequest.isNull()) {
        // No Genie to do the magic: the board comes up at once.
        revealBoard();
        return;
    }
    // If the completion never arrives, the fallback timer reveals the board instead.
    m_fallback->start(scaledMs(RevealFallbackMs));
    processPendingEvents();
}

void frmSearch::holdRequest(const AgentRequest &request)
{
    // A request already done is stored as null, so nothing waits on an end that has already
    // passed.
    m_lastRequest = request.isDone() ? AgentRequest() : request;
}

void frmSearch::revealBoard()
{
    m_fallback->stop();
    m_lastRequest = AgentRequest();
    PlaceWords();
    FlexGrid->setEnabled(true);
}

void frmSearch::RequestComplete(const AgentRequest &request)
{
    // Completions of any other request, such as speech, are ignored.
    if (m_lastRequest.isNull() || !(request == m_lastRequest))
        return;
    // Cleared before acting, so a second delivery of the same completion does nothing.
    m_lastRequest = AgentRequest();
    m_fallback->stop();
    if (SearchPhase == 0) {
        QPointer<frmSearch> self(this);
        PlaceWords();
        processPendingEvents();
        if (!stillOpen(self))
            return;
        Genie.Play(QStringLiteral("restpose"));
        Genie.Speak(QStringLiteral("Well that's it, have fun and good luck!"));
        Genie.MoveTo(outOfSight());
        FlexGrid->setEnabled(true);
    } else {
        askPlayAgain();
    }
}

bool frmSearch::GetWords()
{
    // Read afresh for every game, so hand edits and a new week take effect at once.
    wordsRead = wordbank::readEntries(wordbank::wordsPath(ProgramState::instance().currentUser));
    if (wordsRead.isEmpty()) {
        QPointer<frmSearch> self(this);
        // After the message box the window may already be gone; close is called only if it still
        // exists.
        msgBox(this, QStringLiteral("No words"),
               QStringLiteral("There are no words saved in the computer memory"));
        if (self)
            close();
        return false;
    }
    // How many words to place is derived from the count read, before the shuffle.
    numberToPlace = search::wordsToPlace(int(wordsRead.size()));
    ShuffledWords = search::shuffleWords(wordsRead, *m_rng);
    return true;
}

void frmSearch::SetWords()
{
    puzzle = search::buildPuzzle(ShuffledWords, numberToPlace, *m_rng);
    PlacedWords = puzzle.placedWords;
    // The grid stores text column by column, in the same order puzzle.at uses.
    for (int c = 0; c < search::Columns; ++c)
        for (int r = 0; r < search::Rows; ++r)
            FlexGrid->setText(c, r, QString(puzzle.at(c, r)));
}

void frmSearch::PlaceWords()
{
    // At most twelve labels. Words past that are placed on the board but get no label.
    for (int k = 0; k < PlacedWords.size() && k < int(findWord1.size()); ++k) {
        findWord1[k]->setText(PlacedWords.at(k));
        findWord1[k]->setAccessibleName(PlacedWords.at(k)); // a screen reader reads the word
        findWord1[k]->show();
    }
    FlexGrid->show();
    FlexGrid->setFocus(Qt::OtherFocusReason); // the board is where the game is played
    // Printing needs at least one placed word.
    cmdPrint->setEnabled(!puzzle.placements.isEmpty());
}

void frmSearch::GetAgent()
{
    AG->Load(GenieName);
    Genie = AG->Item(GenieName);
}

void frmSearch::GetCenter2()
{
    centre = placedCentre();
}

void frmSearch::FlexGrid_MouseDown(Qt::MouseButton button, QPoint cell)
{
    // A press during a drag is ignored, so a second button or key cannot restart the selection.
    if (button != Qt::LeftButton || Dragging)
        return;
    selectionCharacters.clear();
    anchorCell = cell;
    FlexGrid->setCurrentCell(cell);
    // Found cells keep their found colour; other cells turn to the highlight colour.
    if (!FlexGrid->isFound(cell.x(), cell.y()))
        FlexGrid->setCellBackground(cell.x(), cell.y(), LetterGrid::highlightColour());
    selectionCharacters.append(FlexGrid->text(cell.x(), cell.y()));
    FlexGrid->setHighlight(cell, cell);
    Dragging = true;
}

void frmSearch::FlexGrid_MouseMove(Qt::MouseButtons buttons, QPoint cell)
{
    if (!(buttons & Qt::LeftButton) || !Dragging)
        return;
    // Only a straight row or column is highlighted. A diagonal clears the band and restores the
    // anchor's face colour unless it is found.
    if (cell.x() == anchorCell.x() || cell.y() == anchorCell.y()) {
        FlexGrid->setHighlight(anchorCell, cell);
    } else {
        FlexGrid->clearHighlight();
        if (!FlexGrid->isFound(anchorCell.x(), anchorCell.y()))
            FlexGrid->setCellBackground(anchorCell.x(), anchorCell.y(), LetterGrid::faceColour());
    }
}

void frmSearch::FlexGrid_MouseUp(Qt::MouseButton button, QPoint cell)
{
    if (button != Qt::LeftButton || !Dragging)
        return;
    Dragging = false;
    CheckWord(cell);
}

void frmSearch::CheckWord(QPoint endCell)
{
    // The selection's text goes on the system clipboard, as the board copies it.
    const QString text = search::clipText(puzzle, anchorCell, endCell);
    // The clipboard is cleared before setting the text, so only the new text remains.
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
    selectionCharacters.clear();
    for (qsizetype i = 0; i < text.size() && i < search::SelectionSize; ++i)
        selectionCharacters.append(QString(text.at(i)));

    // Shared cleanup for both outcomes. After a match the anchor is already found, so it keeps the
    // found colour.
    auto undo = [this] {
        FlexGrid->clearHighlight();
        if (!FlexGrid->isFound(anchorCell.x(), anchorCell.y()))
            FlexGrid->setCellBackground(anchorCell.x(), anchorCell.y(), LetterGrid::faceColour());
    };
    const int k =
        search::findOpenEntry(PlacedWords, search::candidateWord(text, anchorCell, endCell));
    // A negative k means no unfound word matches the selection; the selection is undone and
    // nothing else changes.
    if (k < 0) {
        undo();
        return;
    }
    // The space marks the entry as found, so it cannot match again and no longer counts as
    // remaining.
    PlacedWords[k] = QStringLiteral(" ");
    if (k < int(findWord1.size()))
        findWord1[k]->hide();
    for (const QPoint &c : search::cellsToMark(anchorCell, endCell))
        FlexGrid->setCellBackground(c.x(), c.y(), LetterGrid::foundColour());
    undo();

    if (search::remainingWords(PlacedWords) > 0) {
        Genie.Play(QStringLiteral("Congratulate"));
        processPendingEvents();
    } else {
        WordsFinish();
    }
}

void frmSearch::WordsFinish()
{
    Genie.MoveTo(fromCentre(centre, -75, -150));
    Genie.Play(QStringLiteral("Congratulate_2"));
    // The generator is reseeded here before the finish line is chosen.
    m_rng->reseed();
    const int n = randomBelow(*m_rng, 5) + 1;
    Genie.Speak(search::finishLine(n, ProgramState::instance().currentUser));
    Genie.Play(QStringLiteral("Restpose"));
    // Set before holding the question's request, so its completion or the timeout leads to
    // askPlayAgain.
    SearchPhase = 1;
    holdRequest(Genie.Speak(QStringLiteral("Would you like to play again?")));
    // No more drags while the game waits for the answer.
    FlexGrid->setEnabled(false);
    if (ProgramState::instance().introsFlag != 0 && !m_lastRequest.isNull()) {
        m_fallback->start(scaledMs(RevealFallbackMs));
        return; // the question follows when the Genie has asked it
    }
    askPlayAgain();
}

void frmSearch::askPlayAgain()
{
    // The wait ends here, so a late completion or timeout does not ask a second time.
    m_fallback->stop();
    m_lastRequest = AgentRequest();
    QPointer<frmSearch> self(this);
    const auto answer =
        msgBox(this, QStringLiteral("Play again"), QStringLiteral("Would you like to play again?"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Question);
    // The modal box lets the window close meanwhile; after that nothing more is done.
    if (!stillOpen(self))
        return;
    if (answer == QMessageBox::Yes)
        StartAgain();
    else
        close();
}

void frmSearch::StartAgain()
{
    SearchPhase = 0;
    FlexGrid->hide();
    // The grid keeps colours and highlight between games, so they are cleared before the new
    // board.
    FlexGrid->resetBackgrounds();
    FlexGrid->clearHighlight();
    Dragging = false;
    resetTables();
    if (!GetWords())
        return;
    SetWords();
    PlaceWords();
    FlexGrid->show();
    FlexGrid->setEnabled(true);
    // No introduction on replay, so the Genie is only moved out of sight.
    Genie.MoveTo(outOfSight());
}

void frmSearch::closing()
{
    // Stopped first, so the fallback cannot fire on a closing window.
    m_fallback->stop();
    AG->Unload(GenieName);
}

} // namespace wl
