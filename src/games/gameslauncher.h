#pragma once

#include <QObject>

namespace wl
{

class MainScreen;
class RoleCharacters;
struct Session;

// Opens the two mini games from the menu and the games screen.
class GamesLauncher : public QObject
{
    Q_OBJECT
public:
    GamesLauncher(MainScreen &screen, RoleCharacters &roles, Session &session, QObject *parent);

    void mnusearch_Click();
    void mnuscramble_Click();
    // The games screen's picture buttons: 0 the word search, 1 the word scramble.
    void cmdgame_Click(int index);

signals:
    // The child has no words to play with: they are entered first.
    void wordsWanted();

private:
    // Clears the main window and reads the child's word bank; true when it holds a word.
    // Without words the child is told and the new-week entry starts.
    bool prepare();

    MainScreen &m_screen;
    RoleCharacters &m_roles;
    Session &m_session;
};

} // namespace wl
