/*
 * Routes the four sayings-list menu commands through one editing path. Each command picks its
 * list's file path, and editInTextEditor unloads the role characters, clears the screen, lets
 * queued events run, sets help topic 1, and then opens each given file in the editor.
 */
#include "characters/sayingscommands.h"

#include "characters/rolecharacters.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "ui/editorlaunch.h"
#include "ui/mainscreen.h"

namespace wl
{

SayingsCommands::SayingsCommands(MainScreen &screen, RoleCharacters &roles, QObject *parent)
    : QObject(parent), m_screen(screen), m_roles(roles)
{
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
    editInTextEditor(m_screen, m_roles, {sayingsPath(which)});
}

void editInTextEditor(MainScreen &screen, RoleCharacters &roles, const QStringList &paths)
{
    roles.UnloadChars();
    screen.ScreenClear();
    // Queued events are processed here, after unloading and clearing and before any editor is
    // opened.
    processPendingEvents();
    ProgramState::instance().helpTopic = 1;
    for (const QString &path : paths)
        openInEditor(path);
}

} // namespace wl
