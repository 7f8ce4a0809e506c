#include "app/frmmain.h"

#include "app/screenflow.h"
#include "characters/agent.h"
#include "characters/rolecharacters.h"
#include "characters/sayingscommands.h"
#include "common/appinfo.h"
#include "common/apppaths.h"
#include "common/waits.h"
#include "games/gameslauncher.h"
#include "progress/frmprogress.h"
#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "sheets/sheetcommands.h"
#include "spelltest/practice.h"
#include "spelltest/testrun.h"
#include "ui/appearance.h"
#include "ui/enterclicks.h"
#include "ui/focusring.h"
#include "ui/keyboardframe.h"
#include "update/updatecheck.h"
#include "users/signin.h"
#include "words/newweek.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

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

// The program's windows in the order they were first shown, so that closing the main window
// can close the others newest first.
QList<QPointer<QWidget>> &shownWindows()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

bool isProgramWindow(const QWidget *w)
{
    if (!w || !w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setAccessibleName(tr("Wordlark"));
    // Created at 9615 x 6375 twips, centred; the activate step then puts it where it was.
    resize(layout::twipsToPixels(9615), layout::twipsToPixels(6375));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowIcon(QIcon(contentPath(QStringLiteral("images/icon.png"))));
    // The toolbar's pictures and the large icon (task switchers, docks) are read once the event
    // loop runs, which is after the splash is up: decoding them here would delay the splash.
    QTimer::singleShot(0, this, [this] {
        for (QToolButton *b : ui.tbar1)
            if (b)
                b->setIcon(QIcon(contentPath(QStringLiteral("images/toolbar/%1.png")
                                                 .arg(b->property("picture").toString()))));
        QIcon icon = windowIcon();
        icon.addFile(contentPath(QStringLiteral("images/icon-256.png")));
        setWindowIcon(icon);
        QApplication::setWindowIcon(icon);
    });

    createControls();
    createToolbar();
    createMenus();
    styleControls();
    orderFocus();
    recordDesign();

    ui.Timer1 = new QTimer(this);
    ui.Timer1->setObjectName(QStringLiteral("Timer1"));
    // The idle count reaches 1000 after about 15 s of idling: the cadence the idle animation
    // was made for on desktops whose timers tick every 15 ms or so. A 1 ms timer here would
    // play it every second and keep the processor busy.
    ui.Timer1->setInterval(15);

    m_agent = new Agent(this);

    createProcedures();
    connectCommands();
    connectProcedures();
    qApp->installEventFilter(this);
    ScreenClear();
    Screensize();
    loadStep();
}

frmMain::~frmMain()
{
    if (qApp)
        qApp->removeEventFilter(this);
    // The procedures hold the window as their MainScreen: they go while it is still whole.
    delete m_flow;
    delete m_roles;
}

void frmMain::createControls()
{
    m_central = new QWidget(this);
    m_central->setObjectName(QStringLiteral("centralArea"));
    m_central->installEventFilter(this); // paints the background picture
    setCentralWidget(m_central);
    QWidget *central = m_central;

    ui.Image1 = named(new QLabel(central), QStringLiteral("Image1"), tr("Wordlark banner"));
    ui.Image2 = named(new QLabel(central), QStringLiteral("Image2"), tr("Wordlark the lark"));
    for (QLabel *img : {ui.Image1, ui.Image2}) {
        img->setAttribute(Qt::WA_TransparentForMouseEvents);
        img->setScaledContents(false);
    }
    ui.Image1->setPixmap(QPixmap(contentPath(QStringLiteral("images/banner.png"))));
    ui.Image2->setPixmap(QPixmap(contentPath(QStringLiteral("images/lark.png"))));
    ui.Image1->adjustSize();
    ui.Image2->adjustSize();
    ui.Image1->move(0, 56);
    ui.Image2->move(12, 112);

    ui.Label1 = named(new QLabel(central), QStringLiteral("Label1"), tr("Heading"));
    ui.Label2 = named(new QLabel(central), QStringLiteral("Label2"), tr("Sentence instructions"));
    ui.Label2->setText(tr("ENTER A SENTENSE BELOW, AND MAKE SURE YOU USE YOUR SPELLING WORD IN "
                          "THE SENTENSE."));
    ui.UNText = named(new QComboBox(central), QStringLiteral("UNText"), tr("Your name"));
    ui.UNText->setEditable(true);
    ui.UNText->setInsertPolicy(QComboBox::NoInsert);
    ui.CMDCON = named(new QPushButton(central), QStringLiteral("CMDCON"), tr("Continue"));
    ui.CMDNEW = named(new QPushButton(central), QStringLiteral("CMDNEW"), tr("New week"));
    ui.CMDOLD = named(new QPushButton(central), QStringLiteral("CMDOLD"), tr("Start the test"));
    ui.CMDNEXT = named(new QPushButton(central), QStringLiteral("CMDNEXT"), tr("Enter this word"));
    ui.CMDDONE =
        named(new QPushButton(central), QStringLiteral("CMDDONE"), tr("Start the test now"));
    ui.CMDRPT =
        named(new QPushButton(central), QStringLiteral("CMDRPT"), tr("Hear the word again"));
    ui.CMDCON2 = named(new QPushButton(central), QStringLiteral("CMDCON2"), tr("I am finished"));
    ui.WORDTEXT = named(new QLineEdit(central), QStringLiteral("WORDTEXT"), tr("Spelling word"));
    ui.SENTEXT = named(new QLineEdit(central), QStringLiteral("SENTEXT"), tr("Example sentence"));
    ui.TESTWORD = named(new QLineEdit(central), QStringLiteral("TESTWORD"), tr("Your answer"));
    ui.frmkey = named(new KeyboardFrame(central), QStringLiteral("frmkey"), tr("Show Keyboard"));

    // Design sizes in twips, placed in pixels.
    const auto sizeTw = [](QWidget *w, int wTw, int hTw) {
        w->resize(layout::twipsToPixels(wTw), layout::twipsToPixels(hTw));
    };
    sizeTw(ui.UNText, 3375, 315);
    for (QPushButton *b :
         {ui.CMDCON, ui.CMDNEW, ui.CMDOLD, ui.CMDNEXT, ui.CMDDONE, ui.CMDRPT, ui.CMDCON2})
        sizeTw(b, 2295, 375);
    sizeTw(ui.WORDTEXT, 3375, 375);
    sizeTw(ui.SENTEXT, 6735, 375);
    sizeTw(ui.TESTWORD, 6735, 1350);
    ui.frmkey->resize(layout::twipsToPixels(6855), layout::kKeyboardClosedHeight);
    for (QLineEdit *e : {ui.WORDTEXT, ui.SENTEXT, ui.TESTWORD})
        e->setAlignment(Qt::AlignCenter);

    // The on-screen keyboard: three rows of 495-twip keys, 480 twips apart, and a wide key at
    // the end of each row.
    static const char *const keyCaptions[35] = {
        "a", "s", "d", "f", "g", "h", "j", "k", "l", ":", "'",      "Enter",
        "q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "Delete", "z",
        "x", "c", "v", "b", "n", "m", ",", ".", "/", "?", "Clear"};
    struct Row {
        int first, last, topTw, wide, wideLeftTw, wideWidthTw;
    };
    static const Row rows[] = {{12, 21, 240, 22, 4920, 1815},
                               {0, 10, 720, 11, 5400, 1335},
                               {23, 33, 1200, 34, 5400, 1335}};
    for (int i = 0; i < 35; ++i) {
        const QString caption = QString::fromLatin1(keyCaptions[i]);
        ui.cmdalpha[i] =
            named(new QPushButton(caption, ui.frmkey), QStringLiteral("cmdalpha(%1)").arg(i),
                  caption.size() == 1 ? tr("Type %1").arg(caption) : caption);
    }
    for (const Row &r : rows) {
        for (int i = r.first; i <= r.last; ++i)
            ui.cmdalpha[i]->setGeometry(layout::twipsToPixels(120 + 480 * (i - r.first)),
                                        layout::twipsToPixels(r.topTw), layout::twipsToPixels(495),
                                        layout::twipsToPixels(495));
        ui.cmdalpha[r.wide]->setGeometry(
            layout::twipsToPixels(r.wideLeftTw), layout::twipsToPixels(r.topTw),
            layout::twipsToPixels(r.wideWidthTw), layout::twipsToPixels(495));
    }

    ui.cmdgame[0] =
        named(new QPushButton(central), QStringLiteral("cmdgame(0)"), tr("Word search"));
    ui.cmdgame[1] =
        named(new QPushButton(central), QStringLiteral("cmdgame(1)"), tr("Word scramble"));
    ui.cmdgame[2] =
        named(new QPushButton(central), QStringLiteral("cmdgame(2)"), tr("Practise missed words"));
    for (int i = 0; i < int(ui.cmdgame.size()); ++i) {
        sizeTw(ui.cmdgame[i], 2775, 2415);
        ui.Shape1[i] =
            named(new QFrame(central), QStringLiteral("Shape1(%1)").arg(i), tr("Game frame"));
        ui.Shape1[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        sizeTw(ui.Shape1[i], 2775, 2415);
    }
}

void frmMain::createToolbar()
{
    struct ToolDef {
        int index;
        const char *caption;
        const char *tip;
        const char *picture;
    };
    // In screen order; each 975 twips square along the top edge.
    static const ToolDef tools[] = {
        {0, "Start Over", "Start at the begining", "startover"},
        {1, "New Week", "Enter new words for a new week", "newweek"},
        {2, "Begin Test", "Study the words already saved", "begintest"},
        {8, "Games", "Play a mini game", "games"},
        {3, "Edit Words", "Edit weekly words manually", "editwords"},
        {4, "Edit Saying", "Edit the character sayings", "editsayings"},
        {5, "Options", "Choose characters to perform", "options"},
        {6, "Exit", "Exit Wordlark", "exit"},
        {7, "Help", "Help me, I'm having problems", "help"},
        {10, "Visit Us", "Visit Vantorel Inc.", "visit"},
    };
    QFont captionFont = font();
    captionFont.setPointSizeF(7.5);
    captionFont.setBold(true);
    int leftTw = 0;
    for (const ToolDef &t : tools) {
        auto *b = named(new QToolButton(m_central), QStringLiteral("tbar1(%1)").arg(t.index),
                        QString::fromLatin1(t.caption));
        b->setText(QString::fromLatin1(t.caption));
        b->setToolTip(QString::fromLatin1(t.tip));
        b->setAccessibleDescription(QString::fromLatin1(t.tip));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setProperty("picture", QString::fromLatin1(t.picture)); // drawn once the splash is up
        b->setIconSize(QSize(40, 40));
        b->setFont(captionFont);
        b->setGeometry(layout::twipsToPixels(leftTw), 0, layout::twipsToPixels(975),
                       layout::twipsToPixels(975));
        b->setEnabled(false);
        b->installEventFilter(this); // the right-click popup
        ui.tbar1[t.index] = b;
        leftTw += 960;
    }
}

void frmMain::orderFocus()
{
    // Tab goes through the window as it reads: the toolbar along the top, then each screen's
    // controls from the top down and left to right. Only one screen is up at a time, so one
    // chain serves them all; hidden and disabled controls are passed over.
    QList<QWidget *> chain;
    for (int index : {0, 1, 2, 8, 3, 4, 5, 6, 7, 10})
        chain << ui.tbar1[index];
    chain << ui.UNText << ui.CMDCON << ui.CMDNEW << ui.CMDOLD << ui.WORDTEXT << ui.SENTEXT
          << ui.CMDNEXT << ui.CMDDONE << ui.TESTWORD << ui.CMDRPT << ui.CMDCON2 << ui.frmkey;
    // The keys row by row, as they stand: q to Delete, a to Enter, z to Clear.
    for (int i : {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 0,  1,  2,  3,  4,  5, 6,
                  7,  8,  9,  10, 11, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34})
        chain << ui.cmdalpha[i];
    for (QPushButton *b : ui.cmdgame)
        chain << b;
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    m_screenControls.assign(chain.begin() + 10, chain.end());

    // Enter and Space work every button, and the controls that draw no focus of their own
    // get a ring around them while they have it.
    keys::enterClicksInside(m_central);
    m_ring = new FocusRing(m_central);
    for (QWidget *w : chain)
        if (w != ui.UNText && w != ui.WORDTEXT && w != ui.SENTEXT && w != ui.TESTWORD)
            m_ring->watch(w);
}

void frmMain::focusScreen()
{
    if (QApplication::activePopupWidget()) {
        // An open menu or list has the keyboard: once it has closed.
        QTimer::singleShot(50, this, &frmMain::focusScreen);
        return;
    }
    m_focusScreenPending = false;
    // This window's own focus, kept while a character's window or a dialog is in front.
    const QWidget *now = focusWidget();
    const bool onToolbar =
        now && std::find(ui.tbar1.begin(), ui.tbar1.end(), now) != ui.tbar1.end();
    if (now && !onToolbar && now->isVisible() && m_central->isAncestorOf(now))
        return; // the procedure put it where it belongs, or the child moved it there
    for (QWidget *c : m_screenControls) {
        if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
            c->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void frmMain::createMenus()
{
    QMenu *previous = nullptr;
    for (const menus::Menu &m : menus::mainMenus()) {
        const QString caption = menus::captionWithKey(m.caption, m.accessKey);
        QMenu *menu = nullptr;
        switch (m.where) {
        case menus::Where::MenuBar:
            menu = menuBar()->addMenu(caption);
            break;
        case menus::Where::Submenu:
            menu = previous->addMenu(caption);
            break;
        case menus::Where::Popup:
            menu = new QMenu(caption, this);
            break;
        }
        menu->setObjectName(QString::fromLatin1(m.objectName));
        // A screen reader names the open menu by it.
        menu->setAccessibleName(QString::fromLatin1(m.caption));
        menuFor(m.id) = menu;
        previous = menu;
        for (const menus::Item &item : m.items) {
            if (item.command == menus::Command::Separator) {
                menu->addSeparator()->setObjectName(QString::fromLatin1(item.objectName));
                continue;
            }
            QAction *a = menuItem(menu, QString::fromLatin1(item.objectName),
                                  menus::captionWithKey(item.caption, item.accessKey));
            a->setCheckable(item.checkable);
            a->setChecked(item.checked);
            actionFor(item.command) = a;
        }
    }
    ui.mnufullscreen->setShortcut(QKeySequence(Qt::Key_F11));
    ui.mnufullscreen->setShortcutContext(Qt::WindowShortcut);
    ui.mnufullscreen->setToolTip(tr("Full screen"));
    // One English at a time.
    auto *englishGroup = new QActionGroup(ui.mnuenglish);
    for (QAction *a : ui.mnuenglishItems)
        englishGroup->addAction(a);
}

QMenu *&frmMain::menuFor(menus::MenuId id)
{
    using M = menus::MenuId;
    switch (id) {
    case M::File:
        return ui.mnufile;
    case M::Sayings:
        return ui.mnusay;
    case M::Games:
        return ui.mnugames;
    case M::Options:
        return ui.mnuopt;
    case M::English:
        return ui.mnuenglish;
    case M::Tools:
        return ui.mnutools1;
    case M::Help:
        return ui.mnuhelp;
    case M::Popup:
        break;
    }
    return ui.mnupop;
}

QAction *&frmMain::actionFor(menus::Command command)
{
    using C = menus::Command;
    switch (command) {
    case C::NewChild:
        return ui.mnunew;
    case C::EditWords:
        return ui.mnuwords;
    case C::EditSentences:
        return ui.mnueditsen;
    case C::CheckForUpdates:
        return ui.mnuchk;
    case C::Exit:
        return ui.mnuexit;
    case C::EditJokes:
        return ui.mnurob;
    case C::EditIntroductions:
        return ui.mnuintro;
    case C::EditCorrect:
        return ui.mnucor;
    case C::EditIncorrect:
        return ui.mnuincor;
    case C::SpellingTest:
        return ui.mnuspelltest;
    case C::WordSearch:
        return ui.mnusearch;
    case C::WordScramble:
        return ui.mnuscramble;
    case C::MissedWords:
        return ui.mnumissed;
    case C::HideToolbar:
        return ui.mnuhide;
    case C::SayJokes:
        return ui.mnujoke;
    case C::CharacterHelp:
        return ui.mnucharhelp;
    case C::CharacterIntros:
        return ui.mnuintroon;
    case C::FullScreen:
        return ui.mnufullscreen;
    case C::EasyRead:
        return ui.mnueasyread;
    case C::EnglishUS:
        return ui.mnuenglishItems[0];
    case C::EnglishUK:
        return ui.mnuenglishItems[1];
    case C::EnglishCanada:
        return ui.mnuenglishItems[2];
    case C::EnglishAustralia:
        return ui.mnuenglishItems[3];
    case C::ChooseCharacters:
        return ui.mnuchar;
    case C::CharacterProperties:
        return ui.mnusetprop;
    case C::Progress:
        return ui.mnuprogress;
    case C::PrintSheet:
        return ui.mnusheet;
    case C::SaveSheetPdf:
        return ui.mnusheetpdf;
    case C::HelpContent:
        return ui.mnuhelpcontent;
    case C::VisitWeb:
        return ui.mnuvisit;
    case C::About:
        return ui.mnuabout;
    case C::PopupHideToolbar:
    case C::Separator: // never asked for: separators have no action
        break;
    }
    return ui.mnuhidetbar;
}

void frmMain::createProcedures()
{
    m_roles = new RoleCharacters(*m_agent, *ui.Timer1, *this, this);
    m_flow = new ScreenFlow(*this, *m_roles, m_session, this);
}

void frmMain::connectProcedures()
{
    ScreenFlow &f = *m_flow;
    connect(ui.mnunew, &QAction::triggered, &f.signIn(), &SignIn::mnunew_Click);
    connect(ui.mnuwords, &QAction::triggered, &f.newWeek(), &NewWeek::mnuwords_Click);
    connect(ui.mnueditsen, &QAction::triggered, &f.newWeek(), &NewWeek::mnueditsen_Click);
    connect(ui.mnuchk, &QAction::triggered, &f.updateCheck(), &UpdateCheck::mnuchk_Click);
    connect(ui.mnurob, &QAction::triggered, &f.sayings(), &SayingsCommands::mnurob_Click);
    connect(ui.mnuintro, &QAction::triggered, &f.sayings(), &SayingsCommands::mnuintro_Click);
    connect(ui.mnucor, &QAction::triggered, &f.sayings(), &SayingsCommands::mnucor_Click);
    connect(ui.mnuincor, &QAction::triggered, &f.sayings(), &SayingsCommands::mnuincor_Click);
    connect(ui.mnuspelltest, &QAction::triggered, &f.testRun(), &TestRun::mnuspelltest_Click);
    connect(ui.mnusearch, &QAction::triggered, &f.games(), &GamesLauncher::mnusearch_Click);
    connect(ui.mnuscramble, &QAction::triggered, &f.games(), &GamesLauncher::mnuscramble_Click);
    connect(ui.mnumissed, &QAction::triggered, &f.practice(), &Practice::mnumissed_Click);
    connect(ui.mnusheet, &QAction::triggered, &f.sheets(), &SheetCommands::mnusheet_Click);
    connect(ui.mnusheetpdf, &QAction::triggered, &f.sheets(), &SheetCommands::mnusheetpdf_Click);
    connect(ui.mnuprogress, &QAction::triggered, this, &frmMain::mnuprogress_Click);
}

void frmMain::mnuprogress_Click()
{
    // One progress window at a time; choosing the command again brings it to the front.
    if (auto *open = findChild<frmProgress *>(QString(), Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return;
    }
    (new frmProgress(this))->show();
}

void frmMain::connectCommands()
{
    for (int i = 0; i < int(ui.tbar1.size()); ++i)
        if (ui.tbar1[i])
            connect(ui.tbar1[i], &QToolButton::clicked, this, [this, i] { toolbarClick(i); });
    for (int i = 0; i < int(ui.cmdalpha.size()); ++i)
        connect(ui.cmdalpha[i], &QPushButton::clicked, this, [this, i] { cmdalpha_Click(i); });
    connect(ui.frmkey, &KeyboardFrame::clicked, this, &frmMain::frmkey_Click);

    connect(ui.mnuexit, &QAction::triggered, this, &frmMain::mnuexit_Click);
    connect(ui.mnuhidetbar, &QAction::triggered, this, &frmMain::HideToolbar);
    // A checkable item has already flipped its mark when `triggered` arrives.
    connect(ui.mnuhide, &QAction::triggered, this, [this](bool checked) {
        ui.mnuhide->setChecked(!checked);
        mnuhide_Click();
    });
    ProgramState &st = ProgramState::instance();
    connect(ui.mnujoke, &QAction::triggered, this, [this, &st](bool checked) {
        optionToggle(ui.mnujoke, st.jokesFlag, setting::Jokes, !checked);
    });
    connect(ui.mnucharhelp, &QAction::triggered, this, [this, &st](bool checked) {
        optionToggle(ui.mnucharhelp, st.helpFlag, setting::Help, !checked);
    });
    connect(ui.mnuintroon, &QAction::triggered, this, [this, &st](bool checked) {
        optionToggle(ui.mnuintroon, st.introsFlag, setting::Intros, !checked);
    });
    connect(ui.mnufullscreen, &QAction::triggered, this, &frmMain::mnufullscreen_Click);
    connect(ui.mnueasyread, &QAction::triggered, this, &frmMain::mnueasyread_Click);
    for (size_t i = 0; i < ui.mnuenglishItems.size(); ++i)
        connect(ui.mnuenglishItems[i], &QAction::triggered, this,
                [this, i] { mnuenglish_Click(english::kVariants[i]); });
    connect(ui.mnuchar, &QAction::triggered, m_roles, &RoleCharacters::mnuchar_Click);
    connect(ui.mnusetprop, &QAction::triggered, m_roles, &RoleCharacters::mnusetprop_Click);
    connect(ui.mnuhelpcontent, &QAction::triggered, this, &frmMain::mnuhelpcontent_Click);
    connect(ui.mnuvisit, &QAction::triggered, this, &frmMain::mnuvisit_Click);
    connect(ui.mnuabout, &QAction::triggered, this, &frmMain::mnuabout_Click);

    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this,
            [this] { openHelp(ProgramState::instance().helpTopic); });
}

// ---- Load, activate and unload --------------------------------------------------------------

void frmMain::loadStep()
{
    setWindowTitle(QStringLiteral("Vantorel Inc's Wordlark, V") + versionText());
    GetUserValues();
    ProgramState::instance().helpTopic = 1;
}

void frmMain::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // A show the program asked for (first show, or back from another of its windows); a
    // window restored from the task bar is a spontaneous show and is not a return.
    if (!e->spontaneous()) {
        m_activatePending = true;
        // Ask for activation ourselves: a bare X server (no window manager) hands out none.
        QTimer::singleShot(0, this, [this] {
            if (m_activatePending && isVisible())
                activateWindow();
        });
        // Should activation still not come, run the step anyway once the show has settled and
        // none of the program's other windows has taken over.
        QTimer::singleShot(300, this, [this] {
            QWidget *active = QApplication::activeWindow();
            if (m_activatePending && isVisible() && (!active || active == this)) {
                m_activatePending = false;
                activateStep();
            }
        });
    }
}

bool frmMain::event(QEvent *e)
{
    // The activate step runs when the window becomes the program's active window after it has
    // been shown, not when the user merely switches back from another program or closes a
    // message box (those activate it without showing it again).
    if (e->type() == QEvent::WindowActivate && m_activatePending) {
        m_activatePending = false;
        const bool handled = QMainWindow::event(e);
        QTimer::singleShot(0, this, &frmMain::activateStep);
        return handled;
    }
    return QMainWindow::event(e);
}

void frmMain::activateStep()
{
    if (m_unloaded)
        return;
    if (windowState() == Qt::WindowNoState) {
        restorePlacement();
        update();
    }
    // Visit Us comes back with the toolbar, never alone on a hidden one.
    if (ui.tbar1[10])
        ui.tbar1[10]->setVisible(ProgramState::instance().toolbarFlag != 1);
    processPendingEvents();
    emit activated();
}

void frmMain::closeEvent(QCloseEvent *e)
{
    if (m_unloaded) {
        e->accept();
        return;
    }
    m_unloaded = true;
    m_roles->UnloadChars();
    // The other windows, most recently shown first, then any that were never shown.
    QList<QPointer<QWidget>> windows = shownWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget *w = it->data();
        if (w && w != this && isProgramWindow(w))
            w->close();
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && isProgramWindow(w) && w->isVisible())
            w->close();
    if (windowState() == Qt::WindowNoState)
        savePlacement();
    e->accept();
}

void frmMain::mnuexit_Click()
{
    m_roles->UnloadChars();
    ScreenClear();
    processPendingEvents();
    close();
    QCoreApplication::quit();
}

bool frmMain::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::Show && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow() && !shownWindows().contains(w))
            shownWindows().append(w);
        // After the procedure that shows a screen has placed the focus, if it did.
        if (!m_focusScreenPending && std::find(m_screenControls.begin(), m_screenControls.end(),
                                               w) != m_screenControls.end()) {
            m_focusScreenPending = true;
            QTimer::singleShot(0, this, &frmMain::focusScreen);
        }
    }
    if (watched == m_central && e->type() == QEvent::Resize)
        Screensize();
    // A turn of the mouse wheel over the name box must not sign in another child: only a
    // name picked from the open list counts.
    if (e->type() == QEvent::Wheel && (watched == ui.UNText || watched == ui.UNText->lineEdit()) &&
        !ui.UNText->view()->isVisible())
        return true;
    // The two headings size themselves to their text: a label that was given another text (the
    // word entry screen's heading) asks its parent for a new layout.
    if (watched == m_central && e->type() == QEvent::LayoutRequest) {
        bool changed = false;
        for (QLabel *l : {ui.Label1, ui.Label2}) {
            if (l->size() != l->sizeHint()) {
                l->adjustSize();
                changed = true;
            }
        }
        if (changed)
            Screensize();
    }
    if (watched == m_central && e->type() == QEvent::Paint) {
        static const QPixmap background(contentPath(QStringLiteral("images/background.png")));
        QPainter p(m_central);
        if (background.isNull()) {
            p.fillRect(m_central->rect(), QColor(0xcf, 0xec, 0xff));
            return false;
        }
        // Stretched once per size: most repaints (a character passing, a key pressed) only copy
        // the part they need.
        if (m_background.size() != m_central->size())
            m_background =
                background.scaled(m_central->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QRect dirty = static_cast<QPaintEvent *>(e)->rect();
        p.drawPixmap(dirty, m_background, dirty);
        return false;
    }
    if (e->type() == QEvent::MouseButtonPress) {
        auto *b = qobject_cast<QToolButton *>(watched);
        if (b && b->isEnabled() &&
            std::find(ui.tbar1.begin(), ui.tbar1.end(), b) != ui.tbar1.end() &&
            static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
            ui.mnupop->popup(static_cast<QMouseEvent *>(e)->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---- Placement in twips ---------------------------------------------------------------------

layout::Placement frmMain::placementTwips() const
{
    // Each property: the twips last set while the pixels still match them, else the pixels.
    layout::Placement p;
    p.left = x() == m_twipsPixels.x() ? m_twips.left : layout::pixelsToTwips(x());
    p.top = y() == m_twipsPixels.y() ? m_twips.top : layout::pixelsToTwips(y());
    p.width = width() == m_twipsPixels.width() ? m_twips.width : layout::pixelsToTwips(width());
    p.height =
        height() == m_twipsPixels.height() ? m_twips.height : layout::pixelsToTwips(height());
    return p;
}

void frmMain::setPlacementTwips(const layout::Placement &p)
{
    m_twips = p;
    m_twipsPixels = QRect(layout::twipsToPixels(p.left), layout::twipsToPixels(p.top),
                          layout::twipsToPixels(p.width), layout::twipsToPixels(p.height));
    move(m_twipsPixels.topLeft());
    resize(m_twipsPixels.size());
}

void frmMain::restorePlacement()
{
    // Each stored text that is a number replaces its property; anything else leaves it.
    layout::Placement p = placementTwips();
    const auto read = [](const setting::Def &def, double &into) {
        bool ok = false;
        const float v = setting::readAppText(def).trimmed().toFloat(&ok);
        if (ok && std::isfinite(v))
            into = v;
    };
    read(setting::MainLeft, p.left);
    read(setting::MainTop, p.top);
    read(setting::MainWidth, p.width);
    read(setting::MainHeight, p.height);
    setPlacementTwips(p);
    resizeStep(); // a hidden window gets its resize event late; snap now
}

void frmMain::savePlacement()
{
    // As the text of a single-precision number, as it is read back.
    const layout::Placement p = placementTwips();
    const auto save = [](const setting::Def &def, double v) {
        setting::saveAppText(def, QString::number(double(float(v)), 'g', 7));
    };
    save(setting::MainLeft, p.left);
    save(setting::MainTop, p.top);
    save(setting::MainWidth, p.width);
    save(setting::MainHeight, p.height);
}

} // namespace wl
