#pragma once

#include <QPointer>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace wl
{

class AgentCharacter;

// What the service knows of one request: shared between the character's queue and any
// character whose Wait refers to it. The program's handles hold an AgentRequestState,
// which points here; the queue holds this alone, so that holding it does not count as
// the program still holding the handle.
struct RequestProgress {
    quint64 id = 0;
    bool done = false;
    bool started = false;
    QPointer<AgentCharacter> owner;
    // Characters whose queue head is a Wait on this request; woken when it ends.
    std::vector<QPointer<AgentCharacter>> waiters;
};

struct AgentRequestState {
    std::shared_ptr<RequestProgress> progress;
};

} // namespace wl
