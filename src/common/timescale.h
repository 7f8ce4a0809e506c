#pragma once

// WORDLARK_TIME_SCALE: a factor (default 1) applied to all character timing and to the
// program's own waits, so that tests can run a whole spelling test in seconds.
namespace wl
{

double timeScale();
// A duration in milliseconds scaled by the time scale, never below 0.
int scaledMs(double ms);
// For tests: override the factor (a value <= 0 restores the environment's).
void setTimeScaleForTesting(double factor);

} // namespace wl
