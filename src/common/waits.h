#pragma once

#include <functional>

// Waiting on the one user-interface thread.
namespace wl
{

// Seconds since midnight, fractional. Injectable so tests can put the clock near midnight.
double timeOfDay();
void setTimeOfDayForTesting(std::function<double()> clock); // empty: the real clock again

// Waits the given seconds (scaled by WORDLARK_TIME_SCALE) while pending events keep running,
// without spinning the processor. The start instant is one program-wide value: a wait begun
// inside another replaces it. A wait that would cross midnight ends once the clock reads more
// than 86395 s or exactly 0.
void WaitSeconds(double seconds);

// Lets pending events run once (user input included).
void processPendingEvents();

// Runs a local event loop that excludes user input until done() is true or maxMs (real
// milliseconds, not scaled) have passed. Characters keep animating and speaking meanwhile.
// Returns done(). With userInput true the user's clicks, keys and the window manager's close
// requests are handled meanwhile as well.
bool waitUntil(const std::function<bool()> &done, int maxMs, bool userInput = false);

} // namespace wl
