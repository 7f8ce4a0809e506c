#include "ui/msgbox.h"

#include "common/transcript.h"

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
} // namespace

QMessageBox::StandardButton msgBox(QWidget *parent, const QString &title, const QString &text,
                                   QMessageBox::StandardButtons buttons, QMessageBox::Icon icon)
{
    QMessageBox::StandardButton pressed;
    if (g_answerer) {
        pressed = g_answerer(title, text, buttons);
    } else {
        QMessageBox box(icon, title, text, buttons, parent);
        box.setObjectName(QStringLiteral("messageBox"));
        box.setAccessibleName(title);
        const int r = box.exec();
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
