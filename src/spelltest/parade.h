#pragma once

#include "characters/characterref.h"

#include <QList>
#include <QObject>
#include <initializer_list>

namespace wl
{

class frmMain;

// The results of a test and the parade after a perfect one.
class Parade : public QObject
{
    Q_OBJECT
public:
    explicit Parade(frmMain *w);

    // The results step: run by the answer step once the last word is judged.
    void Results();
    // The parade of the four characters singing about the child. (A member cannot carry the
    // class's own name in C++, so the procedure is called RunParade.)
    void RunParade();

private:
    // Waits while pending events run; false when the parade must not go on (the window is
    // closing, or the child chose another command meanwhile).
    bool pause(double seconds, int run);
    bool goesOn(int run) const;
    // The characters the results or the parade are using; once one of them has been unloaded
    // by someone else, they do not go on.
    void hold(std::initializer_list<CharacterRef> characters);
    void askStartOver(int run);

    frmMain *w;
    QList<CharacterRef> m_held;
};

} // namespace wl
