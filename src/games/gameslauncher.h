#pragma once

#include <QObject>

namespace wl
{

class frmMain;

// Opens the two mini games from the menu and the games screen.
class GamesLauncher : public QObject
{
    Q_OBJECT
public:
    explicit GamesLauncher(frmMain *w);

    void mnusearch_Click();
    void mnuscramble_Click();
    // The games screen's picture buttons: 0 the word search, 1 the word scramble.
    void cmdgame_Click(int index);

private:
    // Clears the main window and reads the child's word bank; true when it holds a word.
    // Without words the child is told and the new-week entry starts.
    bool prepare();

    frmMain *w;
};

} // namespace wl
