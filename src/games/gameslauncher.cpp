#include "games/gameslauncher.h"

#include "app/frmmain.h"
#include "app/msgbox.h"
#include "characters/rolecharacters.h"
#include "common/waits.h"
#include "games/scramble/frmscramble.h"
#include "games/search/frmsearch.h"
#include "settings/programstate.h"
#include "words/newweek.h"
#include "words/openwords.h"

#include <QAction>
#include <QFrame>
#include <QPushButton>

namespace wl
{

GamesLauncher::GamesLauncher(frmMain *w) : QObject(w), w(w)
{
    connect(w->mnusearch, &QAction::triggered, this, &GamesLauncher::mnusearch_Click);
    connect(w->mnuscramble, &QAction::triggered, this, &GamesLauncher::mnuscramble_Click);
    for (int i = 0; i < 2; ++i)
        if (w->cmdgame[i])
            connect(w->cmdgame[i], &QPushButton::clicked, this, [this, i] { cmdgame_Click(i); });
}

bool GamesLauncher::prepare()
{
    if (w->roles)
        w->roles->UnloadChars();
    w->ScreenClear();
    processPendingEvents();
    OpenWords(w);
    if (ProgramState::instance().savedWordCount > 0)
        return true;
    msgBox(w, QStringLiteral("No Words"),
           QStringLiteral("There are no words saved to this computer, please enter them first."));
    if (w->newWeek)
        w->newWeek->CMDNEW_Click();
    return false;
}

void GamesLauncher::mnusearch_Click()
{
    if (!prepare())
        return;
    w->hide();
    (new frmSearch(w))->show();
}

void GamesLauncher::mnuscramble_Click()
{
    if (!prepare())
        return;
    w->hide();
    (new frmScramble(w))->show();
}

void GamesLauncher::cmdgame_Click(int index)
{
    ProgramState::instance().helpTopic = 7;
    for (int i = 0; i < 2; ++i) {
        if (w->cmdgame[i])
            w->cmdgame[i]->hide();
        if (w->Shape1[i])
            w->Shape1[i]->hide();
    }
    if (index == 1)
        mnuscramble_Click();
    else
        mnusearch_Click();
}

} // namespace wl
