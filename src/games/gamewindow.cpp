/*
 * Helpers shared by the game windows: a font, window placement, screen and window-state checks, a
 * caption width estimate, the F1 help key, and the painted background. Placement is stored in the
 * application settings as twips under keys the caller supplies, and is converted to pixels at 15
 * twips per pixel. readPlacement and writePlacement move a StoredPlace through the settings store,
 * and pixels and fromPixels convert it. paintBackground fills a gradient and draws fixed stars
 * sized by a scale factor.
 */
#include "games/gamewindow.h"

#include "settings/settings.h"
#include "ui/helpviewer.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <cmath>

namespace wl::games
{

namespace
{
constexpr double TwipsPerPixel = 15.0;
const QString AppTitle = QStringLiteral("Wordlark");
const QString Section = QStringLiteral("Settings");

double storedTwips(const QString &key)
{
    bool ok = false;
    const float twips =
        store::GetAppSetting(AppTitle, Section, key, QStringLiteral("1000")).trimmed().toFloat(&ok);
    // A missing or unparsable setting yields 1000 twips, which is about 67 pixels.
    return ok && std::isfinite(twips) ? twips : 1000.0;
}
} // namespace

QFont gameFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Andika"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QPoint StoredPlace::pixels() const
{
    // For example, 1500 twips left and 3000 top give the pixel point (100, 200).
    return {int(std::lround(leftTwips / TwipsPerPixel)),
            int(std::lround(topTwips / TwipsPerPixel))};
}

StoredPlace StoredPlace::fromPixels(QPoint pixels)
{
    return {pixels.x() * TwipsPerPixel, pixels.y() * TwipsPerPixel};
}

StoredPlace readPlacement(const QString &leftKey, const QString &topKey)
{
    return {storedTwips(leftKey), storedTwips(topKey)};
}

bool isOnScreen(QPoint place)
{
    // A point that no screen contains gives false, so a place saved on a screen that is gone can
    // be caught.
    return QGuiApplication::screenAt(place) != nullptr;
}

void writePlacement(const QString &leftKey, const QString &topKey, const StoredPlace &place)
{
    store::SaveAppSetting(AppTitle, Section, leftKey,
                          QString::number(double(float(place.leftTwips)), 'g', 7));
    store::SaveAppSetting(AppTitle, Section, topKey,
                          QString::number(double(float(place.topTwips)), 'g', 7));
}

bool isNormal(const QWidget *window)
{
    // A minimized, maximized or full-screen window each count as not normal.
    return !(window->windowState() &
             (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

QPoint centrePoint(QPoint corner, QSize size)
{
    // Multiplying by 15 and then 0.0666666 gives almost the corner itself: corner x 100 with width
    // 300 gives 249.9999, rounded to 250.
    const double x = corner.x() * TwipsPerPixel * 0.0666666 + size.width() / 2.0;
    const double y = corner.y() * TwipsPerPixel * 0.0666666 + size.height() / 2.0;
    return {int(std::nearbyint(x)), int(std::nearbyint(y))};
}

int widthForCaption(const QString &caption)
{
    // Title bars use a bold face near the program's own size; the icon and the three buttons
    // take about 120 pixels more.
    QFont font = QGuiApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(caption) + 120;
}

void addHelpKey(QWidget *window)
{
    constexpr int GamesHelpTopic = 7;
    window->setProperty("helpTopic", GamesHelpTopic);
    // Because the shortcut is parented to the window, it is deleted with the window and fires only
    // while that window is active.
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(key, &QShortcut::activated, window,
                     [window] { showHelp(GamesHelpTopic, window); });
}

void paintBackground(QPainter &painter, const QRect &rect, double scale)
{
    QLinearGradient sky(rect.topLeft(), rect.bottomLeft());
    sky.setColorAt(0.0, QColor(120, 200, 255));
    sky.setColorAt(1.0, QColor(200, 236, 255));
    painter.fillRect(rect, sky);
    // save and restore leave the caller's pen, brush and render hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 110));
    // A few soft stars, placed the same way every time.
    static const QPointF stars[] = {{0.08, 0.05}, {0.92, 0.12}, {0.55, 0.03}, {0.3, 0.95},
                                    {0.85, 0.9},  {0.05, 0.6},  {0.96, 0.55}};
    for (const QPointF &s : stars) {
        // Star positions are fractions of the rectangle, so the stars follow its size and offset.
        const QPointF c(rect.left() + s.x() * rect.width(), rect.top() + s.y() * rect.height());
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            // Ten points alternate between an outer radius of 7 and an inner radius of 3, times
            // scale, which makes a five-pointed star.
            const double r = (i % 2 ? 3.0 : 7.0) * scale;
            // The angles step by 36 degrees from -90, so the first outer point faces straight up.
            const double a = M_PI / 5 * i - M_PI / 2;
            const QPointF p = c + QPointF(r * std::cos(a), r * std::sin(a));
            // The first point starts the path, and each later point draws a line to it.
            i ? star.lineTo(p) : star.moveTo(p);
        }
        star.closeSubpath();
        painter.drawPath(star);
    }
    painter.restore();
}

} // namespace wl::games
