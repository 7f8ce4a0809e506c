#pragma once

#include <QObject>

namespace wl
{

class frmMain;
class RandomSource;

// The greeting dialogue that starts every visit to the name screen.
class Greeting : public QObject
{
    Q_OBJECT
public:
    explicit Greeting(frmMain *w);

    void InitSpell();
    void Startspell();

    // The two remarks of the returning greeting draw from this source (the program's by default).
    void setRandomSource(RandomSource *rng);

private:
    frmMain *w;
    RandomSource *m_rng;
};

} // namespace wl
