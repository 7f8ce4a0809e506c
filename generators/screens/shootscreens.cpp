// Draws each screen of the main window and the other windows into PNG files, for the docs and
// the help pages:  wordlark_screens <output folder>
// Run it under a real X server (xvfb-run) with WORDLARK_HOME set to the built application
// folder, so that the pictures and fonts are the installed ones.
#include "app/frmabout.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/screenflow.h"
#include "characters/frmoptions.h"
#include "ui/helpviewer.h"
#include "ui/keyboardframe.h"
#include "users/signin.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

using namespace wl;

namespace
{
QString g_out;

void shoot(QWidget *w, const QString &name)
{
    QTest::qWait(50);
    if (!w->grab().save(QDir(g_out).filePath(name + QStringLiteral(".png"))))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: wordlark_screens <output folder>\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);

    {
        frmSplash splash(QIcon{});
        splash.show();
        shoot(&splash, QStringLiteral("splash"));
    }

    frmMain w;
    // The screens alone: the activate step restores the placement but starts no greeting and
    // loads no characters.
    QObject::disconnect(&w, &frmMain::activated, nullptr, nullptr);
    QObject::disconnect(&w, &frmMain::startOverChosen, nullptr, nullptr);
    QObject::disconnect(&w.flow().signIn(), &SignIn::nameScreenShown, nullptr, nullptr);
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    QTest::qWait(600);
    w.DrawImage();
    w.ShowMenu();

    w.ScreenClear();
    shoot(&w, QStringLiteral("blank"));

    w.ScreenClear();
    w.Label1()->show();
    w.UNText()->addItems({QStringLiteral("Sam"), QStringLiteral("Alex")});
    w.UNText()->setCurrentText(QStringLiteral("Sam"));
    w.UNText()->show();
    w.CMDCON()->show();
    shoot(&w, QStringLiteral("name"));

    w.ScreenClear();
    w.CMDNEW()->show();
    w.CMDOLD()->show();
    w.CMDOLD()->setEnabled(true);
    shoot(&w, QStringLiteral("startchoice"));

    w.ScreenClear();
    w.Label1()->setText(QStringLiteral("ENTER SPELLING WORD NUMBER 3"));
    w.Label1()->adjustSize();
    w.Screensize();
    w.Label1()->show();
    w.Label2()->show();
    w.WORDTEXT()->setText(QStringLiteral("rain"));
    w.SENTEXT()->setText(QStringLiteral("The rain is falling on the roof."));
    for (QWidget *c :
         std::initializer_list<QWidget *>{w.WORDTEXT(), w.SENTEXT(), w.CMDNEXT(), w.CMDDONE()})
        c->show();
    shoot(&w, QStringLiteral("newweek"));

    w.ScreenClear();
    w.TESTWORD()->setText(QStringLiteral("rain"));
    for (QWidget *c :
         std::initializer_list<QWidget *>{w.TESTWORD(), w.CMDRPT(), w.CMDCON2(), w.frmkey()})
        c->show();
    shoot(&w, QStringLiteral("test"));
    w.frmkey_Click();
    shoot(&w, QStringLiteral("keyboard"));
    w.frmkey_Click();

    w.ScreenClear();
    for (int i = 0; i < 3; ++i) {
        w.cmdgame(i)->show();
        w.Shape1(i)->show();
    }
    shoot(&w, QStringLiteral("games"));

    w.ScreenClear();
    w.HideToolbar();
    w.Label1()->show();
    w.UNText()->show();
    w.CMDCON()->show();
    shoot(&w, QStringLiteral("toolbarhidden"));
    w.ShowToolbar();

    auto *about = new frmAbout(&w);
    about->show();
    shoot(about, QStringLiteral("about"));
    delete about;

    auto *roles = new frmOptions(&w);
    roles->show();
    shoot(roles, QStringLiteral("characters"));
    delete roles;

    showHelp(1, &w);
    shoot(openHelpViewer(), QStringLiteral("help"));
    return 0;
}
