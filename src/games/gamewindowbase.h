#pragma once

#include "games/gamewindow.h"
#include "ui/contentscaler.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace wl
{

class Agent;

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
    // The centre point the Genie is placed from, by where the window was put: a window manager
    // may report the move a while after it was asked for.
    QPoint placedCentre() const;
    // The screen point `dx`, `dy` design pixels from `centre`: the offsets grow with the content.
    QPoint fromCentre(QPoint centre, int dx, int dy) const;
    // How many times its design size the content is drawn (1 at the design size).
    double contentScale() const { return m_scaler.scale(); }
    // Where the Genie stands out of sight: above and left of the screen, as far as it is big.
    QPoint outOfSight() const { return fromCentre(QPoint(), -200, -200); }

protected:
    // The first step of activateStep: false when the game has started already or the window is
    // closing; otherwise marks it started and restores the stored placement.
    bool beginActivation();
    // The end of the window's construction: its present size and controls are its design, and
    // from now on a bigger window shows them bigger. `agent`'s characters grow with them.
    void finishDesign(Agent *agent);
    ContentScaler &scaler() { return m_scaler; }
    const ContentScaler &scaler() const { return m_scaler; }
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
    void moveEvent(QMoveEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    // Placement by the inner area: asked for and read back alike, whatever the window
    // manager's frame, so an unmoved window comes back exactly where it was.
    void restorePlacement();
    void savePlacement();
    QPoint innerCorner() const;
    // Carries the characters along when the content grows or moves.
    void followContent();

    QPointer<QWidget> m_mainWindow;
    QString m_placementKey;
    games::StoredPlace m_place; // as read; stored back unchanged while the window stays there
    bool m_placed = false;      // m_place was applied
    bool m_arrived = false;     // the window system has reported it standing there
    bool m_applying = false;
    bool m_activated = false;
    bool m_closing = false;
    ContentScaler m_scaler;
    QPointer<Agent> m_agent;
    QPoint m_followedCentre; // where the characters were last placed from
    double m_followedScale = 1.0;
};

} // namespace wl
