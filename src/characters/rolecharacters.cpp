#include "characters/rolecharacters.h"

#include "characters/agent.h"
#include "characters/frmoptions.h"
#include "common/transcript.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "ui/mainscreen.h"

#include <QTimer>

namespace wl
{

RoleCharacters::RoleCharacters(Agent &agent, QTimer &idleTimer, MainScreen &screen, QObject *parent)
    : QObject(parent), m_agent(agent), m_idleTimer(idleTimer), m_screen(screen)
{
    connect(&m_idleTimer, &QTimer::timeout, this, &RoleCharacters::Timer1_Timer);
    connect(&m_agent, &Agent::IdleStart, this, &RoleCharacters::onIdleStart);
    connect(&m_agent, &Agent::IdleComplete, this, &RoleCharacters::onIdleComplete);
}

CharacterRef RoleCharacters::load(const QString &name)
{
    // A role is played by one of the four characters and nothing else: a stored name is
    // outside input, and as a file name it could reach outside the characters folder.
    static const QStringList cast{QStringLiteral("Genie"), QStringLiteral("Robby"),
                                  QStringLiteral("Merlin"), QStringLiteral("Peedy")};
    if (!cast.contains(name, Qt::CaseInsensitive)) {
        transcript::request(m_agent.windowName(), name, QStringLiteral("Load"), QString(), true);
        return m_agent.Item(QString());
    }
    // Load, take the handle, switch off the context menu: each step on its own, so a name
    // that is already loaded (two roles, one character) still gives a working handle.
    m_agent.Load(name);
    CharacterRef ref = m_agent.Item(name);
    m_agent.Character(ref.Name()).SetAutoPopupMenu(false);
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
        m_agent.Unload(name);
    // The handles are stale now; hiding through them does nothing, as intended.
    for (CharacterRef *ref : {&startChar, &introChar, &askChar, &checkChar})
        ref->Hide();
}

void RoleCharacters::mnuchar_Click()
{
    UnloadChars();
    m_screen.ScreenClear();
    processPendingEvents();
    ProgramState::instance().helpTopic = 8;
    m_screen.screenWindow()->hide();
    auto *dialog =
        new frmOptions(m_screen.screenWindow()); // closing it shows the main window again
    dialog->show();
}

void RoleCharacters::mnusetprop_Click()
{
    UnloadChars();
    m_screen.ScreenClear();
    processPendingEvents();
    ProgramState::instance().helpTopic = 8;
    m_agent.showPropertySheet();
}

void RoleCharacters::onIdleStart(const QString &id)
{
    m_idleId = id;
    m_idleTimer.start();
}

void RoleCharacters::onIdleComplete(const QString &)
{
    m_idleTimer.stop();
}

void RoleCharacters::Timer1_Timer()
{
    ++m_idleTicks;
    if (m_idleTicks == 1000) {
        m_agent.Character(m_idleId).Play(QStringLiteral("idle3_1"));
        m_idleTicks = 0;
    }
}

} // namespace wl
