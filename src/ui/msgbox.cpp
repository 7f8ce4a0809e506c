#include "ui/msgbox.h"

#include "common/transcript.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPointer>

namespace wl
{

namespace
{
MessageBoxAnswerer g_answerer;

QString buttonName(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Ok:
        return QStringLiteral("OK");
    case QMessageBox::Cancel:
        return QStringLiteral("Cancel");
    case QMessageBox::Yes:
        return QStringLiteral("Yes");
    case QMessageBox::No:
        return QStringLiteral("No");
    default:
        return QStringLiteral("None");
    }
}
// Keeps the box's window alive while the box's own event loop runs. A screen reader can still
// press the window's buttons (modality does not stop it), and a window that deletes itself on
// closing would otherwise be deleted under the running box. Closed meanwhile, the window hides
// as usual, the box goes with it, and the deletion follows once the loop has returned.
class WindowKeeper : public QObject
{
public:
    WindowKeeper(QWidget *widget, QMessageBox *box)
        : m_window(widget ? widget->window() : nullptr), m_box(box)
    {
        if (!m_window)
            return;
        const int depth = m_window->property(kDepth).toInt();
        if (depth == 0 && m_window->testAttribute(Qt::WA_DeleteOnClose)) {
            m_window->setAttribute(Qt::WA_DeleteOnClose, false);
            m_window->setProperty(kDeleteOnClose, true);
        }
        m_window->setProperty(kDepth, depth + 1);
        m_window->installEventFilter(this);
    }
    ~WindowKeeper() override
    {
        if (!m_window)
            return;
        m_window->removeEventFilter(this);
        const int depth = m_window->property(kDepth).toInt() - 1;
        m_window->setProperty(kDepth, depth > 0 ? QVariant(depth) : QVariant());
        if (depth > 0 || !m_window->property(kDeleteOnClose).toBool())
            return;
        m_window->setProperty(kDeleteOnClose, QVariant());
        m_window->setAttribute(Qt::WA_DeleteOnClose, true);
        if (m_closed && !m_window->isVisible())
            m_window->deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_window) {
            if (e->type() == QEvent::Close)
                m_closed = true;
            else if (e->type() == QEvent::Hide && m_closed && m_box)
                m_box->reject();
        }
        return QObject::eventFilter(watched, e);
    }

private:
    static constexpr const char *kDepth = "wlBoxLoops";
    static constexpr const char *kDeleteOnClose = "wlDeleteAfterBoxes";
    QPointer<QWidget> m_window;
    QPointer<QMessageBox> m_box;
    bool m_closed = false;
};

} // namespace

QMessageBox::StandardButton msgBox(QWidget *parent, const QString &title, const QString &text,
                                   QMessageBox::StandardButtons buttons, QMessageBox::Icon icon)
{
    QMessageBox::StandardButton pressed;
    if (g_answerer) {
        pressed = g_answerer(title, text, buttons);
    } else {
        // On the heap: a stack box would be deleted twice if its parent went first.
        QPointer<QMessageBox> box = new QMessageBox(icon, title, text, buttons, parent);
        box->setObjectName(QStringLiteral("messageBox"));
        box->setAccessibleName(title);
        for (QAbstractButton *b : box->buttons()) // named like every other control
            b->setObjectName(QStringLiteral("messageBox") +
                             buttonName(QMessageBox::StandardButton(box->standardButton(b))));
        int r = QMessageBox::NoButton;
        {
            const WindowKeeper keeper(parent, box);
            r = box->exec();
        }
        delete box.data();
        pressed = QMessageBox::StandardButton(r);
        if (pressed == QMessageBox::NoButton || !(buttons & pressed)) {
            // Closed with the window's close box: the escape button's answer.
            pressed = (buttons & QMessageBox::Cancel) ? QMessageBox::Cancel
                      : (buttons & QMessageBox::No)   ? QMessageBox::No
                                                      : QMessageBox::Ok;
        }
    }
    transcript::messageBox(title, text, buttonName(pressed));
    return pressed;
}

void setMessageBoxAnswererForTesting(MessageBoxAnswerer answerer)
{
    g_answerer = std::move(answerer);
}

} // namespace wl
