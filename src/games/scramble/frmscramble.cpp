/*
 * The word scramble window. It builds a frame with ten letter tiles and two buttons, and on first
 * activation reads the child's words, draws one and shows its scrambled letters on the tiles.
 * Dragging or the arrow keys change letterSlot, which gives each visible button its slot;
 * layOutLetters places the buttons and the Tab order by it. "Enter Word" reads the letters in slot
 * order and has the Genie say whether they are right, and a right answer starts a new puzzle.
 * Waits run local event loops, so each step after one checks through a QPointer that the window is
 * still open.
 */
#include "games/scramble/frmscramble.h"

#include "characters/agent.h"
#include "common/appinfo.h"
#include "common/timescale.h"
#include "common/waits.h"
#include "games/gamerandom.h"
#include "games/gamewindow.h"
#include "games/scramble/letterbutton.h"
#include "games/scramble/scramblerules.h"
#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "ui/enterclicks.h"
#include "ui/focusring.h"
#include "ui/msgbox.h"
#include "words/wordbank.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace wl
{

namespace
{
// Places and sizes in pixels (15 twips to the pixel).
constexpr int WindowWidth = 674;  // 10110 twips
// Slot n's left edge is at 8 + 64 x n. Tiles 65 wide therefore overlap their neighbour by one
// pixel, and slot 9 ends at 649, inside the 657-wide frame.
constexpr int WindowHeight = 161; // 2415 twips
constexpr int SlotLeft = 8;       // 120 twips
constexpr int SlotStep = 64;      // 960 twips
constexpr int TileTop = 24;       // 360 twips
constexpr int TileSize = 65;      // 975 twips
// The longest the game waits for the Genie to finish a speech (real time, before scaling).
constexpr double CharacterWaitMs = 120000;

const QString GenieName = QStringLiteral("Genie");

QString buttonStyle(const QColor &colour)
{
    // One darker shade of the colour serves for both the border and the pressed background.
    return QStringLiteral("QPushButton { background: %1; color: white; border: 2px solid %2;"
                          " border-radius: 12px; padding: 2px 10px; }"
                          "QPushButton:pressed { background: %2; }")
        .arg(colour.name(), colour.darker(130).name());
}
} // namespace

frmScramble::frmScramble(QWidget *mainWindow)
    : GameWindowBase(mainWindow, QStringLiteral("Scramble")), m_rng(std::make_unique<GameRandom>())
{
    setObjectName(QStringLiteral("frmScramble"));
    setAccessibleName(tr("Word scramble"));
    // The window is deleted once closed, which is why the waits and message boxes check a QPointer
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(WindowWidth, WindowHeight);
    setWindowTitle(QStringLiteral("Wordlark, V") + versionText() +
                   QStringLiteral(" word scramble"));
    if (mainWindow)
        setWindowIcon(mainWindow->windowIcon());
    games::addHelpKey(this);

    Frame1 = new QGroupBox(QStringLiteral("Word Scramble"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(tr("Letters to put in order"));
    Frame1->setGeometry(8, 8, 657, 97);
    Frame1->setFont(games::gameFont(14));
    Frame1->setStyleSheet(QStringLiteral(
        "QGroupBox { background: rgba(255, 255, 255, 150); border: 3px solid rgb(70, 110, 170);"
        " border-radius: 12px; margin-top: 9px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 14px; padding: 0 6px;"
        " color: rgb(30, 50, 120); background: rgb(200, 236, 255); border-radius: 6px; }"));

    // All ten tiles start hidden; SetRandom shows as many as the word has letters.
    for (int i = 0; i < 10; ++i) {
        auto *b = new LetterButton(i, Frame1);
        b->setObjectName(QStringLiteral("cmdlet(%1)").arg(i));
        b->setAccessibleName(tr("Letter tile %1: drag it onto another letter").arg(i + 1));
        b->hide();
        connect(b, &LetterButton::dragStarted, this, &frmScramble::cmdlet_MouseDown);
        connect(b, &LetterButton::stepAsked, this, &frmScramble::stepLetter);
        // While a tile is dragged, the tile under the pointer, other than the dragged one, is lit.
        // The positions are in Frame1's coordinates, the tiles' parent.
        connect(b, &LetterButton::dragMoved, this, [this](int index, QPoint pos) {
            const int over = letterAt(pos, index);
            for (LetterButton *t : cmdlet)
                t->setDropTarget(t->index() == over);
        });
        connect(b, &LetterButton::dragDropped, this, [this](int index, QPoint pos) {
            for (LetterButton *t : cmdlet)
                t->setDropTarget(false);
            // With no exception, a tile let go over its own slot finds itself as the target.
            const int target = letterAt(pos, -1);
            if (target >= 0)
                cmdlet_DragDrop(target, index);
            // Cleared so the arrow keys work again, and the layout puts every tile back in its
            // slot.
            draggedLetter = -1;
            layOutLetters();
        });
        cmdlet[i] = b;
    }

    cmdSubmit = new QPushButton(QStringLiteral("Enter Word"), this);
    cmdSubmit->setObjectName(QStringLiteral("cmdSubmit"));
    cmdSubmit->setAccessibleName(tr("Enter Word: check my word"));
    cmdSubmit->setGeometry(232, 120, 201, 33);
    cmdSubmit->setFont(games::gameFont(18));
    cmdSubmit->setStyleSheet(buttonStyle(QColor(38, 176, 80)));
    connect(cmdSubmit, &QPushButton::clicked, this, &frmScramble::cmdSubmit_Click);

    Command1 = new QPushButton(QStringLiteral("Exit Game"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAccessibleName(tr("Exit Game"));
    Command1->setGeometry(560, 120, 105, 33);
    Command1->setFont(games::gameFont(15));
    Command1->setStyleSheet(buttonStyle(QColor(255, 140, 60)));
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    keys::enterClicksInside(this);
    auto *ring = new FocusRing(this); // the buttons' own look shows no focus
    ring->watch(cmdSubmit);
    ring->watch(Command1);
    AG = new Agent(this);
    // Called last, so the complete layout at this size is the design that scaling starts from.
    finishDesign(AG);
}

frmScramble::~frmScramble() = default;

void frmScramble::setRandomSourceForTesting(std::unique_ptr<RandomSource> source)
{
    m_rng = std::move(source);
}

void frmScramble::activateStep()
{
    if (!beginActivation())
        return;
    clearPuzzle();
    // On false the child has been told and the window is closing, so nothing else is set up.
    if (!GetWords())
        return;
    SetRandom();
    QPointer<frmScramble> self(this);
    // Lets the window show before the Genie appears; the window may close meanwhile, hence the
    // check. The introduction plays only when introsFlag is 1.
    processPendingEvents();
    if (stillOpen(self) && ProgramState::instance().introsFlag == 1)
        ShowChar();
}

void frmScramble::clearPuzzle()
{
    scramble.clear();
    currentWord.clear();
    gameWords.clear();
    shuffledWords.clear();
}

void frmScramble::refuse(const QString &text)
{
    QPointer<frmScramble> self(this);
    msgBox(this, QStringLiteral("No words"), text);
    // The message box runs its own event loop, during which the window may have been deleted.
    if (self)
        close();
}

bool frmScramble::GetWords()
{
    gameWords = wordbank::readEntries(wordbank::wordsPath(ProgramState::instance().currentUser));
    if (gameWords.isEmpty()) {
        refuse(QStringLiteral("There are no words saved in the computer memory"));
        return false;
    }
    shuffledWords = scramble::shuffleWords(gameWords, *m_rng);
    currentWord = scramble::drawWord(shuffledWords, previousWord, *m_rng);
    // An empty draw means no word suits a puzzle. Clearing the lists as well leaves currentWord
    // empty, so "Enter Word" does nothing.
    if (currentWord.isEmpty()) {
        gameWords.clear();
        refuse(QStringLiteral("None of your words can be scrambled. A scramble word needs two "
                              "different letters or more and fewer than 10 letters."));
        return false;
    }
    return true;
}

void frmScramble::SetRandom()
{
    // Remembered before scrambling, so the next draw is given this word as the one before.
    previousWord = currentWord;
    scramble = scramble::scrambleWord(currentWord, *m_rng);
    letterSlot.clear();
    // Example: for "cat", buttons 0 to 2 get the scrambled letters and letterSlot becomes [0, 1,
    // 2]; buttons 3 to 9 are hidden and have no slot.
    for (int i = 0; i < int(cmdlet.size()); ++i) {
        const bool used = i < scramble.size();
        cmdlet[i]->setText(used ? QString(scramble.at(i)) : QString());
        cmdlet[i]->setAccessibleName(
            used ? tr("Letter %1: drag it onto another letter").arg(scramble.at(i))
                 : tr("Letter tile"));
        cmdlet[i]->setVisible(used);
        if (used)
            letterSlot.append(i);
    }
    layOutLetters();
    // A new puzzle starts at its first letter, ready for the arrows.
    if (!letterSlot.isEmpty())
        cmdlet[0]->setFocus(Qt::OtherFocusReason);
}

void frmScramble::layOutLetters()
{
    for (int i = 0; i < int(cmdlet.size()); ++i) {
        // Buttons without a slot stand at the slot of their own index.
        const int slot = i < letterSlot.size() ? letterSlot.at(i) : i;
        scaler().place(cmdlet[i], QRect(SlotLeft + SlotStep * slot, TileTop, TileSize, TileSize));
    }
    // Tab goes along the tiles as they stand now, then to the buttons below.
    QList<QWidget *> chain;
    // The chain runs in slot order. Example: with letterSlot [2, 0, 1], Tab goes button 1, button
    // 2, button 0, then Enter Word and Exit Game.
    for (int s = 0; s < letterSlot.size(); ++s)
        for (int i = 0; i < letterSlot.size(); ++i)
            if (letterSlot.at(i) == s)
                chain << cmdlet[i];
    chain << cmdSubmit << Command1;
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void frmScramble::stepLetter(int index, int step)
{
    // Ignored while a mouse drag is under way, and for a button without a slot.
    if (index < 0 || index >= letterSlot.size() || draggedLetter >= 0)
        return;
    // A slot past either end matches no letter, so nothing moves. Otherwise the neighbour in that
    // slot becomes the drop target; with no letters between them, the two change places.
    const int wanted = letterSlot.at(index) + step;
    for (int i = 0; i < letterSlot.size(); ++i)
        if (letterSlot.at(i) == wanted)
            cmdlet_DragDrop(i, index);
}

int frmScramble::letterAt(QPoint framePos, int except) const
{
    for (int i = 0; i < letterSlot.size(); ++i) {
        if (i == except)
            continue;
        // The hit box is one SlotStep wide, so neighbouring boxes meet without overlapping: slot n
        // covers x from 8 + 64n to 71 + 64n in design pixels. It is converted to Frame1's pixels
        // at the present scale.
        const QRect place = scaler().toPixels(
            QRect(SlotLeft + SlotStep * letterSlot.at(i), TileTop, SlotStep, TileSize), Frame1);
        if (place.contains(framePos))
            return i;
    }
    return -1;
}

void frmScramble::cmdlet_MouseDown(int index)
{
    draggedLetter = index;
}

void frmScramble::cmdlet_DragDrop(int target, int source)
{
    scramble::moveLetter(letterSlot, source, target);
    layOutLetters();
}

QString frmScramble::answer() const
{
    QStringList captions;
    // Captions are taken in button order; answerFromSlots puts them in slot order.
    for (int i = 0; i < letterSlot.size(); ++i)
        captions.append(cmdlet[i]->text());
    return scramble::answerFromSlots(captions, letterSlot);
}

void frmScramble::GetAgent()
{
    AG->Load(GenieName);
    Genie = AG->Item(GenieName);
}

void frmScramble::DismisAgent()
{
    Genie.Hide();
    AG->Unload(GenieName);
}

QPoint frmScramble::GetCenter2() const
{
    return placedCentre();
}

bool frmScramble::waitFor(const std::function<bool()> &done)
{
    QPointer<frmScramble> self(this);
    QElapsedTimer clock;
    clock.start();
    // At least two seconds, however short the time scaling makes the Genie wait.
    const qint64 limit = std::max(2000, scaledMs(CharacterWaitMs));
    while (stillOpen(self) && !done() && clock.elapsed() < limit) {
        // Each turn runs events for 20 ms, so the Genie and the window go on working while the
        // loop stays bounded by `limit`.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return stillOpen(self);
}

void frmScramble::ShowChar()
{
    QPointer<frmScramble> self(this);
    GetAgent();
    const QPoint c = GetCenter2();
    // The Genie stands 75 design pixels left of and 150 above the centre, farther away as the
    // content grows.
    Genie.MoveTo(fromCentre(c, -75, -150));
    Genie.Show();
    for (const QString &line : scramble::introductionLines())
        Genie.Speak(line);
    // The hide is queued after the speeches. After two seconds the wait goes on until that request
    // is done and the Genie is out of sight.
    const AgentRequest hidden = Genie.Hide();
    WaitSeconds(2);
    if (!stillOpen(self))
        return;
    // On a closed window nothing more is done, since closing() has already unloaded the Genie.
    if (!waitFor([&] { return hidden.isDone() && !Genie.Visible(); }))
        return;
    DismisAgent();
}

void frmScramble::cmdSubmit_Click()
{
    // A second press while the Genie is still judging the first answer is let go.
    if (m_judging || currentWord.isEmpty())
        return;
    m_judging = true;
    QPointer<frmScramble> self(this);
    const QString given = answer();
    GetAgent();
    const QPoint c = GetCenter2();
    Genie.MoveTo(fromCentre(c, -75, -150));
    Genie.Show();
    // k chooses which right or wrong answer line the Genie says.
    const int k = randomBelow(*m_rng, 5) + 1;
    const QString name = ProgramState::instance().currentUser;
    if (scramble::isRightAnswer(given, currentWord)) {
        Genie.Speak(scramble::rightAnswerLine(k, name));
        Genie.Speak(QString::fromLatin1(scramble::NextPuzzleLine));
        const AgentRequest hidden = Genie.Hide();
        // On a right answer the game first waits for the Genie to finish and hide, then two more
        // seconds, then lays out a new puzzle.
        processPendingEvents();
        if (!stillOpen(self) || !waitFor([&] { return hidden.isDone() && !Genie.Visible(); }))
            return;
        WaitSeconds(2);
        if (!stillOpen(self))
            return;
        DismisAgent();
        // Cleared before the new puzzle, so that puzzle can be judged; StartOverAgain may still
        // close the window through refuse.
        m_judging = false;
        StartOverAgain();
    } else {
        Genie.Speak(scramble::wrongAnswerLine(k, name));
        const AgentRequest hidden = Genie.Hide();
        WaitSeconds(2);
        if (!stillOpen(self) || !waitFor([&] { return hidden.isDone() && !Genie.Visible(); }))
            return;
        DismisAgent();
        m_judging = false;
    }
}

void frmScramble::StartOverAgain()
{
    // Every tile is emptied and hidden first, so a failed GetWords leaves an empty frame behind
    // its message.
    for (int i = 0; i < int(cmdlet.size()); ++i) {
        cmdlet[i]->setText(QString());
        cmdlet[i]->hide();
    }
    letterSlot.clear();
    layOutLetters();
    clearPuzzle();
    if (!GetWords())
        return;
    SetRandom();
}

void frmScramble::closing()
{
    // The Genie is let go when the window closes, including during a wait.
    AG->Unload(GenieName);
}

} // namespace wl
