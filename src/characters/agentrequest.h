#pragma once

#include <QMetaType>
#include <memory>

namespace wl
{

struct AgentRequestState;

// The handle of a queued character request. Copyable; a default-constructed one is null.
// The service keeps only a weak reference: once the program drops every copy, the request
// still runs but raises no RequestComplete.
class AgentRequest
{
public:
    AgentRequest() = default;
    explicit AgentRequest(std::shared_ptr<AgentRequestState> state) : m_state(std::move(state)) {}

    bool isNull() const { return !m_state; }
    bool isDone() const; // finished, stopped or never queued (null)
    quint64 id() const;  // 0 for a null handle
    friend bool operator==(const AgentRequest &a, const AgentRequest &b)
    {
        return a.m_state == b.m_state;
    }

    const std::shared_ptr<AgentRequestState> &state() const { return m_state; }

private:
    std::shared_ptr<AgentRequestState> m_state;
};

} // namespace wl

Q_DECLARE_METATYPE(wl::AgentRequest)
