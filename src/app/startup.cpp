#include "app/startup.h"

#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "common/appinfo.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "settings/settings.h"
#include "ui/msgbox.h"
#include "version.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>

namespace wl
{

namespace
{

// WORDLARK_STARTUP_PROBE names a file to which the start-up appends "<stage> <epoch ms> <peak
// resident kB>" when the splash is first painted and when the main window is up; the start-up
// benchmark reads it.
void probe(const char *stage)
{
    const QString file = qEnvironmentVariable("WORDLARK_STARTUP_PROBE");
    if (file.isEmpty())
        return;
    qint64 peakKb = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peakKb = line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    QFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Append))
        out.write(QByteArray(stage) + ' ' +
                  QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + ' ' +
                  QByteArray::number(peakKb) + '\n');
}

} // namespace

void choosePlatform()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return;
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        return; // no XWayland to ask for
    // The first of the list that loads is used, so a system without the X11 plugin keeps
    // running on Wayland.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

frmMain *Main()
{
    ProgramState &st = ProgramState::instance();
    st.currentUser = setting::readText(setting::User);

    auto *w = new frmMain;                        // its load step runs here
    QApplication::setWindowIcon(w->windowIcon()); // the game windows and dialogs share it
    {
        frmSplash splash(w->windowIcon());
        bool probed = false;
        QObject::connect(&splash, &frmSplash::painted, &splash, [&probed] {
            if (!probed) {
                probed = true;
                probe("splash");
            }
        });
        splash.show();
        splash.repaint();
        WaitSeconds(2);
        splash.close();
    }
    // A damaged settings file is told once, in plain words; the program runs on defaults.
    const QString problem = store::takeStartupProblem();
    if (!problem.isEmpty())
        msgBox(nullptr, QString::fromLatin1(kProductName), problem, QMessageBox::Ok,
               QMessageBox::Warning);
    w->show();
    if (qEnvironmentVariableIsSet("WORDLARK_STARTUP_PROBE")) {
        processPendingEvents();
        probe("main");
    }
    return w;
}

} // namespace wl
