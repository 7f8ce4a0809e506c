#pragma once

#include <QObject>
#include <QStringList>

namespace wl
{

class MainScreen;
class RoleCharacters;
struct Session;

// The list of children, sign-in, File > New and the study-again question.
class SignIn : public QObject
{
    Q_OBJECT
public:
    SignIn(MainScreen &screen, RoleCharacters &roles, Session &session, QObject *parent);

    void GetUsers();
    void UNText_Click();
    void CMDCON_Click();
    void mnunew_Click();
    void STARTOVER();

    // What the introduction character says to a name that cannot be used.
    static QString refusedNameLine();

signals:
    // A listed name was picked and is now the signed-in child (its settings are read).
    void childChanged();
    // The name screen is up (File > New): the greeting starts.
    void nameScreenShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The names of the folders below Users/, sorted without regard to case.
    static QStringList childFolders();
    // Show, Explain, the line, RestPose, Hide: the introduction character's short reply on
    // the name screen.
    void reply(const QString &line);
    MainScreen &m_screen;
    RoleCharacters &m_roles;
    Session &m_session;
    QObject *m_nameBox = nullptr;
};

} // namespace wl
