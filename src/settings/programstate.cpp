/*
 * Provides the single ProgramState instance, created on its first use.
 */
#include "settings/programstate.h"

namespace wl
{

ProgramState &ProgramState::instance()
{
    static ProgramState state;
    return state;
}

} // namespace wl
