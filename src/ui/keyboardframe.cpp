/*
 * The on-screen keyboard's frame, which emits clicked for a left click on it or for Space, Return
 * or Enter, and keeps its keys' focus policies in step with its size.
 */
#include "ui/keyboardframe.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace wl
{

KeyboardFrame::KeyboardFrame(QWidget *parent) : QFrame(parent), m_caption(new QLabel(this))
{
    setFrameShape(QFrame::StyledPanel);
    // Tab only: a click on the frame leaves the focus where the child is typing.
    setFocusPolicy(Qt::TabFocus);
    // Clicks on the caption fall through to the frame, so they emit clicked too.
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
    // The base handler still runs, so the press is handled as usual after the signal.
    QFrame::mousePressEvent(e);
}

void KeyboardFrame::keyPressEvent(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    if (mods == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Auto-repeats are swallowed so a held key toggles once.
        if (!e->isAutoRepeat())
            emit clicked();
        return;
    }
    // Other keys, Tab among them, go to the base handler.
    QFrame::keyPressEvent(e);
}

void KeyboardFrame::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    // Opening or closing the frame changes which keys lie fully inside it.
    updateKeyFocus();
}

void KeyboardFrame::childEvent(QChildEvent *e)
{
    QFrame::childEvent(e);
    // Keys added after construction get their policy once they are polished.
    if (e->type() == QEvent::ChildPolished)
        updateKeyFocus();
}

void KeyboardFrame::updateKeyFocus()
{
    // Like the frame, a key is reached by Tab and not taken by a click.
    for (QAbstractButton *key : findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        key->setFocusPolicy(rect().contains(key->geometry()) ? Qt::TabFocus : Qt::NoFocus);
}

} // namespace wl
