#pragma once

#include <QFont>

class QWidget;

namespace wl
{

// Whether the desktop draws translucent windows (a compositing manager runs). Without one a
// translucent window shows a black box, so the character windows shape themselves instead.
bool desktopComposites();
// For tests: force the answer (-1: ask the desktop again).
void setDesktopCompositesForTesting(int composites);

// Sets the flags every floating character window shares: frameless, above the others, a
// tool window that never takes the keyboard focus.
void makeFloatingWindow(QWidget *w);

// The type the balloons use: Andika, made for beginning readers, when installed.
QFont balloonFont(int pointSize);

} // namespace wl
