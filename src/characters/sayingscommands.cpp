#include "characters/sayingscommands.h"

#include "app/frmmain.h"
#include "characters/rolecharacters.h"
#include "common/waits.h"
#include "settings/programstate.h"

#include <QAction>

namespace wl
{

SayingsCommands::SayingsCommands(frmMain *w) : QObject(w), w(w)
{
    connect(w->mnurob, &QAction::triggered, this, &SayingsCommands::mnurob_Click);
    connect(w->mnuintro, &QAction::triggered, this, &SayingsCommands::mnuintro_Click);
    connect(w->mnucor, &QAction::triggered, this, &SayingsCommands::mnucor_Click);
    connect(w->mnuincor, &QAction::triggered, this, &SayingsCommands::mnuincor_Click);
}

void SayingsCommands::mnurob_Click()
{
    edit(SayingsList::Jokes);
}

void SayingsCommands::mnuintro_Click()
{
    edit(SayingsList::Introductions);
}

void SayingsCommands::mnucor_Click()
{
    edit(SayingsList::Correct);
}

void SayingsCommands::mnuincor_Click()
{
    edit(SayingsList::Wrong);
}

void SayingsCommands::edit(SayingsList which)
{
    editInTextEditor(w, {sayingsPath(which)});
}

void editInTextEditor(frmMain *w, const QStringList &paths)
{
    if (w->roles)
        w->roles->UnloadChars();
    w->ScreenClear();
    processPendingEvents();
    ProgramState::instance().helpTopic = 1;
    if (!paths.isEmpty())
        w->openInEditor(paths);
}

namespace
{
void pickOnceInto(frmMain *w, SayingsList which)
{
    if (const std::optional<QString> picked = pickOnce(sayingsPath(which), programRandom()))
        w->quotetxt = *picked;
}
} // namespace

void PickQuote(frmMain *w)
{
    pickOnceInto(w, SayingsList::Jokes);
}

void PickIntro(frmMain *w)
{
    pickOnceInto(w, SayingsList::Introductions);
}

void PickCorrect(frmMain *w)
{
    pickOnceInto(w, SayingsList::Correct);
}

void PickWrong(frmMain *w)
{
    pickOnceInto(w, SayingsList::Wrong);
}

void pickWhileEmpty(frmMain *w, SayingsList which, RandomSource &rng)
{
    if (w->quotetxt.isEmpty())
        w->quotetxt = pickSaying(which, rng);
}

} // namespace wl
