/*
 * Forwards the program's calls on a character handle to that character's request queue, writing
 * each request to the transcript first. The agent and the character are held as QPointer, so once
 * either object is destroyed the pointer reads null and the calls turn into no-ops. Each queued
 * operation, StopAll and SetBalloonStyle pass through note(), which both logs the request and
 * decides whether it may run. The read-only calls and SetAutoPopupMenu only check IsValid and
 * write nothing.
 */
#include "characters/characterref.h"

#include "characters/agent.h"
#include "characters/agentcharacter.h"
#include "common/transcript.h"

namespace wl
{

// When a character is given, its own id wins over the passed id. The passed id only serves a
// handle built without a character, where it still names the target in the transcript.
CharacterRef::CharacterRef(Agent *agent, const QString &id, AgentCharacter *character)
    : m_agent(agent), m_id(character ? character->id() : id), m_character(character)
{
}

bool CharacterRef::IsValid() const
{
    return m_agent && m_character && m_character->isLoaded();
}

namespace
{
// Writes the request to the transcript as the program makes it; false when it cannot run.
bool note(const QPointer<Agent> &agent, const QString &id, const QPointer<AgentCharacter> &c,
          const char *operation, const QString &argument = QString())
{
    // A request that cannot run is still written, marked failed by !ok, as long as there is an
    // agent or a non-empty id to name. A default-constructed handle writes nothing.
    const bool ok = agent && c && c->isLoaded();
    if (agent || !id.isEmpty())
        transcript::request(agent ? agent->windowName() : QString(), id,
                            QString::fromLatin1(operation), argument, !ok);
    return ok;
}
} // namespace

AgentRequest CharacterRef::Show()
{
    if (!note(m_agent, m_id, m_character, "Show"))
        return {};
    // The returned AgentRequest is what a caller can later pass to Wait.
    return m_character->enqueue(AgentCharacter::Op::Show);
}

AgentRequest CharacterRef::Hide()
{
    if (!note(m_agent, m_id, m_character, "Hide"))
        return {};
    return m_character->enqueue(AgentCharacter::Op::Hide);
}

AgentRequest CharacterRef::MoveTo(int x, int y)
{
    if (!note(m_agent, m_id, m_character, "MoveTo", QStringLiteral("%1,%2").arg(x).arg(y)))
        return {};
    return m_character->enqueue(AgentCharacter::Op::MoveTo, QString(), QPoint(x, y));
}

AgentRequest CharacterRef::Speak(const QString &text)
{
    if (!note(m_agent, m_id, m_character, "Speak", text))
        return {};
    return m_character->enqueue(AgentCharacter::Op::Speak, text);
}

AgentRequest CharacterRef::Play(const QString &animation)
{
    if (!note(m_agent, m_id, m_character, "Play", animation))
        return {};
    return m_character->enqueue(AgentCharacter::Op::Play, animation);
}

AgentRequest CharacterRef::Wait(const AgentRequest &request)
{
    if (!note(m_agent, m_id, m_character, "Wait"))
        return {};
    // The awaited request goes in the fourth slot, with an empty text and point before it.
    return m_character->enqueue(AgentCharacter::Op::Wait, QString(), QPoint(), request);
}

void CharacterRef::StopAll()
{
    if (note(m_agent, m_id, m_character, "StopAll"))
        m_character->stopAll();
}

bool CharacterRef::Visible() const
{
    return IsValid() && m_character->visible();
}

bool CharacterRef::BalloonVisible() const
{
    return IsValid() && m_character->balloonVisible();
}

void CharacterRef::SetBalloonStyle(int style)
{
    if (note(m_agent, m_id, m_character, "BalloonStyle", QString::number(style)))
        m_character->setBalloonStyle(style);
}

void CharacterRef::SetAutoPopupMenu(bool on)
{
    // Unlike the other setters, this change is not written to the transcript.
    if (IsValid())
        m_character->setAutoPopupMenu(on);
}

QString CharacterRef::Name() const
{
    return IsValid() ? m_character->id() : QString();
}

} // namespace wl
