#include "common/waits.h"

#include "common/timescale.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTime>
#include <QTimer>
#include <algorithm>

namespace wl
{

namespace
{
std::function<double()> g_clock;
double g_waitStart = 0.0; // shared by every WaitSeconds, as nested waits expect

// One pass of the loop: runs what is pending, then sleeps in the event loop until an event
// arrives or at most sliceMs have passed.
void runEventsFor(int sliceMs, QEventLoop::ProcessEventsFlags flags)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(std::max(0, sliceMs));
    loop.exec(flags);
}
} // namespace

double timeOfDay()
{
    if (g_clock)
        return g_clock();
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void setTimeOfDayForTesting(std::function<double()> clock)
{
    g_clock = std::move(clock);
}

void WaitSeconds(double seconds)
{
    const double length = seconds * timeScale();
    g_waitStart = timeOfDay();
    for (;;) {
        const double now = timeOfDay();
        if (!(now < g_waitStart + length))
            break;
        if (now > 86395.0 || now == 0.0)
            break;
        const int remainingMs = int((g_waitStart + length - now) * 1000.0) + 1;
        runEventsFor(std::min(remainingMs, 50), QEventLoop::AllEvents);
    }
}

void processPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool waitUntil(const std::function<bool()> &done, int maxMs, bool userInput)
{
    QDeadlineTimer deadline(std::max(0, maxMs));
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        const int left = int(std::min<qint64>(deadline.remainingTime(), 20));
        runEventsFor(left, userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

} // namespace wl
