#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace wl
{

// The floating window a character stands in: frameless, above the other windows, never
// taking the keyboard focus. It shows the frame the character last drew; without a
// compositing desktop it is shaped to the drawing's outline.
class CharacterWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CharacterWindow(const QString &name);

    // Shows this frame (premultiplied ARGB at the window's size and pixel ratio).
    void setFrame(const QImage &frame);
    const QImage &frame() const { return m_frame; }

    // Right-click on the character, when its context menu is on.
    std::function<void(const QPoint &globalPos)> onContextMenu;

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QImage m_frame;
};

} // namespace wl
