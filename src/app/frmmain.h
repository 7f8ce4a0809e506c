#pragma once

#include "app/layoutrules.h"

#include <QMainWindow>
#include <QStringList>
#include <array>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace wl
{

namespace setting
{
struct Def;
}
class Agent;
class KeyboardFrame;
class RoleCharacters;
class SignIn;
class Greeting;
class NewWeek;
class TestRun;
class Parade;
class UpdateCheck;
class NewsFetch;
class GamesLauncher;

// The main window. It owns the controls; the procedures that run on it live in their own
// classes (sign-in, greeting, new week, the test, the parade, updates), which connect to the
// controls they handle and work through them.
class frmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // Screens and layout
    void ScreenClear();
    void Screensize();
    void GetCenter();
    void DrawImage();
    void ShowMenu();
    void HideMenu();

    // Settings of the current child
    void GetUserValues();

    // Toolbar
    void ShowToolbar();
    void HideToolbar(); // the Click of mnuhidetbar
    void toolbarClick(int index);
    void commonPrelude();

    // Menu commands of the window itself
    void mnuhide_Click();
    void mnuhelpcontent_Click();
    void mnuvisit_Click();
    void mnuabout_Click();

    // On-screen keyboard
    void frmkey_Click();
    void cmdalpha_Click(int index);
    bool keyboardOpen() const;

    // Commands that other procedures run
    void mnuexit_Click();
    void openHelp(int topic);
    void openWebPage();
    void openInEditor(const QStringList &paths);

    // Window placement in twips (the activate and unload steps). The twips last set are kept
    // beside the pixels, so that a placement read back unchanged gives the same twips and the
    // window does not creep by a pixel's rounding on every run.
    void restorePlacement();
    void savePlacement();
    layout::Placement placementTwips() const;
    void setPlacementTwips(const layout::Placement &p);
    // The resize step: snaps a window that is too small, then centres the controls.
    void resizeStep();

    int centreX = 0;
    int centreY = 0;

    // Visible controls
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *UNText = nullptr;
    QPushButton *CMDCON = nullptr;
    QPushButton *CMDNEW = nullptr;
    QPushButton *CMDOLD = nullptr;
    QPushButton *CMDNEXT = nullptr;
    QPushButton *CMDDONE = nullptr;
    QPushButton *CMDRPT = nullptr;
    QPushButton *CMDCON2 = nullptr;
    QLineEdit *WORDTEXT = nullptr;
    QLineEdit *SENTEXT = nullptr;
    QLineEdit *TESTWORD = nullptr;
    KeyboardFrame *frmkey = nullptr;
    std::array<QPushButton *, 35> cmdalpha{};
    std::array<QPushButton *, 2> cmdgame{};
    std::array<QFrame *, 2> Shape1{};
    std::array<QToolButton *, 11> tbar1{}; // index 9 does not exist
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;

    // Invisible holders
    QStringList List1; // the week's words
    QStringList List2; // the test's order of words
    QStringList List3; // the week's sentences
    QStringList List4; // the test's order of sentences
    QStringList Dir1;  // the listing of Users/
    QString Text1;     // working text of the test
    QString Text2;     // the news bulletin text
    QString quotetxt;  // the saying just picked; the word under test
    QTimer *Timer1 = nullptr;
    Agent *agent = nullptr;

    // Menus
    QMenu *mnufile = nullptr, *mnusay = nullptr, *mnugames = nullptr, *mnuopt = nullptr,
          *mnutools1 = nullptr, *mnuhelp = nullptr, *mnupop = nullptr;
    QAction *mnunew = nullptr, *mnuwords = nullptr, *mnueditsen = nullptr, *mnuchk = nullptr,
            *mnuexit = nullptr, *mnurob = nullptr, *mnuintro = nullptr, *mnucor = nullptr,
            *mnuincor = nullptr, *mnuspelltest = nullptr, *mnusearch = nullptr,
            *mnuscramble = nullptr, *mnuhide = nullptr, *mnujoke = nullptr, *mnucharhelp = nullptr,
            *mnuintroon = nullptr, *mnuchar = nullptr, *mnusetprop = nullptr,
            *mnuhelpcontent = nullptr, *mnuvisit = nullptr, *mnuabout = nullptr,
            *mnuhidetbar = nullptr;

    // Procedures
    RoleCharacters *roles = nullptr;
    SignIn *signIn = nullptr;
    Greeting *greeting = nullptr;
    NewWeek *newWeek = nullptr;
    TestRun *testRun = nullptr;
    Parade *parade = nullptr;
    UpdateCheck *updateCheck = nullptr;
    NewsFetch *news = nullptr;
    GamesLauncher *games = nullptr;

    // The activate step, which runs when the window becomes the program's active window after
    // being shown (see event()). Public so that tests can run it.
    void activateStep();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void createControls();
    void createToolbar();
    void createMenus();
    void styleControls();
    void connectCommands();
    void createProcedures();
    void loadStep();
    void optionToggle(QAction *item, qint16 &flag, const setting::Def &value, bool wasChecked);
    void placeBanner();

    QWidget *m_central = nullptr;
    bool m_activatePending = false; // shown after being hidden; activate on the next activation
    bool m_unloaded = false;
    // The placement last set, in twips, and the pixels it gave.
    layout::Placement m_twips;
    QRect m_twipsPixels;
};

} // namespace wl
