/*
 * Makes Return and Enter click a focused, enabled button through an event filter owned by the
 * button, with a property marking buttons that already have one.
 */
#include "ui/enterclicks.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace wl::keys
{

namespace
{

class EnterFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // The keypad modifier is stripped so the keypad's Enter counts like Return.
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        // Any other key, a modified Enter or a disabled button is passed on untouched.
        if (!enter || mods != Qt::NoModifier || !button || !button->isEnabled())
            return false;
        // Held down, the key would click again and again: one press, one click.
        if (!k->isAutoRepeat())
            button->click();
        // Repeats are consumed too, so they reach neither the button nor its parents.
        return true;
    }
};

const char *const kMarked = "wlEnterClicks";

} // namespace

void enterClicks(QAbstractButton *button)
{
    // The mark keeps a second call from installing a second filter, which would click twice.
    if (!button || button->property(kMarked).toBool())
        return;
    button->setProperty(kMarked, true);
    // The filter is the button's child, so it is deleted with the button.
    button->installEventFilter(new EnterFilter(button));
}

void enterClicksInside(QWidget *root)
{
    if (!root)
        return;
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        enterClicks(b);
}

} // namespace wl::keys
