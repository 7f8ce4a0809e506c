#pragma once

#include <QFrame>

class QLabel;

namespace wl
{

// The on-screen keyboard's frame: a caption strip ("Show Keyboard" / "Hide Keyboard") that
// toggles it when clicked, or when Space or Enter is pressed on it; clicks on its keys do not
// reach it. Tab reaches the frame and those keys the frame shows whole, never one cut off by
// the closed frame.
class KeyboardFrame : public QFrame
{
    Q_OBJECT
public:
    explicit KeyboardFrame(QWidget *parent = nullptr);
    void setCaption(const QString &caption);
    QString caption() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void childEvent(QChildEvent *e) override;

private:
    void updateKeyFocus();

    QLabel *m_caption;
};

} // namespace wl
