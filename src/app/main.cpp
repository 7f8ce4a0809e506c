#include "app/frmmain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    wl::frmMain w;
    w.show();
    return app.exec();
}
