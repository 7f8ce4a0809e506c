#pragma once

#include <QObject>

namespace wl
{

class frmMain;

// File > Check for updates.
class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    explicit UpdateCheck(frmMain *w);

    void mnuchk_Click();

private:
    frmMain *w;
};

} // namespace wl
