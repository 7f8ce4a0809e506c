#include "ui/keyboardframe.h"

#include <QLabel>
#include <QMouseEvent>

namespace wl
{

KeyboardFrame::KeyboardFrame(QWidget *parent) : QFrame(parent), m_caption(new QLabel(this))
{
    setFrameShape(QFrame::StyledPanel);
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_caption->move(8, 0);
    setCaption(QStringLiteral("Show Keyboard"));
}

void KeyboardFrame::setCaption(const QString &caption)
{
    m_caption->setText(caption);
    m_caption->adjustSize();
    setAccessibleName(caption);
}

QString KeyboardFrame::caption() const
{
    return m_caption->text();
}

void KeyboardFrame::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        emit clicked();
    QFrame::mousePressEvent(e);
}

} // namespace wl
