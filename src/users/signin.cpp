#include "users/signin.h"

#include "app/frmmain.h"
#include "app/msgbox.h"
#include "characters/rolecharacters.h"
#include "common/appinfo.h"
#include "common/apppaths.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "settings/settings.h"
#include "update/newsfetch.h"
#include "users/greeting.h"
#include "users/usernames.h"
#include "words/openwords.h"
#include "words/wordbank.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace wl
{

SignIn::SignIn(frmMain *w) : QObject(w), w(w)
{
    // A typed name must stay exactly as typed: no completion from the list, no new list entry.
    w->UNText->setCompleter(nullptr);
    w->UNText->setInsertPolicy(QComboBox::NoInsert);
    connect(w->UNText, &QComboBox::activated, this, &SignIn::UNText_Click);
    connect(w->CMDCON, &QPushButton::clicked, this, &SignIn::CMDCON_Click);
    connect(w->mnunew, &QAction::triggered, this, &SignIn::mnunew_Click);
    // The box takes the keys itself and hands them to its line edit.
    m_nameBox = w->UNText;
    m_nameBox->installEventFilter(this);
}

bool SignIn::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the name box does what Continue does, so a child can type the name and press
    // Enter. Compared with the pointer kept here: while the window is being destroyed the box
    // still gets events, and the window may no longer be reached through w.
    if (watched == m_nameBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !w->CMDCON->isHidden() &&
            w->CMDCON->isEnabled()) {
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

void SignIn::GetUsers()
{
    const QString users = appPath(QStringLiteral("Users"));
    QDir().mkpath(users);
    const QStringList names = QDir(users).entryList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    w->Dir1 = names;

    const QString current = ProgramState::instance().currentUser;
    const QSignalBlocker block(w->UNText);
    w->UNText->clear();
    w->UNText->addItems(names);
    // Selecting the current child would run the Click, which does nothing for that name.
    const int index = int(names.indexOf(current));
    if (index >= 0)
        w->UNText->setCurrentIndex(index);
    else
        w->UNText->setEditText(current);
}

void SignIn::UNText_Click()
{
    ProgramState &state = ProgramState::instance();
    const QString name = w->UNText->currentText();
    if (name == state.currentUser || !w->isVisible())
        return;
    if (!isSafeUserName(name)) { // a folder made by hand with a name we cannot use
        reply(refusedNameLine());
        return;
    }
    if (w->roles)
        w->roles->UnloadChars();
    processPendingEvents();
    state.currentUser = name;
    settings::WriteSetting(QStringLiteral("HKLM"), productKey(), QStringLiteral("User"),
                           QStringLiteral("s"), name);
    processPendingEvents();
    w->GetUserValues();
    if (w->news)
        w->news->GetNews();
    processPendingEvents();
    w->toolbarClick(0); // Start Over: greets the child just picked
}

void SignIn::reply(const QString &line)
{
    if (!w->roles)
        return;
    CharacterRef &ch = w->roles->startChar;
    ch.Show();
    ch.Play(QStringLiteral("Explain"));
    ch.Speak(line);
    ch.Play(QStringLiteral("RestPose"));
    ch.Hide();
}

void SignIn::CMDCON_Click()
{
    ProgramState &state = ProgramState::instance();
    if (w->roles)
        w->roles->startChar.StopAll();
    w->Screensize();
    state.interrupt = 0;

    const QString name = w->UNText->currentText();
    if (name.isEmpty()) {
        reply(QStringLiteral("Hey! \\pau=100\\ Come on now, how can we be friends if you don't "
                             "tell me your name."));
        return;
    }
    if (!isSafeUserName(name)) {
        reply(refusedNameLine());
        return;
    }

    w->Label1->hide();
    w->Label1->clear();
    w->UNText->hide();
    state.currentUser = name;
    settings::WriteSetting(QStringLiteral("HKLM"), productKey(), QStringLiteral("User"),
                           QStringLiteral("s"), name);
    w->CMDCON->hide();
    QDir().mkpath(wordbank::userFolder(name));
    GetUsers();
    OpenWords(w);
    const int count = state.savedWordCount;
    w->CMDOLD->setEnabled(count > 0);

    if (!w->roles)
        return;
    CharacterRef &ch = w->roles->startChar;
    const int cx = w->centreX;
    const int cy = w->centreY;
    ch.MoveTo(cx - 150, cy - 20);
    ch.Show();
    ch.Play(QStringLiteral("Greet"));
    ch.Speak(QStringLiteral("Thank-You ") + name);
    ch.Play(QStringLiteral("RestPose"));
    if (count == 0)
        ch.Speak(QStringLiteral("Well it looks like there are no words saved to this computer."));
    ch.Play(QStringLiteral("GestureDown"));
    if (count > 0) {
        ch.Speak(QStringLiteral("If you would like to erase the old words and enter new words, "
                                "\\pau=100\\ please Click on New Week."));
    } else {
        ch.Speak(QStringLiteral("So please Choose New Week, \\pau=100\\ and we'll enter them into "
                                "the computer."));
    }
    if (count > 0) {
        ch.Play(QStringLiteral("RestPose"));
        ch.Speak(QStringLiteral("If you would like to study the words you have already saved."));
        ch.MoveTo(cx + 70, cy - 20);
        ch.Play(QStringLiteral("GestureDown"));
        ch.Speak(QStringLiteral("Simply click on the start test button, and we will begin."));
    }
    w->CMDNEW->show();
    w->CMDOLD->show();
    w->roles->lastRequest = ch.Play(QStringLiteral("RestPose"));
    ch.Hide();
}

void SignIn::mnunew_Click()
{
    if (w->roles)
        w->roles->UnloadChars();
    w->ScreenClear();
    processPendingEvents();
    w->Label1->show();
    w->CMDCON->show();
    w->UNText->show();
    if (w->greeting)
        w->greeting->InitSpell();
}

void SignIn::STARTOVER()
{
    if (w->roles)
        w->roles->UnloadChars();
    w->ScreenClear();
    const QMessageBox::StandardButton answer =
        msgBox(w, QStringLiteral("Wordlark"), QStringLiteral("Would you like to study again ?"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Question);
    if (answer == QMessageBox::Yes) {
        mnunew_Click();
        return;
    }
    if (w->roles)
        w->roles->UnloadChars();
    w->ScreenClear();
    processPendingEvents();
    ProgramState::instance().helpTopic = 1;
}

} // namespace wl
