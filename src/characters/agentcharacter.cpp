/*
 * Runs one character's request queue on the user-interface thread. enqueue adds a Job and, when
 * the character is free, pump moves the head into m_current and start begins it; a job that start
 * reports as over at once is finished and the next one taken in the same loop. Lasting jobs are
 * driven by the frame timer, whose frame call advances time, repaints and, at the end, calls
 * finish and then pump. finish marks the shared RequestProgress done, queues wake on waiting
 * characters and posts RequestComplete from the event loop. An empty queue swaps frames for sparse
 * blink repaints and starts the idle countdown.
 */
#include "characters/agentcharacter.h"

#include "characters/agent.h"
#include "characters/agentrequeststate.h"
#include "characters/audioout.h"
#include "characters/balloonwindow.h"
#include "characters/charactersettings.h"
#include "characters/characterwindow.h"
#include "characters/speechengine.h"
#include "characters/speechsession.h"
#include "common/timescale.h"
#include "ui/layoutrules.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace wl
{

namespace
{
constexpr int kFrameMs = 33;       // 30 frames a second while anything moves or speaks
constexpr int kMaxStillMs = 60000; // at most this long between two still repaints
constexpr int kIdleAfterMs = 2500; // an empty queue this long raises IdleStart
constexpr double kGlidePxPerMs = 0.8;
constexpr int kMinGlideMs = 250, kMaxGlideMs = 1600;
// However big the window grows, a character's frame stays within this many pixels a side.
constexpr int kMaxFrameSide = 2048;

// The frame at `percent` of the character's own size, grown with the window's content.
QSize frameSize(QSize design, int percent, double contentScale)
{
    // The percent is applied in integers before the content scale: a 128-wide design at 150
    // percent gives 192 before scaling, and each side is floored at 8 pixels.
    QSize size(std::max(8, layout::scaled(design.width() * percent / 100, contentScale)),
               std::max(8, layout::scaled(design.height() * percent / 100, contentScale)));
    // The cap keeps the aspect ratio: 4096×2048 becomes 2048×1024.
    if (size.width() > kMaxFrameSide || size.height() > kMaxFrameSide)
        size = size.scaled(kMaxFrameSide, kMaxFrameSide, Qt::KeepAspectRatio);
    return size;
}

// Shared by every character and starting at 1, so no real request has id 0, the id of a null
// handle.
quint64 g_nextRequestId = 1;

// Uses each screen's full geometry, not its available area; relocate uses it to tell a place put
// out of sight from one on a screen.
bool onAnyScreen(const QRect &frame)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->geometry().intersects(frame))
            return true;
    return false;
}

// Smoothstep: 0 and 1 at the ends with zero slope there, and 0.15625 at t = 0.25, so a glide
// starts and ends slowly.
double easeInOut(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
} // namespace

AgentCharacter::AgentCharacter(Agent *agent, const QString &id,
                               std::unique_ptr<CharacterModel> model)
    : QObject(agent), m_agent(agent), m_id(id), m_model(std::move(model))
{
    // Every job start, animation frame and blink is measured against this one clock.
    m_clock.start();
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    m_frameTimer.setInterval(kFrameMs);
    connect(&m_frameTimer, &QTimer::timeout, this, &AgentCharacter::frame);
    m_stillTimer.setSingleShot(true);
    // Each still repaint schedules the next, so blinking goes on without the frame timer until
    // scheduleStill finds no further change.
    connect(&m_stillTimer, &QTimer::timeout, this, [this] {
        render();
        scheduleStill();
    });
    m_idleTimer.setSingleShot(true);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] { setIdle(true); });

    m_window = new CharacterWindow(m_id);
    m_window->onContextMenu = [this](const QPoint &at) {
        if (!m_autoPopupMenu)
            return;
        QMenu menu;
        QAction *hide = menu.addAction(tr("&Hide"));
        QAction *settings = menu.addAction(tr("Character &settings..."));
        // menu.exec runs a nested event loop in which the character may be unloaded and deleted;
        // the guard keeps the code below from touching it then.
        QPointer<AgentCharacter> self(this);
        QAction *chosen = menu.exec(at);
        if (!self)
            return;
        // Hide goes through the queue like a program's request, so it waits behind whatever plays.
        if (chosen == hide)
            enqueue(Op::Hide);
        else if (chosen == settings)
            m_agent->showPropertySheet();
    };
    m_balloon = new BalloonWindow(m_id + QStringLiteral("Balloon"));
    // applySettings resizes the window and sets up the balloon, so it must follow their creation.
    applySettings();
}

AgentCharacter::~AgentCharacter()
{
    shutDown();
    delete m_window;
    delete m_balloon;
}

void AgentCharacter::setAutoPopupMenu(bool on)
{
    m_autoPopupMenu = on;
    if (!m_window)
        return;
    // Without its menu a character only looks on: clicks pass through it to the buttons and
    // boxes it stands in front of.
    const bool shown = m_window->isVisible();
    m_window->setWindowFlag(Qt::WindowTransparentForInput, !on);
    // Changing a window flag hides a shown widget in Qt, so a visible character is shown again.
    if (shown)
        m_window->show();
}

void AgentCharacter::applySettings()
{
    const CharacterSettings s = CharacterSettings::load();
    // Without a model the frame falls back to 128×128 design pixels.
    const QSize design = m_model ? m_model->designSize() : QSize(128, 128);
    const QSize size = frameSize(design, s.size, m_agent->contentScale());
    // Resizing only on a change avoids needless window resizes; setFixedSize stops the window from
    // being resized otherwise.
    if (m_window->size() != size) {
        m_window->resize(size);
        m_window->setFixedSize(size);
    }
    m_balloon->setScale(m_agent->contentScale());
    m_balloon->setFontSize(s.balloonFontSize);
    if (m_windowShown)
        render();
}

QPoint AgentCharacter::keptOnScreen(QPoint topLeft, QSize size, double contentScale)
{
    // Only a grown window can push a frame over an edge, so at scale 1 or less the place is kept
    // as given.
    if (contentScale <= 1.0)
        return topLeft;
    const QRect frame(topLeft, size);
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect avail = screen->availableGeometry();
        if (!avail.intersects(frame))
            continue;
        // The first screen whose available area the frame touches decides. With an area 1920 wide
        // from 0, a 200-wide frame at x = 1800 gets x = 1720; std::max pins a frame wider than the
        // area to its left or top edge.
        return QPoint(std::clamp(frame.left(), avail.left(),
                                 std::max(avail.left(), avail.right() + 1 - size.width())),
                      std::clamp(frame.top(), avail.top(),
                                 std::max(avail.top(), avail.bottom() + 1 - size.height())));
    }
    return topLeft;
}

void AgentCharacter::relocate(const std::function<QPoint(QPoint)> &map)
{
    // A place on no screen is out of sight on purpose and stays so. A growing window may push a
    // character over the screen's edge: it stays on the screen.
    const QSize size = m_window->size();
    // A point is mapped only if its frame now touches a screen, and the mapped point is then kept
    // on the screen in a grown window.
    const auto place = [&](QPoint p) {
        return onAnyScreen(QRect(p, size)) ? keptOnScreen(map(p), size, m_agent->contentScale())
                                           : p;
    };
    m_pos = place(m_pos);
    m_moveFrom = place(m_moveFrom);
    m_moveTo = place(m_moveTo);
    // Queued moves are mapped but not clamped here; start clamps each one when it runs.
    for (Job &job : m_queue)
        if (job.op == Op::MoveTo && onAnyScreen(QRect(job.pos, size)))
            job.pos = map(job.pos);
    m_window->move(m_pos);
    if (m_balloon->isVisible())
        placeBalloon();
}

AgentRequest AgentCharacter::enqueue(Op op, const QString &text, QPoint pos,
                                     const AgentRequest &waitFor)
{
    // The Job holds the RequestProgress strongly but the handle's AgentRequestState only weakly,
    // so finish can tell whether the program still holds the handle.
    auto progress = std::make_shared<RequestProgress>();
    progress->id = g_nextRequestId++;
    progress->owner = this;
    auto state = std::make_shared<AgentRequestState>();
    state->progress = progress;
    std::shared_ptr<RequestProgress> target;
    // A null waitFor leaves target empty, and start then ends the Wait at once.
    if (waitFor.state())
        target = waitFor.state()->progress;
    m_queue.push_back(Job{op, text, pos, progress, state, target});
    // Any new request cancels a pending idle countdown and ends idleness, raising IdleComplete if
    // the character was idle.
    m_idleTimer.stop();
    setIdle(false);
    // A request that finds the character free starts at once, as a program expects when it
    // reads Visible right after Show. Whatever it reports waits for the event loop.
    if (!m_current)
        pump();
    return AgentRequest(state);
}

void AgentCharacter::wake()
{
    // Only a Wait at the head whose target is done is ended; a wake that finds anything else does
    // nothing.
    if (m_current && m_current->op == Op::Wait && m_current->waitFor && m_current->waitFor->done) {
        std::unique_ptr<Job> ended = std::move(m_current);
        finish(*ended, true);
        pump();
    }
}

void AgentCharacter::pump()
{
    // A run of jobs that end at once, such as a Show while visible or an unknown animation, is
    // finished in this one loop.
    while (!m_current && !m_queue.empty()) {
        m_current = std::make_unique<Job>(std::move(m_queue.front()));
        m_queue.pop_front();
        // started lets a Wait in this same queue tell an earlier request from a later one, which
        // it skips.
        m_current->progress->started = true;
        if (start(*m_current))
            return;
        std::unique_ptr<Job> ended = std::move(m_current);
        finish(*ended, true);
    }
    // Only when nothing is left does the idle countdown start and frames give way to blink
    // repaints.
    if (!m_current && m_queue.empty()) {
        restartIdleClock();
        stopFramesIfStill();
    }
}

bool AgentCharacter::start(Job &job)
{
    // The job clock starts even for jobs that end at once; frame and render measure elapsed time
    // from m_jobStartMs.
    m_jobStartMs = clockMs();
    m_jobLengthMs = 0;
    auto animationLength = [this](const QString &name) {
        // Job lengths are in scaled milliseconds, while render divides real elapsed time by
        // timeScale to pick a frame in the model's own milliseconds.
        return m_model ? scaledMs(m_model->durationMs(name)) : 0;
    };
    auto resolve = [this](const QString &name) {
        return m_model ? m_model->resolveAnimation(name) : QString();
    };
    switch (job.op) {
    case Op::Show: {
        // Showing a shown character ends at once and changes nothing.
        if (m_visible)
            return false;
        m_visible = true;
        m_windowShown = true;
        // The window is placed and its first frame drawn before it is shown, so it never appears
        // at a stale place or blank.
        m_window->move(m_pos);
        m_animation = resolve(QStringLiteral("Show"));
        m_loopAnimation = false;
        m_jobLengthMs = m_animation.isEmpty() ? 0 : animationLength(m_animation);
        render();
        m_window->show();
        if (m_jobLengthMs <= 0) {
            m_animation.clear();
            return false;
        }
        startFrames();
        return true;
    }
    case Op::Hide: {
        if (!m_visible)
            return false;
        m_animation = resolve(QStringLiteral("Hide"));
        m_loopAnimation = false;
        m_jobLengthMs = m_animation.isEmpty() ? 0 : animationLength(m_animation);
        // Without a Hide animation the character vanishes at once; otherwise frame hides it when
        // the animation ends.
        if (m_jobLengthMs <= 0) {
            m_animation.clear();
            m_visible = false;
            m_windowShown = false;
            m_window->hide();
            m_balloon->hide();
            return false;
        }
        startFrames();
        return true;
    }
    case Op::MoveTo: {
        // The target is clamped when the move starts, against the window size and scale in force
        // then.
        job.pos = keptOnScreen(job.pos, m_window->size(), m_agent->contentScale());
        const QPoint d = job.pos - m_pos;
        // A hidden character, or a move to where it already stands, jumps without gliding.
        if (!m_visible || d.isNull()) {
            m_pos = job.pos;
            m_window->move(m_pos);
            return false;
        }
        m_moveFrom = m_pos;
        m_moveTo = job.pos;
        const double distance = std::hypot(d.x(), d.y());
        // 0.8 pixels per millisecond: 400 pixels take 500 ms, 100 pixels are raised to 250 ms and
        // 2000 pixels cut to 1600 ms, before scaledMs.
        m_jobLengthMs = scaledMs(
            std::clamp(distance / kGlidePxPerMs, double(kMinGlideMs), double(kMaxGlideMs)));
        m_animation = resolve(QStringLiteral("Move"));
        // The Move animation loops, since the glide's length comes from its distance.
        m_loopAnimation = true;
        if (m_jobLengthMs <= 0) {
            m_pos = job.pos;
            m_window->move(m_pos);
            m_animation.clear();
            return false;
        }
        startFrames();
        return true;
    }
    case Op::Play: {
        // A name the model cannot resolve, or an animation of no length, ends Play at once.
        const QString name = resolve(job.text);
        if (name.isEmpty())
            return false; // an unknown animation is passed over
        m_jobLengthMs = animationLength(name);
        if (m_jobLengthMs <= 0)
            return false;
        m_animation = name;
        m_loopAnimation = false;
        startFrames();
        return true;
    }
    case Op::Speak: {
        // Settings are read at each Speak, so changes made in the settings sheet apply from the
        // next speech.
        const CharacterSettings s = CharacterSettings::load();
        SpeechSession::Options options;
        options.sound = s.speech;
        options.volume = s.volume / 100.0;
        options.speed = s.speed / 100.0;
        // The audio output is opened at the first speech with sound where a device exists and
        // reused after; otherwise the session is given a null output.
        if (options.sound && !m_audio && AudioOut::deviceAvailable())
            m_audio =
                std::make_unique<AudioOut>(SpeechEngine::instance().sampleRate(), options.volume);
        m_speech = std::make_unique<SpeechSession>(
            job.text, m_model ? m_model->voice() : VoiceSpec(), options, m_audio.get());
        m_speech->start();
        // The latency may not be known yet; frame keeps reading it while it is negative.
        m_speechLatencyMs = m_speech->firstSampleLatencyMs();
        m_animation = resolve(QStringLiteral("Speak"));
        m_loopAnimation = true;
        // The balloon needs a nonzero style, a visible character and some text; it starts with
        // none of the text revealed.
        if (m_balloonStyle != 0 && m_visible && !m_speech->fullText().isEmpty()) {
            m_balloon->setText(m_speech->fullText(), 0);
            placeBalloon();
            m_balloon->show();
        }
        // Speak has no fixed length: frame ends it when the session's update returns false.
        startFrames();
        return true;
    }
    case Op::Wait: {
        const auto &target = job.waitFor;
        // A finished request, or a later one of this very queue (it could never run first).
        if (!target || target->done || (target->owner == this && !target->started))
            return false;
        // The Wait stays at the head without frames until the target's finish queues wake here.
        target->waiters.push_back(this);
        return true;
    }
    }
    return false;
}

void AgentCharacter::finish(Job &job, bool report)
{
    // Stopping speech, closing the mouth and hiding the balloon happen whether the speech ran out
    // or was cut short.
    if (job.op == Op::Speak && m_speech) {
        m_speech->stop();
        m_speech.reset();
        m_mouth = MouthShape::Closed;
        m_balloon->hide();
    }
    if (job.op != Op::Wait)
        m_animation.clear();
    job.progress->done = true;
    // Waiters are moved out so each is woken once; the wake is queued, so no waiter runs inside
    // this finish.
    const auto waiters = std::move(job.progress->waiters);
    for (const QPointer<AgentCharacter> &w : waiters)
        if (w)
            QMetaObject::invokeMethod(w.data(), &AgentCharacter::wake, Qt::QueuedConnection);
    // shutDown passes false: handles still read as done through isDone, but no signal is raised.
    if (!report)
        return;
    // Reported from the event loop, never inside a call of the program's: a request that ends
    // as it is made is reported once the program holds its handle (or has let it go).
    QPointer<Agent> agent(m_agent);
    QMetaObject::invokeMethod(
        m_agent,
        [agent, handle = job.handle] {
            // The handle is locked only when this runs, so one the program let go meanwhile raises
            // nothing, nor does a deleted Agent.
            if (std::shared_ptr<AgentRequestState> held = handle.lock(); held && agent)
                emit agent->RequestComplete(AgentRequest(held));
        },
        Qt::QueuedConnection);
}

void AgentCharacter::stopAll()
{
    // The whole queue is taken out before anything is finished, so m_queue is already empty while
    // the dropped jobs end.
    std::deque<Job> dropped;
    dropped.swap(m_queue);
    if (m_current) {
        // A disappearance cut short leaves the character standing.
        std::unique_ptr<Job> ended = std::move(m_current);
        finish(*ended, true);
    }
    for (Job &job : dropped) {
        // Dropped jobs are marked started as well as done, so they read as run and ended, and each
        // is reported.
        job.progress->started = true;
        finish(job, true);
    }
    // Repaints the rest pose now that the animation is cleared.
    if (m_windowShown)
        render();
    if (!m_current && m_queue.empty()) {
        restartIdleClock();
        stopFramesIfStill();
    }
}

void AgentCharacter::shutDown()
{
    m_loaded = false;
    m_frameTimer.stop();
    m_stillTimer.stop();
    m_idleTimer.stop();
    // Nothing is reported, but waiters are still woken through their queued wake.
    if (m_current) {
        finish(*m_current, false);
        m_current.reset();
    }
    for (Job &job : m_queue)
        finish(job, false);
    m_queue.clear();
    if (m_window)
        m_window->hide();
    if (m_balloon)
        m_balloon->hide();
    m_visible = false;
    m_windowShown = false;
}

bool AgentCharacter::balloonVisible() const
{
    // Says whether a speech plays, not whether the balloon window is shown: it holds for balloon
    // style 0 as well.
    return m_current && m_current->op == Op::Speak && m_speech;
}

QString AgentCharacter::balloonText() const
{
    return m_balloon && m_balloon->isVisible() ? m_balloon->shownText() : QString();
}

void AgentCharacter::setBalloonStyle(int style)
{
    m_balloonStyle = style;
    // Style 0 hides a shown balloon at once; any other style takes effect at the next Speak.
    if (style == 0)
        m_balloon->hide();
}

void AgentCharacter::startFrames()
{
    // Moving frames replace the blink timer; stopFramesIfStill brings it back.
    m_stillTimer.stop();
    if (!m_frameTimer.isActive())
        m_frameTimer.start();
}

void AgentCharacter::stopFramesIfStill()
{
    // A Wait at the head needs no frames, so it counts as still.
    if (m_current && m_current->op != Op::Wait)
        return;
    m_frameTimer.stop();
    if (m_windowShown) {
        render();
        scheduleStill();
    } else {
        m_stillTimer.stop();
    }
}

void AgentCharacter::scheduleStill()
{
    // Standing still, the picture changes only when the eyes blink: repaint just then.
    const int ms = (m_model && m_windowShown) ? m_model->msUntilBlinkChange(clockMs()) : -1;
    // A negative wait stops the timer; otherwise it fires one millisecond past the change, kept
    // between 10 ms and a minute: 499 gives 500 and 0 gives 10.
    if (ms < 0)
        m_stillTimer.stop();
    else
        m_stillTimer.start(std::clamp(ms + 1, 10, kMaxStillMs));
}

void AgentCharacter::restartIdleClock()
{
    // Only a visible character that is not yet idle counts down, for at least 1 ms.
    if (m_visible && !m_idle)
        m_idleTimer.start(std::max(1, scaledMs(kIdleAfterMs)));
}

void AgentCharacter::setIdle(bool idle)
{
    if (idle == m_idle)
        return;
    // Idleness is refused while anything plays or waits or the character is hidden; becoming busy
    // is always allowed.
    if (idle && (m_current || !m_queue.empty() || !m_visible))
        return;
    m_idle = idle;
    if (idle)
        emit m_agent->IdleStart(m_id);
    else
        emit m_agent->IdleComplete(m_id);
}

void AgentCharacter::frame()
{
    // A frame that finds nothing playing, or only a Wait, stops the timer.
    if (!m_current || m_current->op == Op::Wait) {
        stopFramesIfStill();
        return;
    }
    const qint64 elapsed = clockMs() - m_jobStartMs;
    bool ended = false;
    switch (m_current->op) {
    case Op::Speak:
        ended = !m_speech->update();
        m_mouth = m_speech->mouth();
        if (m_speechLatencyMs < 0)
            m_speechLatencyMs = m_speech->firstSampleLatencyMs();
        if (m_balloon->isVisible())
            m_balloon->setText(m_speech->fullText(), int(m_speech->shownText().size()));
        break;
    case Op::MoveTo: {
        // t is the share of the glide's time passed; once t reaches 1, e is 1 and the window lands
        // exactly on m_moveTo.
        const double t = m_jobLengthMs > 0 ? double(elapsed) / m_jobLengthMs : 1.0;
        const double e = easeInOut(t);
        m_pos = QPoint(int(std::lround(m_moveFrom.x() + (m_moveTo.x() - m_moveFrom.x()) * e)),
                       int(std::lround(m_moveFrom.y() + (m_moveTo.y() - m_moveFrom.y()) * e)));
        m_window->move(m_pos);
        ended = t >= 1.0;
        break;
    }
    default:
        // Show, Hide and Play end once their scaled length has passed.
        ended = elapsed >= m_jobLengthMs;
        break;
    }
    // A Hide that ends hides both windows before finish, so the repaint below is skipped.
    if (ended && m_current->op == Op::Hide) {
        m_visible = false;
        m_windowShown = false;
        m_window->hide();
        m_balloon->hide();
    }
    if (!ended) {
        render();
        return;
    }
    // The job leaves m_current before finish so that pump takes the next one.
    std::unique_ptr<Job> done = std::move(m_current);
    finish(*done, true);
    if (m_windowShown)
        render();
    pump();
}

void AgentCharacter::render()
{
    if (!m_windowShown || !m_window)
        return;
    const qreal dpr = m_window->devicePixelRatioF();
    // The image is in device pixels; its pixel ratio lets the painter work in window coordinates.
    QImage img(m_window->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    if (m_model) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        int ms = 0;
        if (!m_animation.isEmpty()) {
            const double scale = timeScale() > 0 ? timeScale() : 1.0;
            // A non-positive time scale counts as 1; at scale 2, 600 ms of clock shows the
            // animation's frame at 300 ms.
            ms = int((clockMs() - m_jobStartMs) / scale);
            const int length = m_model->durationMs(m_animation);
            // Looping animations wrap, so 1300 ms into a 500 ms loop shows 300; others hold their
            // last frame.
            if (m_loopAnimation && length > 0)
                ms %= length;
            else if (length > 0)
                ms = std::min(ms, length);
        }
        // While it glides, the character looks where it is going.
        double lookX = 0, lookY = 0;
        if (m_current && m_current->op == Op::MoveTo) {
            const QPointF d = m_moveTo - m_moveFrom;
            const double len = std::hypot(d.x(), d.y());
            // The look direction is a unit vector; a glide of no length leaves both at 0.
            if (len > 0) {
                lookX = d.x() / len;
                lookY = d.y() / len;
            }
        }
        m_model->render(&p, QRectF(QPointF(0, 0), QSizeF(m_window->size())), m_animation, ms,
                        m_mouth, clockMs(), lookX, lookY);
    }
    m_window->setFrame(img);
    // The balloon is placed again after each frame, so it follows a glide.
    if (m_balloon->isVisible())
        placeBalloon();
}

CharacterWindow *AgentCharacter::window() const
{
    return m_window;
}

BalloonWindow *AgentCharacter::balloon() const
{
    return m_balloon;
}

void AgentCharacter::placeBalloon()
{
    // Uses m_pos, which frame updates every glide step, with the window's size.
    m_balloon->placeBeside(QRect(m_pos, m_window->size()));
}

} // namespace wl
