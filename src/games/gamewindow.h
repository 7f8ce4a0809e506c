#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;
class QRect;
class QWidget;

// What the two game windows share: their type, their placement in the application settings
// area, their centre point and their painted background.
namespace wl::games
{

// The child-friendly type of the games, bold or regular, sized in pixels.
QFont gameFont(int pixelSize, bool bold = true);

// A game window's stored place: the twips as stored and the pixels they stand for.
struct StoredPlace {
    double leftTwips = 1000;
    double topTwips = 1000;
    QPoint pixels() const;
    static StoredPlace fromPixels(QPoint pixels);
};

// The stored left and top edges (twips, default 1000).
StoredPlace readPlacement(const QString &leftKey, const QString &topKey);
// Whether a window may be put at the place: some screen shows it.
bool isOnScreen(QPoint place);
// Stores the place, each value as the text of a single-precision number.
void writePlacement(const QString &leftKey, const QString &topKey, const StoredPlace &place);
// Whether the window is in the normal state (neither minimised, maximised nor full screen).
bool isNormal(const QWidget *window);

// The screen point near the middle of a window whose inner area stands at `corner`, where the
// Genie is placed from: the left edge in twips x 0.0666666 + half the inner width, and the same
// for the top, each rounded to the nearest whole number, halves to even.
QPoint centrePoint(QPoint corner, QSize size);

// The window width a caption needs in full beside the window manager's icon and buttons.
int widthForCaption(const QString &caption);

// F1 in the window opens the help on the games (topic 7).
void addHelpKey(QWidget *window);

// The games' painted background picture: a soft sky with a few stars.
// Its stars grow with a window's content (`scale`).
void paintBackground(QPainter &painter, const QRect &rect, double scale = 1.0);

} // namespace wl::games
