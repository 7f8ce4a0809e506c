#pragma once

#include "characters/charactermodel.h"

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <memory>
#include <vector>

class QSvgRenderer;

namespace wl
{

// A character drawn from the parts of one SVG document and animated by keyframes of per-part
// transforms (see docs/character-format.md). Parts are rasterised once per scale and then
// drawn with transforms, so a frame costs a handful of image blits. Used from one thread.
class SvgCharacter final : public CharacterModel
{
public:
    // nullptr (and *error set) when the description or its artwork cannot be used at all.
    static std::unique_ptr<SvgCharacter> fromJson(const QByteArray &json, const QString &folder,
                                                  QString *error);
    ~SvgCharacter() override;

    QString name() const override { return m_name; }
    QSize designSize() const override { return m_frame; }
    VoiceSpec voice() const override { return m_voice; }
    QStringList animations() const override;
    QString resolveAnimation(const QString &name) const override;
    int durationMs(const QString &animation) const override;
    bool loops(const QString &animation) const override;
    void render(QPainter *painter, const QRectF &target, const QString &animation, int ms,
                MouthShape mouth, qint64 clockMs, double lookX = 0,
                double lookY = 0) const override;
    int msUntilBlinkChange(qint64 clockMs) const override;

    // Whether the eyes are shut for a natural blink at this moment.
    static bool blinkingAt(qint64 clockMs);

    // The parts that loaded, in draw order (for tests and tools).
    QStringList partIds() const;
    // Pixels held in rasterised parts, over every size drawn so far (for tests and tools).
    qint64 rasterPixels() const;

    struct Pose {
        double rot = 0, x = 0, y = 0, sx = 1, sy = 1, op = 1;
    };
    enum class Ease { Linear, In, Out, InOut, Back, Step };

private:
    SvgCharacter();
    struct Part {
        QString id;
        QString element; // "" for a pure transform group
        QPointF pivot;
        int parent = -1;
        QString slot;       // "" = always drawn
        QStringList states; // the slot states in which this part shows
        QPointF look;       // translation per unit of look
        double opacity = 1; // at rest
        QRectF bounds;      // of the element in document coordinates
    };
    struct Key {
        int t = 0;
        Pose pose;
        Ease ease = Ease::InOut;
    };
    struct StateKey {
        int t = 0;
        QString slot, state;
    };
    struct LookKey {
        int t = 0;
        double x = 0, y = 0;
        Ease ease = Ease::InOut;
    };
    struct Animation {
        QString name;
        int duration = 0;
        bool loop = false;
        std::vector<std::pair<int, std::vector<Key>>> tracks; // part index -> keys
        std::vector<StateKey> states;
        std::vector<LookKey> look;
    };

    bool parse(const QJsonObject &root, const QString &folder, QString *error);
    void parseParts(const QJsonArray &parts);
    void parseAnimation(const QString &name, const QJsonObject &obj);
    const Animation *find(const QString &name) const;
    const QImage &partImage(int part, int scaleBucket) const;
    // Pixels per design unit a part is rasterised at: the bucket's scale, or less for a part,
    // or a character, that would otherwise become an enormous picture.
    double partScale(const Part &p, int scaleBucket) const;

    QString m_name;
    QSize m_size;  // the drawing's size in its own units
    QSize m_frame; // the frame's size in pixels at scale 1
    VoiceSpec m_voice;
    std::unique_ptr<QSvgRenderer> m_svg;
    std::vector<Part> m_parts;              // in draw order
    std::vector<int> m_order;               // parents before children
    double m_partsArea = 0;                 // all parts' bounds together, in square design units
    QHash<QString, QString> m_slotDefaults; // slot -> default state
    std::vector<Animation> m_anims;
    QHash<QString, int> m_animIndex; // lower-cased name -> index

    // Rasterised parts: key = scale bucket, value = one image per part.
    mutable QHash<int, std::vector<QImage>> m_cache;
};

} // namespace wl
