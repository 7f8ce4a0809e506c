#include "games/gamewindowbase.h"

#include "games/gamewindow.h"

#include <QCloseEvent>
#include <QPainter>
#include <QTimer>

namespace wl
{

GameWindowBase::GameWindowBase(QWidget *mainWindow, const QString &placementKey)
    : QWidget(mainWindow, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow), m_placementKey(placementKey)
{
}

bool GameWindowBase::beginActivation()
{
    if (m_activated || m_closing)
        return false;
    m_activated = true;
    games::restorePlacement(this, m_placementKey + QStringLiteral("Left"),
                            m_placementKey + QStringLiteral("Top"));
    return true;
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
    if (!m_closing) {
        m_closing = true;
        games::savePlacement(this, m_placementKey + QStringLiteral("Left"),
                             m_placementKey + QStringLiteral("Top"));
        closing();
    }
    e->accept();
    hide();
    if (m_mainWindow)
        m_mainWindow->show();
}

void GameWindowBase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    games::paintBackground(p, rect());
}

} // namespace wl
