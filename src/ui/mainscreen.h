#pragma once

#include "ui/layoutrules.h"

#include <QPoint>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace wl
{

class KeyboardFrame;

// What the procedures (sign-in, greeting, new week, the test, the parade, updates, games) need
// of the main window: its controls, under the names the screens are known by, and the few
// screen steps they run. The main window implements it; no procedure sees the window's class.
class MainScreen
{
public:
    virtual ~MainScreen() = default;

    // The window itself: the parent of dialogs and message boxes, hidden while another of the
    // program's windows is up.
    virtual QWidget *screenWindow() = 0;

    virtual QLabel *Label1() const = 0;
    virtual QLabel *Label2() const = 0;
    virtual QComboBox *UNText() const = 0;
    virtual QPushButton *CMDCON() const = 0;
    virtual QPushButton *CMDNEW() const = 0;
    virtual QPushButton *CMDOLD() const = 0;
    virtual QPushButton *CMDNEXT() const = 0;
    virtual QPushButton *CMDDONE() const = 0;
    virtual QPushButton *CMDRPT() const = 0;
    virtual QPushButton *CMDCON2() const = 0;
    virtual QLineEdit *WORDTEXT() const = 0;
    virtual QLineEdit *SENTEXT() const = 0;
    virtual QLineEdit *TESTWORD() const = 0;
    virtual KeyboardFrame *frmkey() const = 0;
    // 0 word search, 1 word scramble, 2 missed words
    virtual QPushButton *cmdgame(int index) const = 0;
    virtual QFrame *Shape1(int index) const = 0; // the frame around cmdgame(index)

    // Hides every control of every screen.
    virtual void ScreenClear() = 0;
    // Centres the controls for the window's size.
    virtual void Screensize() = 0;
    // Takes the point the characters are placed from; centre() gives it.
    virtual void GetCenter() = 0;
    virtual QPoint centre() const = 0;
    // How many times its design size the window's content is drawn (1 at the design size).
    virtual double contentScale() const = 0;
    // The screen point `dx`, `dy` design pixels away from centre(): the offsets grow with the
    // content, so a character stays where it stood against the controls.
    QPoint fromCentre(int dx, int dy) const
    {
        const double s = contentScale();
        return centre() + QPoint(layout::scaled(dx, s), layout::scaled(dy, s));
    }
    // The pictures of the picture buttons.
    virtual void DrawImage() = 0;
    // Enables the toolbar.
    virtual void ShowMenu() = 0;
    // Reads the signed-in child's settings and applies them to the menus and the toolbar.
    virtual void GetUserValues() = 0;

protected:
    MainScreen() = default;
    MainScreen(const MainScreen &) = delete;
    MainScreen &operator=(const MainScreen &) = delete;
};

} // namespace wl
