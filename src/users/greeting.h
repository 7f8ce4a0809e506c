#pragma once

#include <QObject>

namespace wl {

class frmMain;

// The greeting dialogue that starts every visit to the name screen.
class Greeting : public QObject
{
    Q_OBJECT
public:
    explicit Greeting(frmMain *w);

    void InitSpell();
    void Startspell();

private:
    frmMain *w;
};

} // namespace wl
