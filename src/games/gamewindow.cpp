#include "games/gamewindow.h"

#include "settings/settings.h"
#include "ui/helpviewer.h"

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

int storedPixels(const QString &key)
{
    bool ok = false;
    const float twips = settings::GetAppSetting(AppTitle, Section, key, QStringLiteral("1000"))
                            .trimmed()
                            .toFloat(&ok);
    return int(std::lround((ok && std::isfinite(twips) ? twips : 1000.0f) / TwipsPerPixel));
}

bool isNormal(const QWidget *window)
{
    return !(window->windowState() &
             (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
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

void restorePlacement(QWidget *window, const QString &leftKey, const QString &topKey)
{
    if (!window || !isNormal(window))
        return;
    const QPoint place(storedPixels(leftKey), storedPixels(topKey));
    if (QGuiApplication::screenAt(place))
        window->move(place);
    window->update();
}

void savePlacement(QWidget *window, const QString &leftKey, const QString &topKey)
{
    if (!window || !isNormal(window))
        return;
    const QPoint place = window->pos();
    settings::SaveAppSetting(AppTitle, Section, leftKey,
                             QString::number(float(place.x() * TwipsPerPixel)));
    settings::SaveAppSetting(AppTitle, Section, topKey,
                             QString::number(float(place.y() * TwipsPerPixel)));
}

QPoint centrePoint(const QWidget *window)
{
    const QPoint corner = window->pos();
    const double x = corner.x() * TwipsPerPixel * 0.0666666 + window->width() / 2.0;
    const double y = corner.y() * TwipsPerPixel * 0.0666666 + window->height() / 2.0;
    return {int(std::nearbyint(x)), int(std::nearbyint(y))};
}

void addHelpKey(QWidget *window)
{
    constexpr int GamesHelpTopic = 7;
    window->setProperty("helpTopic", GamesHelpTopic);
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(key, &QShortcut::activated, window,
                     [window] { showHelp(GamesHelpTopic, window); });
}

void paintBackground(QPainter &painter, const QRect &rect)
{
    QLinearGradient sky(rect.topLeft(), rect.bottomLeft());
    sky.setColorAt(0.0, QColor(120, 200, 255));
    sky.setColorAt(1.0, QColor(200, 236, 255));
    painter.fillRect(rect, sky);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 110));
    // A few soft stars, placed the same way every time.
    static const QPointF stars[] = {{0.08, 0.05}, {0.92, 0.12}, {0.55, 0.03}, {0.3, 0.95},
                                    {0.85, 0.9},  {0.05, 0.6},  {0.96, 0.55}};
    for (const QPointF &s : stars) {
        const QPointF c(rect.left() + s.x() * rect.width(), rect.top() + s.y() * rect.height());
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            const double r = (i % 2 ? 3.0 : 7.0);
            const double a = M_PI / 5 * i - M_PI / 2;
            const QPointF p = c + QPointF(r * std::cos(a), r * std::sin(a));
            i ? star.lineTo(p) : star.moveTo(p);
        }
        star.closeSubpath();
        painter.drawPath(star);
    }
    painter.restore();
}

} // namespace wl::games
