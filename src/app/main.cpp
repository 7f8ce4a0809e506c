#include "app/frmmain.h"
#include "app/startup.h"

#include <QApplication>
#include <memory>

int main(int argc, char **argv)
{
    wl::choosePlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wordlark"));
    QApplication::setOrganizationName(QStringLiteral("Vantorel Inc"));
    QApplication::setDesktopFileName(QStringLiteral("wordlark"));
    std::unique_ptr<wl::frmMain> w(wl::Main());
    return app.exec();
}
