#pragma once

#include <QFrame>

class QLabel;

namespace wl
{

// The on-screen keyboard's frame: a caption strip ("Show Keyboard" / "Hide Keyboard") that
// toggles it when clicked; clicks on its keys do not reach it.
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

private:
    QLabel *m_caption;
};

} // namespace wl
