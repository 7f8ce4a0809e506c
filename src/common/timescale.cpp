/*
 * Scales durations by a factor read once from the environment, unless a positive test override is
 * set.
 */
#include "common/timescale.h"

#include <QString>
#include <QtGlobal>
#include <cmath>

namespace wl
{

namespace
{
double g_override = 0.0;

double fromEnvironment()
{
    bool ok = false;
    const double v = qEnvironmentVariable("WORDLARK_TIME_SCALE").toDouble(&ok);
    // An unparsable, zero, negative, infinite or NaN value falls back to 1.
    return (ok && v > 0.0 && std::isfinite(v)) ? v : 1.0;
}
} // namespace

double timeScale()
{
    static const double env = fromEnvironment();
    return g_override > 0.0 ? g_override : env;
}

int scaledMs(double ms)
{
    const double v = ms * timeScale();
    // The negated test also sends NaN to 0.
    if (!(v > 0.0))
        return 0;
    // For example, 1500 ms at scale 0.01 gives 15, and anything above 2e9 is capped so the int
    // cannot overflow.
    return v > 2.0e9 ? 2000000000 : int(std::lround(v));
}

void setTimeScaleForTesting(double factor)
{
    g_override = factor;
}

} // namespace wl
