#include "ui/focusring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace wl
{

namespace
{
const char *const kWatched = "wlFocusRing";
} // namespace

FocusRing::FocusRing(QWidget *host) : QWidget(host), m_host(host)
{
    setObjectName(QStringLiteral("focusRing"));
    setAccessibleName(tr("Keyboard focus"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { follow(now); });
}

void FocusRing::watch(QWidget *control)
{
    if (control)
        control->setProperty(kWatched, true);
}

void FocusRing::setScale(double s)
{
    m_scale = s < 1.0 ? 1.0 : s;
    place();
}

void FocusRing::follow(QWidget *focused)
{
    // A control whose focus goes to a part of it (a box's line edit) counts as focused.
    QWidget *w = focused;
    while (w && !w->property(kWatched).toBool() && w != m_host)
        w = w->parentWidget();
    if (w == m_host)
        w = nullptr;
    if (w && !m_host->isAncestorOf(w))
        w = nullptr;
    if (w == m_target)
        return;
    setChain(false);
    m_target = w;
    setChain(true);
    place();
}

// The target and the widgets between it and the host: a move of any of them moves the target.
void FocusRing::setChain(bool on)
{
    for (QWidget *w = m_target; w && w != m_host; w = w->parentWidget()) {
        if (on)
            w->installEventFilter(this);
        else
            w->removeEventFilter(this);
    }
}

bool FocusRing::eventFilter(QObject *, QEvent *e)
{
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        place();
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::place()
{
    if (!m_target || !m_target->isVisible() || !m_target->isEnabled()) {
        hide();
        return;
    }
    const int out = qRound(3 * m_scale); // the ring lies just outside the control
    const QRect r(m_target->mapTo(m_host, QPoint(0, 0)), m_target->size());
    setGeometry(r.adjusted(-out, -out, out, out) & m_host->rect());
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Dark outside, bright inside: seen on the sky background, the keyboard and the pictures.
    const double line = 2 * m_scale;
    const QRectF outer = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    p.setPen(QPen(QColor(0x14, 0x31, 0x5e), line));
    p.drawRoundedRect(outer, 5 * m_scale, 5 * m_scale);
    p.setPen(QPen(QColor(0xff, 0x8f, 0x00), line));
    p.drawRoundedRect(outer.adjusted(line, line, -line, -line), 4 * m_scale, 4 * m_scale);
}

} // namespace wl
