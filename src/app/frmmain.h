#pragma once

#include "app/menutable.h"
#include "settings/session.h"
#include "ui/layoutrules.h"
#include "ui/mainscreen.h"
#include "words/englishvariant.h"

#include <QFont>
#include <QMainWindow>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <array>
#include <vector>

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
class FocusRing;
class KeyboardFrame;
class RoleCharacters;
class ScreenFlow;

// The main window. It owns the controls and the session; the procedures that run on it
// (sign-in, greeting, new week, the test, the parade, updates, games) live in their own classes,
// see it only as a MainScreen, and are wired to each other by the ScreenFlow.
class frmMain : public QMainWindow, public MainScreen
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The main screen, as the procedures see it
    QWidget *screenWindow() override { return this; }
    QLabel *Label1() const override { return ui.Label1; }
    QLabel *Label2() const override { return ui.Label2; }
    QComboBox *UNText() const override { return ui.UNText; }
    QPushButton *CMDCON() const override { return ui.CMDCON; }
    QPushButton *CMDNEW() const override { return ui.CMDNEW; }
    QPushButton *CMDOLD() const override { return ui.CMDOLD; }
    QPushButton *CMDNEXT() const override { return ui.CMDNEXT; }
    QPushButton *CMDDONE() const override { return ui.CMDDONE; }
    QPushButton *CMDRPT() const override { return ui.CMDRPT; }
    QPushButton *CMDCON2() const override { return ui.CMDCON2; }
    QLineEdit *WORDTEXT() const override { return ui.WORDTEXT; }
    QLineEdit *SENTEXT() const override { return ui.SENTEXT; }
    QLineEdit *TESTWORD() const override { return ui.TESTWORD; }
    KeyboardFrame *frmkey() const override { return ui.frmkey; }
    QPushButton *cmdgame(int index) const override { return ui.cmdgame.at(index); }
    QFrame *Shape1(int index) const override { return ui.Shape1.at(index); }

    void ScreenClear() override;
    void Screensize() override;
    void GetCenter() override;
    QPoint centre() const override { return m_centre; }
    void DrawImage() override;
    void ShowMenu() override;
    void GetUserValues() override;

    void HideMenu();

    // The session of the signed-in child, the role characters and the procedures' wiring.
    Session &session() { return m_session; }
    RoleCharacters &roles() { return *m_roles; }
    ScreenFlow &flow() { return *m_flow; }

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
    void mnuprogress_Click(); // Tools > Progress
    void mnufullscreen_Click(bool on);
    void mnueasyread_Click(bool on);
    // Easy-read letters on or off for the boxes, headings, keyboard and balloons.
    void setEasyRead(bool on);
    // The child's English: its mark in the menu and the characters' accent.
    void setEnglish(english::Variant v);
    void mnuenglish_Click(english::Variant v);

    // On-screen keyboard
    void frmkey_Click();
    void cmdalpha_Click(int index);
    bool keyboardOpen() const;

    // Commands that other procedures run
    void mnuexit_Click();
    void openHelp(int topic);
    void openWebPage();

    // Window placement in twips (the activate and unload steps). The twips last set are kept
    // beside the pixels, so that a placement read back unchanged gives the same twips and the
    // window does not creep by a pixel's rounding on every run.
    void restorePlacement();
    void savePlacement();
    layout::Placement placementTwips() const;
    void setPlacementTwips(const layout::Placement &p);
    // The resize step: snaps a window that is too small, then centres the controls.
    void resizeStep();
    // The factor the content is drawn at: 1 at the design size, more in a bigger window.
    double contentScale() const override { return m_scale; }

    // The activate step, which runs when the window becomes the program's active window after
    // being shown (see event()). Public so that tests can run it.
    void activateStep();

signals:
    // The activate step has placed the window: the news, the list of children and the greeting
    // come next.
    void activated();
    // Toolbar commands that hand over to a procedure, after the screen is cleared.
    void startOverChosen();
    void newWeekChosen();
    void beginTestChosen();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void createControls();
    void createToolbar();
    void createMenus();
    void orderFocus();
    // A screen that comes up while the focus is on the toolbar or on nothing takes the focus
    // to its first control, so that Enter or Space works the screen at once.
    void focusScreen();
    // The menu and the item that hold each entry of the menu table.
    QMenu *&menuFor(menus::MenuId id);
    QAction *&actionFor(menus::Command command);
    void styleControls();
    void styleFonts();
    void connectCommands();
    void createProcedures();
    void connectProcedures();
    void loadStep();
    void optionToggle(QAction *item, qint16 &flag, const setting::Def &value, bool wasChecked);
    void placeBanner();
    // The design look of every control that grows with the window, taken once the controls
    // are styled, and its application at a scale.
    void recordDesign();
    void applyScale(double s);
    void showPicture(QPushButton *button);
    static QFont captionWithin(const QString &text, const QFont &design, QFont font, double s);

    // The window's controls, menus and idle timer, under the names of the design; each has
    // that name as its objectName, by which tests and screen readers find it.
    struct Controls {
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
        std::array<QPushButton *, 3> cmdgame{};
        std::array<QFrame *, 3> Shape1{};
        std::array<QPushButton *, 35> cmdalpha{};
        std::array<QToolButton *, 11> tbar1{}; // index 9 does not exist
        QLabel *Image1 = nullptr;
        QLabel *Image2 = nullptr;
        QTimer *Timer1 = nullptr;

        QMenu *mnufile = nullptr, *mnusay = nullptr, *mnugames = nullptr, *mnuopt = nullptr,
              *mnutools1 = nullptr, *mnuhelp = nullptr, *mnupop = nullptr;
        QAction *mnunew = nullptr, *mnuwords = nullptr, *mnueditsen = nullptr, *mnuchk = nullptr,
                *mnuexit = nullptr, *mnurob = nullptr, *mnuintro = nullptr, *mnucor = nullptr,
                *mnuincor = nullptr, *mnuspelltest = nullptr, *mnusearch = nullptr,
                *mnuscramble = nullptr, *mnuhide = nullptr, *mnujoke = nullptr,
                *mnucharhelp = nullptr, *mnuintroon = nullptr, *mnuchar = nullptr,
                *mnusetprop = nullptr, *mnuhelpcontent = nullptr, *mnuvisit = nullptr,
                *mnuabout = nullptr, *mnuhidetbar = nullptr, *mnumissed = nullptr,
                *mnuprogress = nullptr, *mnusheet = nullptr, *mnusheetpdf = nullptr,
                *mnufullscreen = nullptr, *mnueasyread = nullptr;
        QMenu *mnuenglish = nullptr;
        std::array<QAction *, std::size(english::kVariants)> mnuenglishItems{};
    } ui;

    Agent *m_agent = nullptr;

    Session m_session;
    RoleCharacters *m_roles = nullptr;
    ScreenFlow *m_flow = nullptr;
    QPoint m_centre; // GetCenter's point
    QWidget *m_central = nullptr;
    bool m_activatePending = false; // shown after being hidden; activate on the next activation
    bool m_unloaded = false;
    // The placement last set, in twips, and the pixels it gave.
    layout::Placement m_twips;
    QRect m_twipsPixels;
    // How a control grows: kept in place at a scaled rectangle, resized where Screensize
    // centres it, or only its font (a label that sizes itself to its text).
    enum class Grow { Placed, Sized, FontOnly };
    struct DesignLook {
        QWidget *widget;
        Grow grow;
        QRect rect;
        QFont font;
    };
    std::vector<DesignLook> m_design;
    int m_keyboardDesignWidth = 0;
    QPixmap m_bannerPicture, m_larkPicture;
    QPixmap m_background; // the background picture at the content area's present size
    double m_scale = 1.0;
    FocusRing *m_ring = nullptr;
    std::vector<QWidget *> m_screenControls; // in Tab order; the toolbar is not among them
    bool m_focusScreenPending = false;
};

} // namespace wl
