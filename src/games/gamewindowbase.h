#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace wl
{

// What the two game windows share as windows: the game starts on the first activation after
// the window is shown (or right after the show on platforms that never activate a window),
// the placement is restored then and stored on closing, the background is painted, and
// closing shows the main window again.
class GameWindowBase : public QWidget
{
    Q_OBJECT
public:
    // `placementKey` names the stored placement: "<key>Left" and "<key>Top".
    GameWindowBase(QWidget *mainWindow, const QString &placementKey);

    // Starts the game: runs once, on the first activation after the window is shown.
    virtual void activateStep() = 0;
    bool isClosing() const { return m_closing; }

protected:
    // The first step of activateStep: false when the game has started already or the window is
    // closing; otherwise marks it started and restores the stored placement.
    bool beginActivation();
    // Closing, once: the game lets go of its characters and timers here.
    virtual void closing() = 0;
    // Whether the window is still there and not closing; reads nothing through a deleted window.
    template <typename W> static bool stillOpen(const QPointer<W> &self)
    {
        return self && !self->isClosing();
    }

    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QPointer<QWidget> m_mainWindow;
    QString m_placementKey;
    bool m_activated = false;
    bool m_closing = false;
};

} // namespace wl
