/*
 * Shows a character's latest frame in a floating window and passes right-clicks on to a callback.
 * setFrame stores the image, reshapes the window from the image's alpha when the desktop does not
 * composite, and schedules a repaint. paintEvent then draws the stored image at the origin.
 */
#include "characters/characterwindow.h"

#include "characters/desktopsupport.h"

#include <QBitmap>
#include <QContextMenuEvent>
#include <QPainter>

namespace wl
{

CharacterWindow::CharacterWindow(const QString &name)
{
    setObjectName(name);
    setAccessibleName(name);
    setWindowTitle(name);
    makeFloatingWindow(this);
}

void CharacterWindow::setFrame(const QImage &frame)
{
    m_frame = frame;
    if (!desktopComposites() && !frame.isNull()) {
        // The shape follows the drawing's alpha; the mask is in device-independent pixels.
        QImage alpha = frame.createAlphaMask();
        // Example: a 200x300 window at pixel ratio 2 is given a 400x600 frame, so the mask is
        // scaled down to 200x300.
        if (frame.devicePixelRatio() != 1.0)
            alpha = alpha.scaled(size());
        setMask(QBitmap::fromImage(alpha));
    }
    update();
}

void CharacterWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (desktopComposites()) {
        // Clearing with Source mode leaves transparent pixels, so parts of the previous frame
        // cannot show where the new one is transparent.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (!m_frame.isNull())
        p.drawImage(QPoint(0, 0), m_frame);
}

void CharacterWindow::contextMenuEvent(QContextMenuEvent *event)
{
    // With no callback set, a right-click does nothing.
    if (onContextMenu)
        onContextMenu(event->globalPos());
}

} // namespace wl
