#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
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

// Moves the window to its stored left and top edges (twips, default 1000) when it is in the
// normal state. A stored place that no screen shows is ignored.
void restorePlacement(QWidget *window, const QString &leftKey, const QString &topKey);
// Stores the left and top edges (twips) when the window is in the normal state.
void savePlacement(QWidget *window, const QString &leftKey, const QString &topKey);

// The screen point near the middle of the window where the Genie is placed from:
// the window's left edge in twips x 0.0666666 + half its inner width, and the same for the top,
// each rounded to the nearest whole number, halves to even.
QPoint centrePoint(const QWidget *window);

// F1 in the window opens the help on the games (topic 7).
void addHelpKey(QWidget *window);

// The games' painted background picture: a soft sky with a few stars.
void paintBackground(QPainter &painter, const QRect &rect);

} // namespace wl::games
