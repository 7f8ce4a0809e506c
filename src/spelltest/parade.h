#pragma once

#include <QObject>

namespace wl {

class frmMain;

// The results of a test and the parade after a perfect one.
class Parade : public QObject
{
    Q_OBJECT
public:
    explicit Parade(frmMain *w);

    void Results();
    void Parade();

private:
    frmMain *w;
};

} // namespace wl
