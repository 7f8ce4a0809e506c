/*
 * Launches the word search and word scramble games from the menu or from the games screen's
 * buttons. Both routes pass through prepare, which unloads the characters, clears the screen and
 * reads the word bank. Only after that does the launcher hide the main window and show a new game
 * window parented to it. A failed read shows a warning. An empty word bank tells the child and
 * emits wordsWanted instead.
 */
#include "games/gameslauncher.h"

#include "characters/rolecharacters.h"
#include "common/waits.h"
#include "games/scramble/frmscramble.h"
#include "games/search/frmsearch.h"
#include "settings/programstate.h"
#include "settings/session.h"
#include "ui/mainscreen.h"
#include "ui/msgbox.h"
#include "words/openwords.h"

#include <QFrame>
#include <QPushButton>

namespace wl
{

GamesLauncher::GamesLauncher(MainScreen &screen, RoleCharacters &roles, Session &session,
                             QObject *parent)
    : QObject(parent), m_screen(screen), m_roles(roles), m_session(session)
{
    // Only buttons 0 and 1 are connected, each passing its own index.
    for (int i = 0; i < 2; ++i)
        connect(m_screen.cmdgame(i), &QPushButton::clicked, this, [this, i] { cmdgame_Click(i); });
}

bool GamesLauncher::prepare()
{
    m_roles.UnloadChars();
    m_screen.ScreenClear();
    // Lets the cleared screen repaint before the words are read.
    processPendingEvents();
    if (QString problem; !OpenWords(m_session, &problem)) {
        msgBox(m_screen.screenWindow(), QStringLiteral("Words cannot be read"), problem,
               QMessageBox::Ok, QMessageBox::Warning);
        return false;
    }
    if (m_session.savedWordCount > 0)
        return true;
    msgBox(m_screen.screenWindow(), QStringLiteral("No Words"),
           QStringLiteral("There are no words saved to this computer, please enter them first."));
    // The signal is emitted only when the read succeeded but found no saved words; a read failure
    // returns without it.
    emit wordsWanted();
    return false;
}

void GamesLauncher::mnusearch_Click()
{
    if (!prepare())
        return;
    m_screen.screenWindow()->hide();
    (new frmSearch(m_screen.screenWindow()))->show();
}

void GamesLauncher::mnuscramble_Click()
{
    if (!prepare())
        return;
    m_screen.screenWindow()->hide();
    (new frmScramble(m_screen.screenWindow()))->show();
}

void GamesLauncher::cmdgame_Click(int index)
{
    // Topic 7 is the same value the game windows give their F1 key.
    ProgramState::instance().helpTopic = 7;
    // Three buttons and shapes are hidden, although only two buttons are connected to this
    // handler.
    for (int i = 0; i < 3; ++i) { // the missed-words button goes with the games
        m_screen.cmdgame(i)->hide();
        m_screen.Shape1(i)->hide();
    }
    // Any index other than 1 opens the word search.
    if (index == 1)
        mnuscramble_Click();
    else
        mnusearch_Click();
}

} // namespace wl
