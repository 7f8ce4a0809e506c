/*
 * The shared window behaviour of the games. The constructor and finishDesign fix the design size.
 * Later resize and move events feed the content scaler and carry the characters along from the
 * centre they were last placed from. The first activation, or a zero-delay timer after the show,
 * calls the subclass's activateStep, which calls beginActivation to restore the stored placement.
 * Closing stores the placement once and shows the main window again. m_placed, m_arrived and
 * m_applying together decide whether the asked-for corner or the reported one counts as the
 * window's place.
 */
#include "games/gamewindowbase.h"

#include "characters/agent.h"
#include "games/gamewindow.h"
#include "ui/focusring.h"
#include "ui/layoutrules.h"

#include <QCloseEvent>
#include <QPainter>
#include <QTimer>

namespace wl
{

// The flags make a separate top-level window with a title, system menu, minimise, maximise and
// close buttons. The main window is its parent and the window shown again on closing.
GameWindowBase::GameWindowBase(QWidget *mainWindow, const QString &placementKey)
    : QWidget(mainWindow, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow), m_placementKey(placementKey), m_scaler(this)
{
}

void GameWindowBase::finishDesign(Agent *agent)
{
    m_agent = agent;
    // The size at this moment becomes the smallest the window may take, so the content only scales
    // up from its design; the next line lifts any maximum.
    setMinimumSize(size());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_scaler.keepChildren();
}

QPoint GameWindowBase::fromCentre(QPoint centre, int dx, int dy) const
{
    const double s = contentScale();
    // The offsets are scaled by the content's factor, so a point placed relative to the centre
    // keeps its place against the drawn controls as the window grows.
    return centre + QPoint(layout::scaled(dx, s), layout::scaled(dy, s));
}

void GameWindowBase::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // m_agent is null until finishDesign, so no scale is passed on before then.
    if (m_scaler.follow() && m_agent)
        m_agent->setContentScale(m_scaler.scale());
    for (FocusRing *ring : findChildren<FocusRing *>(Qt::FindDirectChildrenOnly))
        ring->setScale(m_scaler.scale());
    followContent();
}

void GameWindowBase::followContent()
{
    // While hidden or minimised, the last followed centre is left as it was, so the next real move
    // is measured from it.
    if (!isVisible() || isMinimized())
        return;
    const QPoint centre = placedCentre();
    // The first call only records the centre: m_followedCentre starts as a null point, so there is
    // nothing to carry the characters from.
    if (m_agent && !m_followedCentre.isNull())
        m_agent->followContent(m_followedCentre, m_followedScale, centre, contentScale());
    m_followedCentre = centre;
    m_followedScale = contentScale();
}

bool GameWindowBase::beginActivation()
{
    if (m_activated || m_closing)
        return false;
    // Set before restoring, so the activate event and the timer from showEvent cannot both start
    // the game.
    m_activated = true;
    restorePlacement();
    return true;
}

QPoint GameWindowBase::innerCorner() const
{
    return geometry().topLeft();
}

void GameWindowBase::restorePlacement()
{
    // A minimised, maximised or full-screen window keeps the place the window manager gives it.
    if (!games::isNormal(this))
        return;
    const games::StoredPlace place = games::readPlacement(m_placementKey + QStringLiteral("Left"),
                                                          m_placementKey + QStringLiteral("Top"));
    // A stored place that no screen shows is ignored, and the window stays where it already
    // stands.
    if (!games::isOnScreen(place.pixels()))
        return;
    m_place = place;
    m_placed = true;
    // Cleared so that placedCentre uses the asked-for place until a move event confirms it.
    m_arrived = false;
    // The move event sent from inside setGeometry is our own request, not the window manager's
    // word; a reply about the old place may still follow it.
    m_applying = true;
    setGeometry(QRect(place.pixels(), size()));
    m_applying = false;
    update();
}

void GameWindowBase::savePlacement()
{
    if (!games::isNormal(this))
        return;
    const QPoint corner = innerCorner();
    const games::StoredPlace place =
        m_placed && corner == m_place.pixels() ? m_place : games::StoredPlace::fromPixels(corner);
    games::writePlacement(m_placementKey + QStringLiteral("Left"),
                          m_placementKey + QStringLiteral("Top"), place);
}

QPoint GameWindowBase::placedCentre() const
{
    // Until the window reports standing where it was put, the place asked for counts.
    const QPoint corner = m_placed && !m_arrived ? m_place.pixels() : innerCorner();
    return games::centrePoint(corner, size());
}

void GameWindowBase::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    // Only a move that comes from outside setGeometry and matches the asked-for corner counts as
    // arrival.
    if (m_placed && !m_applying && innerCorner() == m_place.pixels())
        m_arrived = true;
    followContent();
}

bool GameWindowBase::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && !m_activated)
        activateStep();
    return QWidget::event(e);
}

void GameWindowBase::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Platforms that never activate a window still start the game.
    QTimer::singleShot(0, this, [this] {
        if (!m_activated)
            activateStep();
    });
}

void GameWindowBase::closeEvent(QCloseEvent *e)
{
    // The save and the game's release run once, even if a close event comes again.
    if (!m_closing) {
        m_closing = true;
        savePlacement();
        closing();
    }
    e->accept();
    hide();
    // m_mainWindow is a QPointer, so a main window already deleted is simply not shown.
    if (m_mainWindow)
        m_mainWindow->show();
}

void GameWindowBase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The background's stars are drawn at the content's scale.
    games::paintBackground(p, rect(), contentScale());
}

} // namespace wl
