#pragma once

#include "characters/characterref.h"

#include <QList>
#include <QObject>
#include <initializer_list>

namespace wl
{

class MainScreen;
class RoleCharacters;
class TestRun;

// The results of a test and the parade after a perfect one.
class Parade : public QObject
{
    Q_OBJECT
public:
    Parade(MainScreen &screen, RoleCharacters &roles, const TestRun &test, QObject *parent);

    // The results step: run by the answer step once the last word is judged.
    void Results();
    // The parade of the four characters singing about the child. (A member cannot carry the
    // class's own name in C++, so the procedure is called RunParade.)
    void RunParade();

signals:
    // The results (and any parade) are over while the test's screen is still the child's: the
    // study-again question comes next.
    void done();

private:
    // Waits while pending events run; false when the parade must not go on (the window is
    // closing, or the child chose another command meanwhile).
    bool pause(double seconds, int run);
    bool goesOn(int run) const;
    // The characters the results or the parade are using; once one of them has been unloaded
    // by someone else, they do not go on.
    void hold(std::initializer_list<CharacterRef> characters);
    void askStartOver(int run);

    MainScreen &m_screen;
    RoleCharacters &m_roles;
    const TestRun &m_test;
    QList<CharacterRef> m_held;
};

} // namespace wl
