#pragma once

#include "characters/agentrequest.h"

#include <QPoint>
#include <QPointer>
#include <QString>

namespace wl
{

class Agent;
class AgentCharacter;

// A handle to a loaded character, as the program holds it. After the character is unloaded
// the handle is stale: every call does nothing (requests return a null AgentRequest and are
// written to the transcript as failed), reads give false or empty.
class CharacterRef
{
public:
    CharacterRef() = default;
    CharacterRef(Agent *agent, const QString &id, AgentCharacter *character);

    bool IsValid() const;

    AgentRequest Show();
    AgentRequest Hide();
    AgentRequest MoveTo(int x, int y); // screen pixels of the top-left corner
    AgentRequest MoveTo(QPoint topLeft) { return MoveTo(topLeft.x(), topLeft.y()); }
    AgentRequest Speak(const QString &text);
    AgentRequest Play(const QString &animation);
    // Holds this character's later requests until `request` has ended.
    AgentRequest Wait(const AgentRequest &request);
    void StopAll();

    bool Visible() const;
    bool BalloonVisible() const;
    void SetBalloonStyle(int style); // 0: no balloon, 1: speech shown in the balloon
    void SetAutoPopupMenu(bool on);
    QString Name() const;

private:
    QPointer<Agent> m_agent;
    QString m_id;
    QPointer<AgentCharacter> m_character;
};

} // namespace wl
