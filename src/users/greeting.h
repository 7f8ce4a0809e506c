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
    Greeting(MainScreen &screen, RoleCharacters &roles, Session &session, QObject *parent);

    void InitSpell();
    void Startspell();

    // The two remarks of the returning greeting draw from this source (the program's by default).
    void setRandomSource(RandomSource *rng);

signals:
    // The child said yes to the update question.
    void updateCheckChosen();

private:
    MainScreen &m_screen;
    RoleCharacters &m_roles;
    Session &m_session;
    RandomSource *m_rng;
};

} // namespace wl
