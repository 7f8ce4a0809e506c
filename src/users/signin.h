#pragma once

#include <QObject>

namespace wl
{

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

    // What the introduction character says to a name that cannot be used.
    static QString refusedNameLine();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Show, Explain, the line, RestPose, Hide: the introduction character's short reply on
    // the name screen.
    void reply(const QString &line);
    frmMain *w;
    QObject *m_nameBox = nullptr;
};

} // namespace wl
