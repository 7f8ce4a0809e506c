#pragma once

#include <QObject>

namespace wl
{

class MainScreen;
class RoleCharacters;

// File > Check for updates: the testing character announces the check, then the progress
// window frmUpdate fetches the manifest and offers a newer version.
class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    UpdateCheck(MainScreen &screen, RoleCharacters &roles, QObject *parent);

    void mnuchk_Click();

signals:
    // The check is over and the main window is back (unless an installer took over).
    void checkDone();

private:
    MainScreen &m_screen;
    RoleCharacters &m_roles;
    bool m_running = false;
};

} // namespace wl
