#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class QPainter;
class QRectF;

namespace wl
{

// The shapes the mouth takes while a character speaks (driven by the speech engine's events).
enum class MouthShape { Closed, Open, Wide, Round };

// How a character speaks: a flite voice for what it says, an espeak-ng voice (with its own
// pitch, range and rate) for what it sings and for when the flite voice is missing.
struct VoiceSpec {
    QString voice = QStringLiteral("en"); // espeak-ng voice name
    QString variant;                      // espeak-ng variant ("" for none)
    int pitch = 50;                       // espeak 0..100
    int range = 50;                       // espeak 0..100
    int rate = 160;                       // words per minute
    QString flite;             // "rms", "awb", "slt" or "kal16"; "" speaks with espeak-ng
    double fliteF0 = 0;        // the flite voice's mean pitch in Hz, 0 for its own
    double fliteStretch = 1.0; // flite duration stretch: above 1 is slower
    bool fliteMonotone = false;
};

// One character file (<Name>.wlc under the characters folder): vector artwork and its
// animations as data. Loads what it can: a broken animation is left out, the rest stays.
class CharacterModel
{
public:
    virtual ~CharacterModel() = default;

    // nullptr (and *error set) when the file cannot be used at all.
    static std::unique_ptr<CharacterModel> load(const QString &path, QString *error = nullptr);
    // The names every character file has: the ones the program plays and the service's own
    // ("Show", "Hide", "Move", "Speak"), as listed at the end of this header.
    static QStringList standardAnimations();

    virtual QString name() const = 0;
    virtual QSize designSize() const = 0; // the frame's size in pixels at scale 1
    virtual VoiceSpec voice() const = 0;
    virtual QStringList animations() const = 0; // names as written in the file
    // Lookup ignores case; "" when absent.
    virtual QString resolveAnimation(const QString &name) const = 0;
    virtual int durationMs(const QString &animation) const = 0; // one pass, unscaled
    virtual bool loops(const QString &animation) const = 0;     // e.g. the move cycle

    // Draws the character into `target` at `ms` into `animation` ("" = rest pose), with the
    // given mouth shape; blinking is the model's own business, driven by `clockMs` (a
    // monotonic time in ms) so that the eyes blink at natural intervals at any time.
    // `lookX`/`lookY` in -1..1 turn the eyes.
    virtual void render(QPainter *painter, const QRectF &target, const QString &animation, int ms,
                        MouthShape mouth, qint64 clockMs, double lookX = 0,
                        double lookY = 0) const = 0;

    // Milliseconds from `clockMs` until the still character next changes by itself (a blink
    // starts or ends), so that an idle window repaints only then; -1 when it never does.
    virtual int msUntilBlinkChange(qint64 clockMs) const
    {
        Q_UNUSED(clockMs);
        return -1;
    }
};

// Special animation names every character file has besides the ones the program plays:
//   "Show" (appear effect), "Hide" (disappear effect), "Move" (loops while MoveTo moves it),
//   "Speak" (loops while speaking; may be a gentle gesture), "Blink", "RestPose", "idle3_1".
// Animations the program plays: Alert, Announce, Blink, Congratulate, Congratulate_2, Decline,
// DoMagic2, Explain, GestureDown, GestureLeft, Greet, idle3_1, LookDown, Lookleft, Lookright,
// Pleased, RestPose, searching, startlistening, suggest, Think, Wave, Write.

} // namespace wl
