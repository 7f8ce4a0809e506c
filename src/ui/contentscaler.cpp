/*
 * Scales a window laid out in fixed design pixels to its present size, keeping every child's
 * design rectangle, font and style sheet so that each new scale is computed from the design look
 * and never from an already scaled one. keepChildren takes that snapshot, place adds or moves
 * single widgets in design pixels, and follow, called after the window changes size, picks the
 * stepped factor and the centring corner and reapplies whatever changed. toPixels converts design
 * rectangles and offsets only the window's direct children by the corner, since deeper widgets sit
 * inside parents that are already scaled.
 */
#include "ui/contentscaler.h"

#include "ui/appearance.h"
#include "ui/focusring.h"
#include "ui/layoutrules.h"

#include <QRegularExpression>
#include <cmath>

namespace wl
{

ContentScaler::ContentScaler(QWidget *window)
    : m_window(window), m_design(window->size()), m_windowFont(window->font())
{
}

// Resets the design size and window font too, so it must be called while the window stands at its
// design look, before any follow has scaled it.
void ContentScaler::keepChildren()
{
    m_design = m_window->size();
    m_windowFont = m_window->font();
    m_kept.clear();
    for (QWidget *w : m_window->findChildren<QWidget *>()) {
        // A focus ring places itself around whatever it rings.
        if (w->isWindow() || qobject_cast<FocusRing *>(w))
            continue;
        // Widgets deleted later stay in the list; their QPointer turns null and apply skips them.
        m_kept.push_back({w, w->geometry(), w->font(), w->styleSheet()});
    }
}

ContentScaler::Kept *ContentScaler::find(const QWidget *w)
{
    for (Kept &k : m_kept)
        if (k.widget == w)
            return &k;
    return nullptr;
}

// A widget not yet kept gets its present font and style sheet as its design ones, so it should
// still be unscaled when first placed.
void ContentScaler::place(QWidget *w, const QRect &designRect)
{
    Kept *k = find(w);
    if (!k) {
        m_kept.push_back({w, designRect, w->font(), w->styleSheet()});
        k = &m_kept.back();
    }
    k->rect = designRect;
    w->setGeometry(toPixels(designRect, w->parentWidget()));
}

QRect ContentScaler::toPixels(const QRect &designRect, const QWidget *parent) const
{
    const QRect r = layout::scaledRect(designRect, m_scale);
    // Only direct children move by the corner; a grandchild's rectangle is relative to a parent
    // that has already moved.
    return parent == m_window ? r.translated(m_corner) : r;
}

void ContentScaler::apply(const Kept &k, bool restyle) const
{
    if (!k.widget)
        return;
    if (restyle) {
        k.widget->setFont(look::scaledFont(k.font, m_scale));
        if (!k.style.isEmpty())
            k.widget->setStyleSheet(scaledStyleSheet(k.style, m_scale));
    }
    k.widget->setGeometry(toPixels(k.rect, k.widget->parentWidget()));
}

// Worked example with a 647x433 design and a 1000x700 window: ratios 1.5456 and 1.6166, stepped to
// 1.5; width 970.5 rounds to 970 and height 649.5 to 650, giving the corner (15, 25).
bool ContentScaler::follow()
{
    const double s =
        layout::steppedScale(layout::scaleFactor(m_window->width(), m_window->height(), m_design));
    const QPoint corner((m_window->width() - layout::scaled(m_design.width(), s)) / 2,
                        (m_window->height() - layout::scaled(m_design.height(), s)) / 2);
    // A window smaller than the scaled content would give a negative corner; it is held at zero so
    // the content starts at the window's edge.
    const QPoint cornerKept(std::max(0, corner.x()), std::max(0, corner.y()));
    if (s == m_scale && cornerKept == m_corner)
        return false;
    const bool restyle = s != m_scale;
    m_scale = s;
    m_corner = cornerKept;
    if (restyle)
        m_window->setFont(look::scaledFont(m_windowFont, s));
    // When only the corner moved, nested widgets need nothing, because they are placed relative to
    // their parents.
    for (const Kept &k : m_kept)
        if (restyle || (k.widget && k.widget->parentWidget() == m_window))
            apply(k, restyle);
    return true;
}

QString ContentScaler::scaledStyleSheet(const QString &sheet, double s)
{
    if (s == 1.0)
        return sheet;
    // Only the digits before "px" are replaced, so a sign before them is kept; other units are
    // left alone.
    static const QRegularExpression length(QStringLiteral("(\\d+(?:\\.\\d+)?)px"));
    QString out;
    qsizetype last = 0;
    for (auto it = length.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(sheet).mid(last, m.capturedStart() - last);
        // A fractional length is rounded first: "1.5px" becomes 2, then 3px at s = 1.5; "4px" at
        // 1.5 becomes 6px.
        out += QString::number(layout::scaled(int(std::lround(m.captured(1).toDouble())), s)) +
               QStringLiteral("px");
        last = m.capturedEnd();
    }
    out += QStringView(sheet).mid(last);
    return out;
}

} // namespace wl
