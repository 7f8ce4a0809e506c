#pragma once

#include <QObject>

namespace wl {

class frmMain;

// The list of children, sign-in, File > New and the study-again question.
class SignIn : public QObject
{
    Q_OBJECT
public:
    explicit SignIn(frmMain *w);

    void GetUsers();
    void UNText_Click();
    void CMDCON_Click();
    void mnunew_Click();
    void STARTOVER();

private:
    frmMain *w;
};

} // namespace wl
