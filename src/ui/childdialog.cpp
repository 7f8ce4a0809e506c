#include "ui/childdialog.h"

#include "common/apppaths.h"
#include "ui/helpviewer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace wl
{

ChildDialog::ChildDialog(QWidget *mainWindow, const QString &background, int topic)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      helpTopic(topic), m_main(mainWindow), m_background(contentPath(background))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    if (mainWindow)
        setWindowIcon(mainWindow->windowIcon());
}

void ChildDialog::centreOnScreen()
{
    if (QScreen *s = m_main ? m_main->screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void ChildDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // It stands in for the main window, so it takes the keyboard (a bare X server gives a new
    // window no focus of its own).
    activateWindow();
}

void ChildDialog::reject()
{
    close();
}

void ChildDialog::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        showHelp(helpTopic, this);
        return;
    }
    QDialog::keyPressEvent(e);
}

void ChildDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_background.isNull())
        p.fillRect(rect(), QColor(0xdf, 0xf2, 0xff));
    else
        p.drawPixmap(rect(), m_background);
}

void ChildDialog::closeEvent(QCloseEvent *e)
{
    hide();
    if (m_main)
        m_main->show(); // back to the main window, whose activate step runs again
    e->accept();
}

} // namespace wl
