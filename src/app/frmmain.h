#pragma once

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

namespace wl {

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

    // Commands that other procedures run
    void mnuexit_Click();
    void openHelp(int topic);
    void openWebPage();
    void openInEditor(const QStringList &paths);

    // Window placement in twips (the activate and unload steps)
    void restorePlacement();
    void savePlacement();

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
            *mnuscramble = nullptr, *mnuhide = nullptr, *mnujoke = nullptr,
            *mnucharhelp = nullptr, *mnuintroon = nullptr, *mnuchar = nullptr,
            *mnusetprop = nullptr, *mnuhelpcontent = nullptr, *mnuvisit = nullptr,
            *mnuabout = nullptr, *mnuhidetbar = nullptr;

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

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void activateStep();
    void createProcedures();
};

} // namespace wl
