#pragma once

#include <QObject>

namespace wl {

class frmMain;

// Opens the two mini games from the menu and the games screen.
class GamesLauncher : public QObject
{
    Q_OBJECT
public:
    explicit GamesLauncher(frmMain *w);

    void mnusearch_Click();
    void mnuscramble_Click();

private:
    frmMain *w;
};

} // namespace wl
