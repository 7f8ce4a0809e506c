// Built only while the character files' loader is not part of the tree: the four characters
// then appear as simple round figures of their own colour, so that the program runs.
#include "characters/charactermodel.h"

#include <QColor>
#include <QFileInfo>
#include <QPainter>
#include <QRectF>
#include <cmath>

namespace wl
{

namespace
{

// Every animation the placeholders offer, in the spelling resolveAnimation hands back; Show, Hide,
// Move, Speak and Blink also change what render and the timing methods do.
const QStringList &animationNames()
{
    static const QStringList names = {
        QStringLiteral("Alert"),          QStringLiteral("Announce"),
        QStringLiteral("Blink"),          QStringLiteral("Congratulate"),
        QStringLiteral("Congratulate_2"), QStringLiteral("Decline"),
        QStringLiteral("DoMagic2"),       QStringLiteral("Explain"),
        QStringLiteral("GestureDown"),    QStringLiteral("GestureLeft"),
        QStringLiteral("Greet"),          QStringLiteral("idle3_1"),
        QStringLiteral("LookDown"),       QStringLiteral("Lookleft"),
        QStringLiteral("Lookright"),      QStringLiteral("Pleased"),
        QStringLiteral("RestPose"),       QStringLiteral("searching"),
        QStringLiteral("startlistening"), QStringLiteral("suggest"),
        QStringLiteral("Think"),          QStringLiteral("Wave"),
        QStringLiteral("Write"),          QStringLiteral("Show"),
        QStringLiteral("Hide"),           QStringLiteral("Move"),
        QStringLiteral("Speak")};
    return names;
}

class PlaceholderModel : public CharacterModel
{
public:
    PlaceholderModel(QString name, QColor colour, VoiceSpec voice)
        : m_name(std::move(name)), m_colour(colour), m_voice(std::move(voice))
    {
    }
    QString name() const override { return m_name; }
    QSize designSize() const override { return QSize(128, 128); }
    VoiceSpec voice() const override { return m_voice; }
    QStringList animations() const override { return animationNames(); }
    // Case-insensitive lookup that returns the stored spelling: "lookleft" gives "Lookleft", and
    // an unknown name gives an empty string.
    QString resolveAnimation(const QString &name) const override
    {
        for (const QString &n : animationNames())
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return n;
        return QString();
    }
    // An empty animation lasts 0 ms, Blink 300 ms and every other name 1000 ms, listed or not.
    int durationMs(const QString &animation) const override
    {
        if (animation.isEmpty())
            return 0;
        return animation == QLatin1String("Blink") ? 300 : 1000;
    }
    // Only Move and Speak loop; everything else plays once.
    bool loops(const QString &animation) const override
    {
        return animation == QLatin1String("Move") || animation == QLatin1String("Speak");
    }
    void render(QPainter *p, const QRectF &target, const QString &animation, int ms,
                MouthShape mouth, qint64 clockMs, double lookX, double lookY) const override
    {
        // ms is the time into the animation; clockMs is a running clock that only drives the
        // blinking.
        const double t = ms / 1000.0;
        double scale = 1.0, lift = 0.0;
        // Show grows the figure over its first second and Hide shrinks it to nothing; any other
        // named animation bobs up and down once a second (6.283 is about 2π) by 5% of the target
        // height; no animation stands still.
        if (animation == QLatin1String("Show"))
            scale = std::min(1.0, t);
        else if (animation == QLatin1String("Hide"))
            scale = std::max(0.0, 1.0 - t);
        else if (!animation.isEmpty())
            lift = std::sin(t * 6.283) * 0.05;
        const QPointF c(target.center().x(), target.center().y() - lift * target.height());
        const double r = target.width() * 0.4 * scale;
        // Under half a pixel nothing is drawn, which is where Hide ends after one second.
        if (r <= 0.5)
            return;
        p->setPen(QPen(m_colour.darker(160), 2));
        p->setBrush(m_colour);
        p->drawEllipse(c, r, r);
        // Eyes shut for the first 150 ms of every 4000 ms of clock, and for the whole of Blink.
        const bool blink = (clockMs % 4000) < 150 || animation == QLatin1String("Blink");
        p->setBrush(Qt::white);
        for (int side : {-1, 1}) {
            const QPointF eye(c.x() + side * r * 0.35, c.y() - r * 0.2);
            if (blink) {
                p->drawLine(eye - QPointF(r * 0.12, 0), eye + QPointF(r * 0.12, 0));
                continue;
            }
            p->drawEllipse(eye, r * 0.14, r * 0.14);
            // The pupil moves 5% of the radius per unit of lookX and lookY; the brush goes back to
            // white for the next eye.
            p->setBrush(Qt::black);
            p->drawEllipse(eye + QPointF(lookX * r * 0.05, lookY * r * 0.05), r * 0.06, r * 0.06);
            p->setBrush(Qt::white);
        }
        p->setBrush(QColor(120, 20, 30));
        // The mouth sits 40% of the radius below the centre, and each shape is sized from r so
        // that it scales with Show and Hide.
        const QPointF m(c.x(), c.y() + r * 0.4);
        switch (mouth) {
        case MouthShape::Closed:
            p->drawLine(m - QPointF(r * 0.25, 0), m + QPointF(r * 0.25, 0));
            break;
        case MouthShape::Open:
            p->drawEllipse(m, r * 0.2, r * 0.1);
            break;
        case MouthShape::Wide:
            p->drawEllipse(m, r * 0.3, r * 0.12);
            break;
        case MouthShape::Round:
            p->drawEllipse(m, r * 0.12, r * 0.14);
            break;
        }
    }

private:
    QString m_name;
    QColor m_colour;
    VoiceSpec m_voice;
};

} // namespace

std::unique_ptr<CharacterModel> CharacterModel::load(const QString &path, QString *error)
{
    // Only the file name up to its last suffix counts, lowercased, so the folder and the case of
    // the name make no difference.
    const QString base = QFileInfo(path).completeBaseName().toLower();
    struct Known {
        const char *id;
        const char *name;
        QColor colour;
        VoiceSpec voice;
    };
    // A fixed colour and voice for each character; the voice numbers are passed on as they stand.
    static const Known known[] = {
        {"genie", "Genie", QColor(70, 130, 230), {QStringLiteral("en"), QString(), 45, 60, 160}},
        {"robby", "Robby", QColor(150, 160, 170), {QStringLiteral("en"), QString(), 35, 20, 165}},
        {"merlin", "Merlin", QColor(110, 70, 170), {QStringLiteral("en"), QString(), 30, 50, 150}},
        {"peedy", "Peedy", QColor(60, 180, 80), {QStringLiteral("en"), QString(), 70, 60, 170}},
    };
    for (const Known &k : known)
        if (base == QLatin1String(k.id))
            return std::make_unique<PlaceholderModel>(QString::fromLatin1(k.name), k.colour,
                                                      k.voice);
    // Any other name gives null, with the reason when error is given.
    if (error)
        *error = QStringLiteral("no such character");
    return nullptr;
}

} // namespace wl
