#pragma once

#include <QObject>

namespace wl
{

class frmMain;

// File > Check for updates: the testing character announces the check, then the progress
// window frmUpdate fetches the manifest and offers a newer version.
class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    explicit UpdateCheck(frmMain *w);

    void mnuchk_Click();

private:
    frmMain *w;
    bool m_running = false;
};

} // namespace wl
