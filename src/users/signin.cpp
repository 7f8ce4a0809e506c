#include "users/signin.h"

#include "characters/rolecharacters.h"
#include "common/appinfo.h"
#include "common/apppaths.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "settings/session.h"
#include "settings/settingdefs.h"
#include "ui/mainscreen.h"
#include "ui/msgbox.h"
#include "words/openwords.h"
#include "words/usernames.h"
#include "words/wordbank.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace wl
{

SignIn::SignIn(MainScreen &screen, RoleCharacters &roles, Session &session, QObject *parent)
    : QObject(parent), m_screen(screen), m_roles(roles), m_session(session)
{
    // A typed name must stay exactly as typed: no completion from the list, no new list entry.
    m_screen.UNText()->setCompleter(nullptr);
    m_screen.UNText()->setInsertPolicy(QComboBox::NoInsert);
    connect(m_screen.UNText(), &QComboBox::activated, this, &SignIn::UNText_Click);
    connect(m_screen.CMDCON(), &QPushButton::clicked, this, &SignIn::CMDCON_Click);
    // The box takes the keys itself and hands them to its line edit.
    m_nameBox = m_screen.UNText();
    m_nameBox->installEventFilter(this);
}

bool SignIn::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the name box does what Continue does, so a child can type the name and press
    // Enter. Compared with the pointer kept here: while the window is being destroyed the box
    // still gets events, and the window may no longer be reached through it.
    if (watched == m_nameBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_screen.CMDCON()->isHidden() &&
            m_screen.CMDCON()->isEnabled()) {
            CMDCON_Click();
            return true; // the box must not treat it as picking a listed name
        }
    }
    return QObject::eventFilter(watched, event);
}

QString SignIn::refusedNameLine()
{
    return QStringLiteral("Oops! \\pau=100\\ I can't use that name. Please type your name with "
                          "letters, and leave out slashes and dots on their own.");
}

QStringList SignIn::childFolders()
{
    const QString users = appPath(QStringLiteral("Users"));
    QDir().mkpath(users);
    return QDir(users).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                 QDir::Name | QDir::IgnoreCase);
}

void SignIn::GetUsers()
{
    const QStringList names = childFolders();

    const QString current = ProgramState::instance().currentUser;
    const QSignalBlocker block(m_screen.UNText());
    m_screen.UNText()->clear();
    m_screen.UNText()->addItems(names);
    // Selecting the current child would run the Click, which does nothing for that name.
    const int index = int(names.indexOf(current));
    if (index >= 0)
        m_screen.UNText()->setCurrentIndex(index);
    else
        m_screen.UNText()->setEditText(current);
}

void SignIn::UNText_Click()
{
    ProgramState &state = ProgramState::instance();
    const QString name = m_screen.UNText()->currentText();
    if (name == state.currentUser || !m_screen.screenWindow()->isVisible())
        return;
    if (!isSafeUserName(name)) { // a folder made by hand with a name we cannot use
        reply(refusedNameLine());
        return;
    }
    m_roles.UnloadChars();
    processPendingEvents();
    state.currentUser = name;
    setting::writeText(setting::User, name);
    processPendingEvents();
    m_screen.GetUserValues();
    emit childChanged();
}

void SignIn::reply(const QString &line)
{
    CharacterRef &ch = m_roles.startChar;
    ch.Show();
    ch.Play(QStringLiteral("Explain"));
    ch.Speak(line);
    ch.Play(QStringLiteral("RestPose"));
    ch.Hide();
}

void SignIn::CMDCON_Click()
{
    ProgramState &state = ProgramState::instance();
    m_roles.startChar.StopAll();
    m_screen.Screensize();
    state.interrupt = 0;

    const QString typed = m_screen.UNText()->currentText();
    if (typed.isEmpty()) {
        reply(QStringLiteral("Hey! \\pau=100\\ Come on now, how can we be friends if you don't "
                             "tell me your name."));
        return;
    }
    if (!isSafeUserName(typed)) {
        reply(refusedNameLine());
        return;
    }
    // The settings keys ignore case, so "ann" and "Ann" must be one child with one folder.
    const QString name = childNameFor(typed, childFolders());

    m_screen.Label1()->hide();
    m_screen.Label1()->clear();
    m_screen.UNText()->hide();
    state.currentUser = name;
    setting::writeText(setting::User, name);
    m_screen.CMDCON()->hide();
    QDir().mkpath(wordbank::userFolder(name));
    GetUsers();
    // Files that cannot be read are not "no words": the message box says what is wrong.
    QString problem;
    const bool readable = OpenWords(m_session, &problem);
    if (!readable)
        msgBox(m_screen.screenWindow(), QStringLiteral("Words cannot be read"), problem,
               QMessageBox::Ok, QMessageBox::Warning);
    const int count = m_session.savedWordCount;
    m_screen.CMDOLD()->setEnabled(count > 0);

    CharacterRef &ch = m_roles.startChar;
    ch.MoveTo(m_screen.fromCentre(-150, -20));
    ch.Show();
    ch.Play(QStringLiteral("Greet"));
    ch.Speak(QStringLiteral("Thank-You ") + name);
    ch.Play(QStringLiteral("RestPose"));
    if (count == 0 && readable)
        ch.Speak(QStringLiteral("Well it looks like there are no words saved to this computer."));
    ch.Play(QStringLiteral("GestureDown"));
    if (count > 0) {
        ch.Speak(QStringLiteral("If you would like to erase the old words and enter new words, "
                                "\\pau=100\\ please Click on New Week."));
    } else if (readable) {
        ch.Speak(QStringLiteral("So please Choose New Week, \\pau=100\\ and we'll enter them into "
                                "the computer."));
    }
    if (count > 0) {
        ch.Play(QStringLiteral("RestPose"));
        ch.Speak(QStringLiteral("If you would like to study the words you have already saved."));
        ch.MoveTo(m_screen.fromCentre(70, -20));
        ch.Play(QStringLiteral("GestureDown"));
        ch.Speak(QStringLiteral("Simply click on the start test button, and we will begin."));
    }
    m_screen.CMDNEW()->show();
    m_screen.CMDOLD()->show();
    m_roles.lastRequest = ch.Play(QStringLiteral("RestPose"));
    ch.Hide();
}

void SignIn::mnunew_Click()
{
    m_roles.UnloadChars();
    m_screen.ScreenClear();
    processPendingEvents();
    m_screen.Label1()->show();
    m_screen.CMDCON()->show();
    m_screen.UNText()->show();
    emit nameScreenShown();
}

void SignIn::STARTOVER()
{
    m_roles.UnloadChars();
    m_screen.ScreenClear();
    const QMessageBox::StandardButton answer =
        msgBox(m_screen.screenWindow(), QStringLiteral("Wordlark"),
               QStringLiteral("Would you like to study again ?"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Question);
    if (answer == QMessageBox::Yes) {
        mnunew_Click();
        return;
    }
    m_roles.UnloadChars();
    m_screen.ScreenClear();
    processPendingEvents();
    ProgramState::instance().helpTopic = 1;
}

} // namespace wl
