#include "app/frmmain.h"
#include "app/startup.h"
#include "common/datafolder.h"
#include "ui/msgbox.h"

#include <QApplication>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    wl::choosePlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wordlark"));
    QApplication::setOrganizationName(QStringLiteral("Vantorel Inc"));
    QApplication::setDesktopFileName(QStringLiteral("example.vantorel.wordlark"));
    // An installed copy needs a data folder it can write; without one it stops here, before
    // anything is written anywhere.
    const QString problem = wl::prepareAppFolder(wl::appFolders());
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "wordlark: %s\n", qPrintable(problem));
        wl::msgBox(nullptr, QStringLiteral("Wordlark"), problem, QMessageBox::Ok,
                   QMessageBox::Critical);
        return 1;
    }
    std::unique_ptr<wl::frmMain> w(wl::Main());
    return app.exec();
}
