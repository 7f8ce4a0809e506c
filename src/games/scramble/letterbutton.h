#pragma once

#include <QPoint>
#include <QPushButton>

namespace wl
{

// A big, bright letter tile of the word scramble. Pressed with the left button it lifts and
// follows the pointer; hovering over another tile lights that one up; letting go reports the
// drop and the tile settles back into the slot the game gives it. From the keyboard, Tab
// reaches the tile and the Left and Right arrows ask to move it one place along.
class LetterButton : public QPushButton
{
    Q_OBJECT
public:
    LetterButton(int index, QWidget *parent);

    int index() const { return m_index; }
    bool lifted() const { return m_lifted; }
    void setDropTarget(bool on);

signals:
    void dragStarted(int index);
    void dragMoved(int index, QPoint parentPos);   // the pointer, in the parent's coordinates
    void dragDropped(int index, QPoint parentPos); // the pointer where the button was let go
    void stepAsked(int index, int step);           // -1 one place left, +1 one place right

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    int m_index;
    bool m_lifted = false;
    bool m_target = false;
    QPoint m_grab;  // where the tile was taken hold of, in its own coordinates
    QPoint m_start; // its place before the drag
};

} // namespace wl
