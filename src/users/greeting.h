#pragma once

#include <QObject>

namespace wl
{

class MainScreen;
class RandomSource;
class RoleCharacters;
struct Session;

// The greeting dialogue that starts every visit to the name screen.
class Greeting : public QObject
{
    Q_OBJECT
public:
    Greeting(MainScreen &screen, RoleCharacters &roles, const Session &session, QObject *parent);

    void InitSpell();
    void Startspell();

    // The two remarks of the returning greeting draw from this source (the program's by default).
    void setRandomSource(RandomSource *rng);

signals:
    // Every greeting starts a new round: the test goes back to its first word.
    void aboutToGreet();
    // The child said yes to the update question.
    void updateCheckChosen();

private:
    MainScreen &m_screen;
    RoleCharacters &m_roles;
    const Session &m_session;
    RandomSource *m_rng;
};

} // namespace wl
