#include "characters/rolecharacters.h"

#include "app/frmmain.h"
#include "characters/agent.h"
#include "characters/frmoptions.h"
#include "common/waits.h"
#include "settings/programstate.h"

#include <QTimer>

namespace wl
{

RoleCharacters::RoleCharacters(frmMain *w) : QObject(w), w(w)
{
    connect(w->Timer1, &QTimer::timeout, this, &RoleCharacters::Timer1_Timer);
    connect(w->agent, &Agent::IdleStart, this, &RoleCharacters::onIdleStart);
    connect(w->agent, &Agent::IdleComplete, this, &RoleCharacters::onIdleComplete);
}

CharacterRef RoleCharacters::load(const QString &name)
{
    // Load, take the handle, switch off the context menu: each step on its own, so a name
    // that is already loaded (two roles, one character) still gives a working handle.
    w->agent->Load(name);
    CharacterRef ref = w->agent->Item(name);
    w->agent->Character(ref.Name()).setAutoPopupMenu(false);
    return ref;
}

void RoleCharacters::LoadStartChar()
{
    startChar = load(ProgramState::instance().roles.start);
}

void RoleCharacters::LoadIntroChar()
{
    introChar = load(ProgramState::instance().roles.intro);
}

void RoleCharacters::LoadAskChar()
{
    askChar = load(ProgramState::instance().roles.ask);
}

void RoleCharacters::LoadCheckChar()
{
    checkChar = load(ProgramState::instance().roles.check);
}

void RoleCharacters::UnloadChars()
{
    const RoleNames &r = ProgramState::instance().roles;
    for (const QString &name : {r.start, r.intro, r.ask, r.check})
        w->agent->Unload(name);
    // The handles are stale now; hiding through them does nothing, as intended.
    for (CharacterRef *ref : {&startChar, &introChar, &askChar, &checkChar})
        ref->Hide();
}

void RoleCharacters::mnuchar_Click()
{
    UnloadChars();
    w->ScreenClear();
    processPendingEvents();
    ProgramState::instance().helpTopic = 8;
    w->hide();
    auto *dialog = new frmOptions(w); // closing it shows the main window again
    dialog->show();
}

void RoleCharacters::mnusetprop_Click()
{
    UnloadChars();
    w->ScreenClear();
    processPendingEvents();
    ProgramState::instance().helpTopic = 8;
    w->agent->showPropertySheet();
}

void RoleCharacters::onIdleStart(const QString &id)
{
    m_idleId = id;
    w->Timer1->start();
}

void RoleCharacters::onIdleComplete(const QString &)
{
    w->Timer1->stop();
}

void RoleCharacters::Timer1_Timer()
{
    ++m_idleTicks;
    if (m_idleTicks == 1000) {
        w->agent->Character(m_idleId).Play(QStringLiteral("idle3_1"));
        m_idleTicks = 0;
    }
}

} // namespace wl
