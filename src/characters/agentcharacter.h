#pragma once

#include "characters/agentrequest.h"
#include "characters/charactermodel.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

namespace wl
{

class Agent;
class AudioOut;
class BalloonWindow;
class CharacterWindow;
class SpeechSession;
struct RequestProgress;

// One loaded character of an Agent: its queue of requests, its window and balloon, and the
// clock that plays the request at the head of the queue. Everything runs on the
// user-interface thread. A request that finds the character free starts inside the call that
// queues it; its end is reported from the event loop, once the program holds its handle.
class AgentCharacter : public QObject
{
    Q_OBJECT
public:
    enum class Op { Show, Hide, MoveTo, Speak, Play, Wait };

    AgentCharacter(Agent *agent, const QString &id, std::unique_ptr<CharacterModel> model);
    ~AgentCharacter() override;

    QString id() const { return m_id; }
    const CharacterModel *model() const { return m_model.get(); }

    AgentRequest enqueue(Op op, const QString &text = QString(), QPoint pos = QPoint(),
                         const AgentRequest &waitFor = AgentRequest());
    // Ends the request that plays and drops every queued one.
    void stopAll();
    // Ends everything without reporting it, before the character goes away; from then on
    // the character takes no requests.
    void shutDown();
    bool isLoaded() const { return m_loaded; }

    bool visible() const { return m_visible; }
    bool balloonVisible() const;
    void setBalloonStyle(int style);
    int balloonStyle() const { return m_balloonStyle; }
    void setAutoPopupMenu(bool on);
    bool autoPopupMenu() const { return m_autoPopupMenu; }
    // Applies the user's character settings (size, balloon font, speech) afresh.
    void applySettings();
    // Moves the character, a glide under way and every queued move by `map` at once.
    void relocate(const std::function<QPoint(QPoint)> &map);
    // In a grown window, where a frame of `size` at `topLeft` stands once kept on the screen it
    // shows on; a place on no screen at all (put out of sight) is left alone. Unchanged at 1.
    static QPoint keptOnScreen(QPoint topLeft, QSize size, double contentScale);

    // What plays now, for tests and benchmarks.
    int pendingCount() const { return int(m_queue.size()) + (m_current ? 1 : 0); }
    QString currentAnimation() const { return m_animation; }
    QPoint position() const { return m_pos; }
    QString balloonText() const;
    MouthShape mouth() const { return m_mouth; }
    CharacterWindow *window() const;
    BalloonWindow *balloon() const;
    bool isAnimating() const { return m_frameTimer.isActive(); }
    // Real milliseconds from the last Speak reaching the head of the queue to its first
    // sample handed to the sound output (or made, when silent); -1 before any.
    double lastSpeechLatencyMs() const { return m_speechLatencyMs; }

    // Called when a request that the head of this queue waits for has ended.
    void wake();

private:
    struct Job {
        Op op;
        QString text;
        QPoint pos;
        std::shared_ptr<RequestProgress> progress;
        std::weak_ptr<struct AgentRequestState> handle; // the program's handle, held weakly
        std::shared_ptr<RequestProgress> waitFor;
    };

    void pump();
    bool start(Job &job); // false: the job ended at once
    void finish(Job &job, bool report);
    void frame();
    void startFrames();
    void stopFramesIfStill();
    void scheduleStill();
    void setIdle(bool idle);
    void restartIdleClock();
    void render();
    void placeBalloon();
    qint64 clockMs() const { return m_clock.elapsed(); }

    Agent *m_agent;
    QString m_id;
    std::unique_ptr<CharacterModel> m_model;
    QPointer<CharacterWindow> m_window;
    QPointer<BalloonWindow> m_balloon;

    std::deque<Job> m_queue;
    std::unique_ptr<Job> m_current;

    // Playing state
    QElapsedTimer m_clock;
    QTimer m_frameTimer; // ~30 fps while something moves or speaks
    QTimer m_stillTimer; // sparse repaint for blinking while nothing plays
    QTimer m_idleTimer;  // raises IdleStart after a spell with an empty queue
    qint64 m_jobStartMs = 0;
    int m_jobLengthMs = 0; // scaled
    QString m_animation;   // resolved name, "" for the rest pose
    bool m_loopAnimation = false;
    QPoint m_pos{0, 0};
    QPoint m_moveFrom, m_moveTo;
    std::unique_ptr<AudioOut> m_audio;       // opened at the first speech with sound
    std::unique_ptr<SpeechSession> m_speech; // after m_audio: it speaks through it
    MouthShape m_mouth = MouthShape::Closed;
    double m_speechLatencyMs = -1;

    bool m_visible = false;
    bool m_windowShown = false;
    int m_balloonStyle = 1;
    bool m_autoPopupMenu = true;
    bool m_idle = false;
    bool m_loaded = true;
};

} // namespace wl
