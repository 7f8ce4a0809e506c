/*
 * Reads a handle's state from its shared progress: a null handle counts as done, with id 0.
 */
#include "characters/agentrequest.h"

#include "characters/agentrequeststate.h"

namespace wl
{

bool AgentRequest::isDone() const
{
    return !m_state || !m_state->progress || m_state->progress->done;
}

quint64 AgentRequest::id() const
{
    return (m_state && m_state->progress) ? m_state->progress->id : 0;
}

} // namespace wl
