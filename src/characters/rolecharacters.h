#pragma once

#include "characters/agentrequest.h"
#include "characters/characterref.h"

#include <QObject>
#include <QString>

class QTimer;

namespace wl
{

class Agent;
class MainScreen;

// The four role characters on the main window's character service, and the idle animation.
class RoleCharacters : public QObject
{
    Q_OBJECT
public:
    // The characters come from `agent`; `idleTimer` (Timer1) counts the idle ticks.
    RoleCharacters(Agent &agent, QTimer &idleTimer, MainScreen &screen, QObject *parent);

    void LoadStartChar();
    void LoadIntroChar();
    void LoadAskChar();
    void LoadCheckChar();
    void UnloadChars();

    void mnuchar_Click();    // Tools > Choose characters
    void mnusetprop_Click(); // Tools > Set agent properties

    // One tick of Timer1; public so that tests can drive the idle arithmetic.
    void Timer1_Timer();
    void onIdleStart(const QString &id);
    void onIdleComplete(const QString &id);
    int idleTicks() const { return m_idleTicks; }

    // Role handles; stale (every call does nothing) after UnloadChars.
    CharacterRef startChar;
    CharacterRef introChar;
    CharacterRef askChar;
    CharacterRef checkChar;
    // The last character request, which a later Wait of another character refers to.
    AgentRequest lastRequest;

private:
    CharacterRef load(const QString &name);

    Agent &m_agent;
    QTimer &m_idleTimer;
    MainScreen &m_screen;
    QString m_idleId;
    qint16 m_idleTicks = 0;
};

} // namespace wl
