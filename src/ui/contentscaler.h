#pragma once

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <vector>

namespace wl
{

// Grows a window laid out in fixed pixels with the window: every widget inside it is placed,
// sized, lettered and styled scale() times its design look, and the whole content stays in
// the middle, so the margins show the window's own background. The factor is the smaller of
// the two ratios to the design size in steps of a sixteenth (never below 1): at the design
// size, or smaller, every widget stands exactly as designed.
class ContentScaler
{
public:
    // `window`'s present size is its design size.
    explicit ContentScaler(QWidget *window);

    QSize designSize() const { return m_design; }
    // Takes every widget inside the window, as it stands now, as its design look; widgets that
    // are windows of their own (menus) and focus rings are left alone.
    void keepChildren();
    // Puts `w` at `designRect` (its parent's design pixels), now and at every later scale.
    void place(QWidget *w, const QRect &designRect);
    // Follows the window's present size; true when the factor or the content's corner moved.
    bool follow();

    double scale() const { return m_scale; }
    // A design rectangle of `parent`'s children in its present pixels.
    QRect toPixels(const QRect &designRect, const QWidget *parent) const;

    // A style sheet with every length in pixels `s` times as long.
    static QString scaledStyleSheet(const QString &sheet, double s);

private:
    struct Kept {
        QPointer<QWidget> widget;
        QRect rect;
        QFont font;
        QString style;
    };
    Kept *find(const QWidget *w);
    void apply(const Kept &k, bool restyle) const;

    QWidget *m_window;
    QSize m_design;
    QFont m_windowFont;
    double m_scale = 1.0;
    QPoint m_corner; // the content's top-left corner in the window
    std::vector<Kept> m_kept;
};

} // namespace wl
