#pragma once

#include <QPointer>
#include <QWidget>

namespace wl
{

// A ring drawn around whichever watched control has the keyboard focus. Picture buttons, the
// on-screen keys and tool buttons show no focus of their own, and a child who moves with Tab
// must see where the focus is. The ring lies over the host's children and lets the mouse
// through.
class FocusRing : public QWidget
{
    Q_OBJECT
public:
    explicit FocusRing(QWidget *host);
    void watch(QWidget *control);
    // Lines `s` times as thick, for content drawn `s` times as big.
    void setScale(double s);
    // The control the ring is drawn around now, if any.
    QWidget *target() const { return m_target; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void follow(QWidget *focused);
    void place();
    void setChain(bool on);

    QWidget *m_host;
    QPointer<QWidget> m_target;
    double m_scale = 1.0;
};

} // namespace wl
