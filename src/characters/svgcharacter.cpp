/*
 * Loads a character from a JSON description and an SVG file beside it, and draws it posed at a
 * moment. parse() checks the artwork and its sizes and reads the voice settings. parseParts()
 * builds the parts with their parent links and a parents-first order. parseAnimation() turns each
 * animation's part tracks, slot-state switches and look keys into time-sorted keyframes. render()
 * samples these at a time, works out the slot states (the mouth from speech, blinks from a hash of
 * the clock), chains transforms from parent to child, and draws each part from a raster cache kept
 * per size. Limits on counts, sizes and values keep any description within bounds.
 */
#include "characters/svgcharacter.h"

#include "common/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

namespace wl
{

namespace
{

// Longest time a description may give an animation: anything longer is a typing error.
constexpr int kMaxDurationMs = 60000;
// Pixels of clear border around each rasterised part, so that smoothing has room.
constexpr int kPad = 2;
// Limits that keep a hand-made or hostile character file from freezing the program or
// exhausting its memory; ours stay far below them. A file beyond them is left out.
constexpr int kMaxParts = 512;
// The largest design size or frame side accepted, in design units; the next cap is on the artwork
// file's bytes (16 MiB).
constexpr double kMaxDesignSide = 1024; // design size and frame, in design units
constexpr qint64 kMaxArtworkBytes = 16 * 1024 * 1024;
// No part is ever rasterised larger than this many pixels a side; larger, it is drawn scaled.
constexpr double kMaxPartPixels = 2048;
// Nor are all parts together at one size larger than this many pixels (64 MB): a small file of
// many parts that each fill the cap above is drawn coarser instead of taking gigabytes.
constexpr double kMaxCharacterPixels = 16.0 * 1024 * 1024;

// Rejects non-numbers and non-finite doubles.
bool isNumber(const QJsonValue &v)
{
    return v.isDouble() && std::isfinite(v.toDouble());
}

// Matches any letter case; a name that is missing or unknown gives InOut.
SvgCharacter::Ease easeFrom(const QJsonValue &v)
{
    const QString s = v.toString().toLower();
    if (s == u"linear")
        return SvgCharacter::Ease::Linear;
    if (s == u"in")
        return SvgCharacter::Ease::In;
    if (s == u"out")
        return SvgCharacter::Ease::Out;
    if (s == u"back")
        return SvgCharacter::Ease::Back;
    if (s == u"step")
        return SvgCharacter::Ease::Step;
    return SvgCharacter::Ease::InOut;
}

// Maps progress u in 0..1 to eased progress. Step holds 0 until u reaches 1, so the value jumps at
// the key's own time.
double eased(SvgCharacter::Ease e, double u)
{
    switch (e) {
    case SvgCharacter::Ease::Linear:
        return u;
    case SvgCharacter::Ease::In:
        return u * u * u;
    case SvgCharacter::Ease::Out: {
        const double v = 1 - u;
        return 1 - v * v * v;
    }
    case SvgCharacter::Ease::Back: { // overshoots a little, then settles
        const double c = 1.70158, v = u - 1;
        // At u = 0.5 this gives about 1.088, past the target, before it settles at 1.
        return 1 + (c + 1) * v * v * v + c * v * v;
    }
    case SvgCharacter::Ease::Step:
        return u < 1 ? 0 : 1;
    case SvgCharacter::Ease::InOut:
        break;
    }
    // Cubic in-out: u = 0.25 gives 0.0625 and u = 0.75 gives 0.9375.
    return u < 0.5 ? 4 * u * u * u : 1 - std::pow(-2 * u + 2, 3) / 2;
}

double lerp(double a, double b, double u)
{
    return a + (b - a) * u;
}

SvgCharacter::Pose mix(const SvgCharacter::Pose &a, const SvgCharacter::Pose &b, double u)
{
    return {lerp(a.rot, b.rot, u), lerp(a.x, b.x, u),   lerp(a.y, b.y, u),
            lerp(a.sx, b.sx, u),   lerp(a.sy, b.sy, u), lerp(a.op, b.op, u)};
}

// Takes an array of exactly two finite numbers; anything else gives the fallback.
QPointF pointFrom(const QJsonValue &v, QPointF fallback)
{
    const QJsonArray a = v.toArray();
    if (a.size() != 2 || !isNumber(a[0]) || !isNumber(a[1]))
        return fallback;
    return {a[0].toDouble(), a[1].toDouble()};
}

// The value of a keyframed track at `ms`: eased from `rest` towards the first key, between
// keys by the later key's easing, held after the last.
template <typename Key, typename Value, typename Get, typename Mix>
Value sampleKeys(const std::vector<Key> &keys, int ms, const Value &rest, Get get, Mix mixer)
{
    // next is the first key later than ms. Callers pass only non-empty key lists, so keys.back()
    // is valid.
    const auto next =
        std::find_if(keys.begin(), keys.end(), [ms](const Key &k) { return k.t > ms; });
    if (next == keys.end())
        return get(keys.back());
    if (next == keys.begin())
        return mixer(rest, get(*next), eased(next->ease, next->t > 0 ? double(ms) / next->t : 1));
    const Key &prev = *(next - 1);
    return mixer(get(prev), get(*next),
                 eased(next->ease, double(ms - prev.t) / std::max(1, next->t - prev.t)));
}

// A hash of a whole number, for the blink timing: stable, cheap and well spread.
quint32 mixBits(quint64 x)
{
    // The shifts and the multiply spread neighbouring slot numbers into unrelated bits; only the
    // low 32 bits are kept.
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return quint32(x);
}

// Blinks fall once in each slot of this length, at a varying point, sometimes twice.
constexpr qint64 kBlinkSlotMs = 3600;
constexpr qint64 kBlinkMs = 130;

struct BlinkWindow {
    qint64 start, end;
};

// The blinks of the slot that holds `clockMs`: one, or a quick double blink.
std::vector<BlinkWindow> blinksOfSlot(qint64 slot)
{
    // The offset 0..2599 ms, together with a double blink that ends at most 450 ms later, keeps
    // every blink inside its 3600 ms slot. For example, slot 2 with h % 2600 = 1000 blinks over
    // 8200..8330.
    const quint32 h = mixBits(quint64(slot) + 0x9e3779b9ULL);
    const qint64 start = slot * kBlinkSlotMs + qint64(h % 2600);
    std::vector<BlinkWindow> out{{start, start + kBlinkMs}};
    // About one slot in five has a second blink, starting 320 ms after the first.
    if ((h >> 16) % 5 == 0) // now and then a double blink
        out.push_back({start + 2 * kBlinkMs + 60, start + 3 * kBlinkMs + 60});
    return out;
}

} // namespace

SvgCharacter::SvgCharacter() = default;
SvgCharacter::~SvgCharacter() = default;

std::unique_ptr<SvgCharacter> SvgCharacter::fromJson(const QByteArray &json, const QString &folder,
                                                     QString *error)
{
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &perr);
    if (perr.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = QStringLiteral("not a character description: %1").arg(perr.errorString());
        return nullptr;
    }
    std::unique_ptr<SvgCharacter> c(new SvgCharacter);
    // If parsing fails, the error has been set and the partly built character is discarded.
    if (!c->parse(doc.object(), folder, error))
        return nullptr;
    return c;
}

bool SvgCharacter::parse(const QJsonObject &root, const QString &folder, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    m_name = root.value(u"name").toString();
    const QString svgName = root.value(u"svg").toString();
    // The artwork sits beside the description; a name that leaves the folder is refused.
    if (svgName.isEmpty() || svgName.contains(u'/') || svgName.contains(u'\\') ||
        svgName.startsWith(u'.'))
        return fail(QStringLiteral("the artwork file name is missing or not plain"));
    const QString svgPath = folder + u'/' + svgName;
    // A missing file gets its own message before the read is tried.
    if (!QFileInfo::exists(svgPath))
        return fail(QStringLiteral("the artwork %1 is missing").arg(svgName));
    QByteArray artwork;
    QString why;
    // The read is limited to kMaxArtworkBytes.
    if (!safefile::readRegular(svgPath, kMaxArtworkBytes, &artwork, &why))
        return fail(QStringLiteral("the artwork %1 cannot be read: %2").arg(svgName, why));
    m_svg = std::make_unique<QSvgRenderer>(artwork);
    if (!m_svg->isValid())
        return fail(QStringLiteral("the artwork %1 cannot be read").arg(svgName));

    // The design size defaults to the artwork's viewBox size.
    const QPointF size = pointFrom(root.value(u"size"), QPointF(m_svg->viewBoxF().size().width(),
                                                                m_svg->viewBoxF().size().height()));
    // The frame's size on screen at scale 1; the drawing's own size when not given.
    const QPointF frame = pointFrom(root.value(u"frame"), size);
    // A side over the limit refuses the whole character; sides below 1, including negative ones,
    // are clamped to 1 next.
    for (const QPointF &side : {size, frame}) {
        if (side.x() > kMaxDesignSide || side.y() > kMaxDesignSide)
            return fail(QStringLiteral("the design size or frame is larger than %1 × %1")
                            .arg(kMaxDesignSide));
    }
    m_size = QSize(qRound(std::clamp(size.x(), 1.0, kMaxDesignSide)),
                   qRound(std::clamp(size.y(), 1.0, kMaxDesignSide)));
    m_frame = QSize(qRound(std::clamp(frame.x(), 1.0, kMaxDesignSide)),
                    qRound(std::clamp(frame.y(), 1.0, kMaxDesignSide)));

    const QJsonObject v = root.value(u"voice").toObject();
    if (v.value(u"voice").isString())
        m_voice.voice = v.value(u"voice").toString();
    m_voice.variant = v.value(u"variant").toString();
    // A missing or non-numeric value keeps the current default; others are rounded and clamped, so
    // a rate of 500 becomes 450.
    auto num = [&v](const char *key, int fallback, int lo, int hi) {
        const QJsonValue x = v.value(QLatin1String(key));
        return isNumber(x) ? qRound(std::clamp(x.toDouble(), double(lo), double(hi))) : fallback;
    };
    m_voice.pitch = num("pitch", m_voice.pitch, 0, 100);
    m_voice.range = num("range", m_voice.range, 0, 100);
    m_voice.rate = num("rate", m_voice.rate, 80, 450);
    const QJsonObject f = v.value(u"flite").toObject();
    // The flite settings are read only when a flite voice name is given, and the name is cut to 32
    // characters.
    if (f.value(u"voice").isString()) {
        m_voice.flite = f.value(u"voice").toString().left(32);
        if (isNumber(f.value(u"f0")))
            m_voice.fliteF0 = std::clamp(f.value(u"f0").toDouble(), 0.0, 600.0);
        if (isNumber(f.value(u"stretch")))
            m_voice.fliteStretch = std::clamp(f.value(u"stretch").toDouble(), 0.5, 2.0);
        m_voice.fliteMonotone = f.value(u"monotone").toBool();
    }

    const QJsonArray parts = root.value(u"parts").toArray();
    // The array length is checked before any part is filtered out.
    if (parts.size() > kMaxParts)
        return fail(QStringLiteral("it has more than %1 parts").arg(kMaxParts));
    parseParts(parts);
    if (m_parts.empty())
        return fail(QStringLiteral("no part of the artwork could be found"));

    const QJsonObject slotDefaults = root.value(u"slots").toObject();
    // A slot default that is not a string becomes an empty string.
    for (auto it = slotDefaults.begin(); it != slotDefaults.end(); ++it)
        m_slotDefaults.insert(it.key(), it.value().toString());

    const QJsonObject anims = root.value(u"animations").toObject();
    // QJsonObject iterates in key order, and parseAnimation keeps the first of names that differ
    // only in case.
    for (auto it = anims.begin(); it != anims.end(); ++it)
        parseAnimation(it.key(), it.value().toObject());
    return true;
}

void SvgCharacter::parseParts(const QJsonArray &parts)
{
    QHash<QString, QString> parentOf;
    for (const QJsonValue &pv : parts) {
        const QJsonObject o = pv.toObject();
        Part p;
        p.id = o.value(u"id").toString();
        // Parts with an empty or repeated id are skipped, so the first part with an id wins.
        if (p.id.isEmpty() || std::any_of(m_parts.begin(), m_parts.end(),
                                          [&p](const Part &q) { return q.id == p.id; }))
            continue;
        // A part without an element has no drawing, but it keeps a pivot and can carry a transform
        // for its children; render() skips drawing it.
        p.element = o.value(u"element").toString();
        if (!p.element.isEmpty()) {
            if (!m_svg->elementExists(p.element))
                continue; // a part whose drawing is missing is left out
            // Parts are drawn on their own, so a transform on an enclosing group is not
            // part of their place: the artwork keeps parts at the top level.
            p.bounds = m_svg->boundsOnElement(p.element);
            // An empty drawing, or one far larger than the frame, is left out.
            if (p.bounds.isEmpty() || p.bounds.width() > 8.0 * m_size.width() ||
                p.bounds.height() > 8.0 * m_size.height())
                continue;
        }
        p.pivot = pointFrom(o.value(u"pivot"), p.bounds.center());
        // Pivots and look offsets are held to ±4 times the larger design side; a 200×300 design
        // gives ±1200.
        const double span = 4.0 * std::max(m_size.width(), m_size.height());
        p.pivot =
            QPointF(std::clamp(p.pivot.x(), -span, span), std::clamp(p.pivot.y(), -span, span));
        p.slot = o.value(u"slot").toString();
        const QJsonValue st = o.value(u"state");
        // A state may be one string or an array of strings.
        if (st.isString())
            p.states = {st.toString()};
        for (const QJsonValue &s : st.toArray())
            p.states << s.toString();
        // A slot with no states is cleared, so the part is then always drawn.
        if (!p.slot.isEmpty() && p.states.isEmpty())
            p.slot.clear();
        p.look = pointFrom(o.value(u"look"), QPointF());
        p.look = QPointF(std::clamp(p.look.x(), -span, span), std::clamp(p.look.y(), -span, span));
        if (isNumber(o.value(u"opacity")))
            p.opacity = std::clamp(o.value(u"opacity").toDouble(), 0.0, 1.0);
        parentOf.insert(p.id, o.value(u"parent").toString());
        // The summed design area of all parts, which partScale() uses for the cap on total pixels.
        m_partsArea += p.bounds.width() * p.bounds.height();
        m_parts.push_back(p);
    }
    // Link parents by id (a parent may be drawn later than its child); a missing parent
    // or a loop of parents is cut, so that every part hangs from the frame in the end.
    for (size_t i = 0; i < m_parts.size(); ++i) {
        // Ids are unique at this point, so at most one part matches; j != i stops a part from
        // being its own parent.
        const QString parent = parentOf.value(m_parts[i].id);
        for (size_t j = 0; j < m_parts.size(); ++j)
            if (j != i && m_parts[j].id == parent)
                m_parts[i].parent = int(j);
    }
    for (size_t i = 0; i < m_parts.size(); ++i) {
        int p = m_parts[i].parent;
        // Walks up the chain. Coming back to i, or taking more steps than there are parts, cuts
        // i's link. With A→B→A, A is cut first, and B then keeps A as its parent.
        for (size_t steps = 0; p >= 0; ++steps, p = m_parts[size_t(p)].parent) {
            if (steps > m_parts.size() || size_t(p) == i) {
                m_parts[i].parent = -1;
                break;
            }
        }
    }
    // Work out transforms parents first.
    std::vector<int> depth(m_parts.size(), 0);
    // Depth counts ancestors; every chain ends now that the loops are cut.
    for (size_t i = 0; i < m_parts.size(); ++i)
        for (int p = m_parts[i].parent; p >= 0; p = m_parts[size_t(p)].parent)
            ++depth[i];
    m_order.resize(m_parts.size());
    for (size_t i = 0; i < m_parts.size(); ++i)
        m_order[i] = int(i);
    // The stable sort puts parents before children and keeps file order within a depth.
    std::stable_sort(m_order.begin(), m_order.end(),
                     [&depth](int a, int b) { return depth[size_t(a)] < depth[size_t(b)]; });
}

void SvgCharacter::parseAnimation(const QString &name, const QJsonObject &obj)
{
    const QJsonValue d = obj.value(u"duration");
    // The duration must be 1..60000 ms.
    if (name.isEmpty() || !isNumber(d) || d.toDouble() < 1 || d.toDouble() > kMaxDurationMs)
        return; // an animation without a usable length is left out
    // Names are looked up in lower case; a second animation with the same name is ignored.
    if (m_animIndex.contains(name.toLower()))
        return;
    Animation a;
    a.name = name;
    a.duration = qRound(d.toDouble());
    a.loop = obj.value(u"loop").toBool();

    const QJsonObject tracks = obj.value(u"tracks").toObject();
    // Tracks name parts by id; an unknown id is skipped.
    for (auto it = tracks.begin(); it != tracks.end(); ++it) {
        const auto part = std::find_if(m_parts.begin(), m_parts.end(),
                                       [&it](const Part &p) { return p.id == it.key(); });
        if (part == m_parts.end())
            continue;
        std::vector<Key> keys;
        Pose last; // channels a key leaves out keep the value they had
        last.op = part->opacity;
        for (const QJsonValue &kv : it.value().toArray()) {
            const QJsonObject k = kv.toObject();
            const QJsonValue t = k.value(u"t");
            // Key times must lie within 0..duration.
            if (!isNumber(t) || t.toDouble() < 0 || t.toDouble() > a.duration)
                continue; // a broken keyframe is left out
            Key key;
            key.t = qRound(t.toDouble());
            // A key earlier than the one before it is skipped; equal times are kept.
            if (!keys.empty() && key.t < keys.back().t)
                continue;
            key.ease = easeFrom(k.value(u"ease"));
            // Values far outside anything drawable are held to sane limits.
            auto chan = [&k](const char *c, double fallback, double limit) {
                const QJsonValue x = k.value(QLatin1String(c));
                return isNumber(x) ? std::clamp(x.toDouble(), -limit, limit) : fallback;
            };
            key.pose.rot = chan("rot", last.rot, 3600);
            key.pose.x = chan("x", last.x, 4 * m_size.width());
            key.pose.y = chan("y", last.y, 4 * m_size.height());
            key.pose.sx = chan("sx", last.sx, 20);
            key.pose.sy = chan("sy", last.sy, 20);
            key.pose.op = std::clamp(chan("op", last.op, 1), 0.0, 1.0);
            last = key.pose;
            keys.push_back(key);
        }
        if (!keys.empty())
            a.tracks.emplace_back(int(part - m_parts.begin()), std::move(keys));
    }
    // Every string-valued key other than "t" switches that slot to that state at time t.
    for (const QJsonValue &sv : obj.value(u"states").toArray()) {
        const QJsonObject s = sv.toObject();
        const QJsonValue t = s.value(u"t");
        if (!isNumber(t) || t.toDouble() < 0 || t.toDouble() > a.duration)
            continue;
        for (auto it = s.begin(); it != s.end(); ++it)
            if (it.key() != u"t" && it.value().isString())
                a.states.push_back({qRound(t.toDouble()), it.key(), it.value().toString()});
    }
    // The stable sort keeps file order among equal times, so when render() applies the switches
    // the later entries win.
    std::stable_sort(a.states.begin(), a.states.end(),
                     [](const StateKey &x, const StateKey &y) { return x.t < y.t; });
    // Look coordinates are clamped to -1..1, and a missing one becomes 0 rather than carrying
    // over.
    for (const QJsonValue &lv : obj.value(u"look").toArray()) {
        const QJsonObject l = lv.toObject();
        const QJsonValue t = l.value(u"t");
        if (!isNumber(t) || t.toDouble() < 0 || t.toDouble() > a.duration)
            continue;
        LookKey k;
        k.t = qRound(t.toDouble());
        if (!a.look.empty() && k.t < a.look.back().t)
            continue;
        k.x = isNumber(l.value(u"x")) ? std::clamp(l.value(u"x").toDouble(), -1.0, 1.0) : 0;
        k.y = isNumber(l.value(u"y")) ? std::clamp(l.value(u"y").toDouble(), -1.0, 1.0) : 0;
        k.ease = easeFrom(l.value(u"ease"));
        a.look.push_back(k);
    }
    m_animIndex.insert(name.toLower(), int(m_anims.size()));
    m_anims.push_back(std::move(a));
}

QStringList SvgCharacter::animations() const
{
    QStringList out;
    for (const Animation &a : m_anims)
        out << a.name;
    return out;
}

QStringList SvgCharacter::partIds() const
{
    QStringList out;
    for (const Part &p : m_parts)
        out << p.id;
    return out;
}

// Matches names in any letter case.
const SvgCharacter::Animation *SvgCharacter::find(const QString &name) const
{
    const auto it = m_animIndex.constFind(name.toLower());
    return it == m_animIndex.constEnd() ? nullptr : &m_anims[size_t(*it)];
}

QString SvgCharacter::resolveAnimation(const QString &name) const
{
    const Animation *a = find(name);
    return a ? a->name : QString();
}

int SvgCharacter::durationMs(const QString &animation) const
{
    const Animation *a = find(animation);
    return a ? a->duration : 0;
}

bool SvgCharacter::loops(const QString &animation) const
{
    const Animation *a = find(animation);
    return a && a->loop;
}

bool SvgCharacter::blinkingAt(qint64 clockMs)
{
    // Floor division for negative clocks: -1 lands in slot -1, not slot 0.
    const qint64 slot = clockMs >= 0 ? clockMs / kBlinkSlotMs : (clockMs + 1) / kBlinkSlotMs - 1;
    // Checks this slot and the one before it.
    for (qint64 s = slot - 1; s <= slot; ++s)
        for (const BlinkWindow &b : blinksOfSlot(s))
            if (clockMs >= b.start && clockMs < b.end)
                return true;
    return false;
}

int SvgCharacter::msUntilBlinkChange(qint64 clockMs) const
{
    const qint64 slot = clockMs >= 0 ? clockMs / kBlinkSlotMs : (clockMs + 1) / kBlinkSlotMs - 1;
    qint64 best = -1;
    // Looks at the edges of the previous, current and next slots and returns the distance to the
    // nearest one after clockMs.
    for (qint64 s = slot - 1; s <= slot + 1; ++s)
        for (const BlinkWindow &b : blinksOfSlot(s))
            for (qint64 edge : {b.start, b.end})
                if (edge > clockMs && (best < 0 || edge < best))
                    best = edge;
    return best < 0 ? -1 : int(best - clockMs);
}

// The bucket is pixels per 64 design units, so bucket 128 gives scale 2.0. With 1,000,000 units²
// of parts at scale 10, the total cap brings the scale down to about 4.1. A single part wider than
// 2048 pixels is then scaled to fit that width.
double SvgCharacter::partScale(const Part &p, int bucket) const
{
    const double side = std::max(p.bounds.width(), p.bounds.height());
    double s = bucket / 64.0;
    if (m_partsArea * s * s > kMaxCharacterPixels)
        s = std::sqrt(kMaxCharacterPixels / m_partsArea);
    return side * s > kMaxPartPixels ? kMaxPartPixels / side : s;
}

// Counts the pixels of every image in the cache.
qint64 SvgCharacter::rasterPixels() const
{
    qint64 n = 0;
    for (const std::vector<QImage> &images : m_cache)
        for (const QImage &img : images)
            n += qint64(img.width()) * img.height();
    return n;
}

const QImage &SvgCharacter::partImage(int part, int bucket) const
{
    // The cache is keyed by bucket and holds at most three sizes; a fourth clears it all. Images
    // inside a size are made lazily, one part at a time.
    auto it = m_cache.find(bucket);
    if (it == m_cache.end()) {
        if (m_cache.size() >= 3) // a few sizes at once; a new one starts afresh
            m_cache.clear();
        it = m_cache.insert(bucket, std::vector<QImage>(m_parts.size()));
    }
    QImage &img = (*it)[size_t(part)];
    if (img.isNull()) {
        const Part &p = m_parts[size_t(part)];
        const double s = partScale(p, bucket);
        // The image is the part's scaled bounds, rounded up, plus a transparent border of kPad
        // pixels on each side.
        const QSize px(int(std::ceil(p.bounds.width() * s)) + 2 * kPad,
                       int(std::ceil(p.bounds.height() * s)) + 2 * kPad);
        img = QImage(px, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.translate(kPad, kPad);
        ip.scale(s, s);
        // The element is drawn into a rectangle of its own bounds size at the origin, inside the
        // padding.
        m_svg->render(&ip, p.element, QRectF(QPointF(0, 0), p.bounds.size()));
    }
    return img;
}

void SvgCharacter::render(QPainter *painter, const QRectF &target, const QString &animation, int ms,
                          MouthShape mouth, qint64 clockMs, double lookX, double lookY) const
{
    if (!painter || target.isEmpty())
        return;
    const Animation *a = find(animation);
    if (a) {
        // A looping animation wraps, negative times included: -100 ms in a 1000 ms loop gives 900.
        // Any other animation clamps to 0..duration.
        ms = a->loop ? ((ms % a->duration) + a->duration) % a->duration
                     : std::clamp(ms, 0, a->duration);
    }

    // The pose of every part at this moment.
    std::vector<Pose> pose(m_parts.size());
    // Parts without a track keep a default pose with their own opacity.
    for (size_t i = 0; i < m_parts.size(); ++i)
        pose[i].op = m_parts[i].opacity;
    if (a) {
        for (const auto &[part, keys] : a->tracks) {
            Pose rest;
            rest.op = m_parts[size_t(part)].opacity;
            pose[size_t(part)] = sampleKeys(
                keys, ms, rest, [](const Key &k) { return k.pose; }, mix);
        }
    }

    // The state of every slot: the default, then the animation's switches up to now.
    QHash<QString, QString> state = m_slotDefaults;
    // Switches are in time order, so the latest one at or before ms wins.
    if (a)
        for (const StateKey &s : a->states)
            if (s.t <= ms)
                state.insert(s.slot, s.state);
    // A closed mouth leaves the slot to the animation and the defaults.
    if (mouth != MouthShape::Closed) {
        static const char *const names[] = {"closed", "open", "wide", "round"};
        state.insert(QStringLiteral("mouth"), QLatin1String(names[int(mouth)]));
    }
    // A blink closes the eyes only while the eyes slot is open.
    if (state.value(QStringLiteral("eyes")) == u"open" && blinkingAt(clockMs))
        state.insert(QStringLiteral("eyes"), QStringLiteral("closed"));

    double lx = lookX, ly = lookY;
    if (a && !a->look.empty()) {
        const QPointF l = sampleKeys(
            a->look, ms, QPointF(), [](const LookKey &k) { return QPointF(k.x, k.y); },
            [](QPointF from, QPointF to, double u) { return from + (to - from) * u; });
        lx += l.x();
        ly += l.y();
    }
    // The caller's look and the animation's look are added, then clamped to -1..1.
    lx = std::clamp(lx, -1.0, 1.0);
    ly = std::clamp(ly, -1.0, 1.0);

    // Design units to the target, keeping the proportions and standing on the bottom edge.
    const double fit = std::min(target.width() / m_size.width(), target.height() / m_size.height());
    const QPointF origin(target.center().x() - m_size.width() * fit / 2,
                         target.bottom() - m_size.height() * fit);
    const QTransform base = QTransform::fromTranslate(origin.x(), origin.y()).scale(fit, fit);
    const QTransform dev = painter->deviceTransform();
    // The square root of |determinant| is the linear scale of the device transform; a pixel ratio
    // of 2 gives determinant 4 and a scale of 2.
    const double devScale = std::sqrt(std::abs(dev.determinant()));
    // The device transform holds the pixel ratio. Parts are rasterised in steps of 1/64 of the
    // design size, at most 16 times it.
    const int bucket = std::max(1, qRound(std::clamp(fit * devScale, 0.0, 16.0) * 64));

    std::vector<QTransform> world(m_parts.size());
    std::vector<double> opacity(m_parts.size());
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    const QTransform outer = painter->worldTransform();
    const double outerOpacity = painter->opacity();
    // m_order runs parents first, so world[parent] exists before any child uses it.
    for (int i : m_order) {
        const Part &p = m_parts[size_t(i)];
        const Pose &q = pose[size_t(i)];
        const QPointF shift = QPointF(p.look.x() * lx, p.look.y() * ly);
        QTransform local;
        // Together these steps move the pivot to the origin, scale, rotate, and then move back
        // offset by the pose and the look shift, so rotation and scaling happen about the pivot.
        local.translate(p.pivot.x() + q.x + shift.x(), p.pivot.y() + q.y + shift.y());
        local.rotate(q.rot);
        local.scale(q.sx, q.sy);
        local.translate(-p.pivot.x(), -p.pivot.y());
        // In Qt's row-vector order, local * parent applies the part's own transform first and the
        // parent's after it.
        world[size_t(i)] = p.parent >= 0 ? local * world[size_t(p.parent)] : local;
        // Opacity multiplies down the parent chain.
        opacity[size_t(i)] = q.op * (p.parent >= 0 ? opacity[size_t(p.parent)] : 1.0);
    }
    // Parts are drawn in file order, which sets their stacking, not in the parents-first order.
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const Part &p = m_parts[i];
        // Parts at or below 0.004 opacity (about 1/255) are skipped.
        if (p.element.isEmpty() || opacity[i] <= 0.004)
            continue;
        // A slotted part is drawn only while its slot's state is one of its own.
        if (!p.slot.isEmpty() && !p.states.contains(state.value(p.slot)))
            continue;
        const QImage &img = partImage(int(i), bucket);
        if (img.isNull())
            continue;
        const double s = partScale(p, bucket);
        // The part's world transform is applied first, then design units to the target, then the
        // painter's own transform.
        painter->setWorldTransform(world[i] * base * outer);
        painter->setOpacity(outerOpacity * opacity[i]);
        // The image covers the bounds widened by the padding, which is kPad / s in design units.
        painter->drawImage(QRectF(p.bounds.topLeft() - QPointF(kPad / s, kPad / s),
                                  QSizeF(img.width() / s, img.height() / s)),
                           img);
    }
    painter->restore();
}

} // namespace wl
