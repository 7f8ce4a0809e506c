#include "app/frmmain.h"

#include "app/keyboardframe.h"
#include "characters/agent.h"
#include "characters/sayingscommands.h"
#include "characters/rolecharacters.h"
#include "common/appinfo.h"
#include "games/gameslauncher.h"
#include "settings/programstate.h"
#include "spelltest/parade.h"
#include "spelltest/testrun.h"
#include "update/newsfetch.h"
#include "update/updatecheck.h"
#include "users/greeting.h"
#include "users/signin.h"
#include "words/newweek.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace wl
{

namespace
{

template <typename T> T *named(T *w, const QString &name, const QString &accessible)
{
    w->setObjectName(name);
    w->setAccessibleName(accessible);
    return w;
}

QAction *menuItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    setCentralWidget(central);

    Image1 = named(new QLabel(central), QStringLiteral("Image1"), tr("Wordlark banner"));
    Image2 = named(new QLabel(central), QStringLiteral("Image2"), tr("Wordlark picture"));
    Label1 = named(new QLabel(central), QStringLiteral("Label1"), tr("Heading"));
    Label2 = named(new QLabel(central), QStringLiteral("Label2"), tr("Sentence instructions"));
    UNText = named(new QComboBox(central), QStringLiteral("UNText"), tr("Your name"));
    UNText->setEditable(true);
    CMDCON = named(new QPushButton(central), QStringLiteral("CMDCON"), tr("Continue"));
    CMDNEW = named(new QPushButton(central), QStringLiteral("CMDNEW"), tr("New week"));
    CMDOLD = named(new QPushButton(central), QStringLiteral("CMDOLD"), tr("Start the test"));
    CMDNEXT = named(new QPushButton(central), QStringLiteral("CMDNEXT"), tr("Enter this word"));
    CMDDONE = named(new QPushButton(central), QStringLiteral("CMDDONE"), tr("Start the test now"));
    CMDRPT = named(new QPushButton(central), QStringLiteral("CMDRPT"), tr("Hear the word again"));
    CMDCON2 = named(new QPushButton(central), QStringLiteral("CMDCON2"), tr("I am finished"));
    WORDTEXT = named(new QLineEdit(central), QStringLiteral("WORDTEXT"), tr("Spelling word"));
    SENTEXT = named(new QLineEdit(central), QStringLiteral("SENTEXT"), tr("Example sentence"));
    TESTWORD = named(new QLineEdit(central), QStringLiteral("TESTWORD"), tr("Your answer"));
    frmkey = named(new KeyboardFrame(central), QStringLiteral("frmkey"), tr("Show Keyboard"));

    static const char *const keyCaptions[35] = {
        "a", "s", "d", "f", "g", "h", "j", "k", "l", ":", "'",      "Enter",
        "q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "Delete", "z",
        "x", "c", "v", "b", "n", "m", ",", ".", "/", "?", "Clear"};
    for (int i = 0; i < 35; ++i) {
        const QString caption = QString::fromLatin1(keyCaptions[i]);
        cmdalpha[i] = named(new QPushButton(caption, frmkey), QStringLiteral("cmdalpha(%1)").arg(i),
                            caption.size() == 1 ? tr("Type %1").arg(caption) : caption);
        cmdalpha[i]->setFocusPolicy(Qt::NoFocus);
    }
    cmdgame[0] = named(new QPushButton(central), QStringLiteral("cmdgame(0)"), tr("Word search"));
    cmdgame[1] = named(new QPushButton(central), QStringLiteral("cmdgame(1)"), tr("Word scramble"));
    for (int i = 0; i < 2; ++i) {
        Shape1[i] =
            named(new QFrame(central), QStringLiteral("Shape1(%1)").arg(i), tr("Game frame"));
        Shape1[i]->setFrameShape(QFrame::Box);
        Shape1[i]->setLineWidth(5);
        Shape1[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    struct ToolDef {
        int index;
        const char *caption;
        const char *tip;
    };
    static const ToolDef tools[] = {
        {0, "Start Over", "Start at the begining"},
        {1, "New Week", "Enter new words for a new week"},
        {2, "Begin Test", "Study the words already saved"},
        {8, "Games", "Play a mini game"},
        {3, "Edit Words", "Edit weekly words manually"},
        {4, "Edit Saying", "Edit the character sayings"},
        {5, "Options", "Choose characters to perform"},
        {6, "Exit", "Exit Wordlark"},
        {7, "Help", "Help me, I'm having problems"},
        {10, "Visit Us", "Visit Vantorel Inc."},
    };
    for (const ToolDef &t : tools) {
        auto *b = named(new QToolButton(central), QStringLiteral("tbar1(%1)").arg(t.index),
                        QString::fromLatin1(t.caption));
        b->setText(QString::fromLatin1(t.caption));
        b->setToolTip(QString::fromLatin1(t.tip));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setEnabled(false);
        tbar1[t.index] = b;
    }

    // Menus: every item exists from the start; the three option items start checked.
    QMenuBar *bar = menuBar();
    mnufile = bar->addMenu(tr("&File"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnunew = menuItem(mnufile, QStringLiteral("mnunew"), tr("&New"));
    mnuwords = menuItem(mnufile, QStringLiteral("mnuwords"), tr("&Edit words"));
    mnueditsen = menuItem(mnufile, QStringLiteral("mnueditsen"), tr("Edit &Sentenses"));
    mnufile->addSeparator()->setObjectName(QStringLiteral("mnuspace1"));
    mnuchk = menuItem(mnufile, QStringLiteral("mnuchk"), tr("&Check for updates"));
    mnuexit = menuItem(mnufile, QStringLiteral("mnuexit"), tr("&Exit"));

    mnusay = bar->addMenu(tr("&Edit sayings"));
    mnusay->setObjectName(QStringLiteral("mnusay"));
    mnurob = menuItem(mnusay, QStringLiteral("mnurob"), tr("&Jokes"));
    mnuintro = menuItem(mnusay, QStringLiteral("mnuintro"), tr("I&ntroductions"));
    mnucor = menuItem(mnusay, QStringLiteral("mnucor"), tr("&Correct sayings"));
    mnuincor = menuItem(mnusay, QStringLiteral("mnuincor"), tr("&Incorrect sayings"));

    mnugames = bar->addMenu(tr("&Games"));
    mnugames->setObjectName(QStringLiteral("mnugames"));
    mnuspelltest = menuItem(mnugames, QStringLiteral("mnuspelltest"), tr("&Spelling test"));
    mnusearch = menuItem(mnugames, QStringLiteral("mnusearch"), tr("&Word search"));
    mnuscramble = menuItem(mnugames, QStringLiteral("mnuscramble"), tr("W&ord scramble"));

    mnuopt = bar->addMenu(tr("&Options"));
    mnuopt->setObjectName(QStringLiteral("mnuopt"));
    mnuhide = menuItem(mnuopt, QStringLiteral("mnuhide"), tr("&Hide toolbar"));
    mnujoke = menuItem(mnuopt, QStringLiteral("mnujoke"), tr("Say &jokes before test"));
    mnucharhelp =
        menuItem(mnuopt, QStringLiteral("mnucharhelp"), tr("Character help &before test"));
    mnuintroon =
        menuItem(mnuopt, QStringLiteral("mnuintroon"), tr("Character &intros before mini games"));
    for (QAction *a : {mnuhide, mnujoke, mnucharhelp, mnuintroon})
        a->setCheckable(true);
    for (QAction *a : {mnujoke, mnucharhelp, mnuintroon})
        a->setChecked(true);

    mnutools1 = bar->addMenu(tr("&Tools"));
    mnutools1->setObjectName(QStringLiteral("mnutools1"));
    mnuchar = menuItem(mnutools1, QStringLiteral("mnuchar"), tr("&Choose characters"));
    mnusetprop = menuItem(mnutools1, QStringLiteral("mnusetprop"), tr("Set &agent properties"));

    mnuhelp = bar->addMenu(tr("&Help"));
    mnuhelp->setObjectName(QStringLiteral("mnuhelp"));
    mnuhelpcontent = menuItem(mnuhelp, QStringLiteral("mnuhelpcontent"), tr("&Content"));
    mnuvisit = menuItem(mnuhelp, QStringLiteral("mnuvisit"), tr("&Visit us on the web"));
    mnuhelp->addSeparator()->setObjectName(QStringLiteral("mnuspace2"));
    mnuabout = menuItem(mnuhelp, QStringLiteral("mnuabout"), tr("&About"));

    mnupop = new QMenu(tr("&mnupopup"), this); // only ever shown as the toolbar's popup
    mnupop->setObjectName(QStringLiteral("mnupop"));
    mnuhidetbar = menuItem(mnupop, QStringLiteral("mnuhidetbar"), tr("Hide toolbar"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);

    agent = new Agent(this);

    createProcedures();
}

frmMain::~frmMain() = default;

void frmMain::createProcedures()
{
    roles = new RoleCharacters(this);
    signIn = new SignIn(this);
    greeting = new Greeting(this);
    newWeek = new NewWeek(this);
    new SayingsCommands(this);
    testRun = new TestRun(this);
    parade = new Parade(this);
    games = new GamesLauncher(this);
    updateCheck = new UpdateCheck(this);
    news = new NewsFetch(this);
}

void frmMain::ShowMenu()
{
    for (QToolButton *b : tbar1)
        if (b)
            b->setEnabled(true);
}

void frmMain::HideMenu()
{
    for (QToolButton *b : tbar1)
        if (b)
            b->setEnabled(false);
}

} // namespace wl
