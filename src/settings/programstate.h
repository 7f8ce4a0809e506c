#pragma once

#include <QDate>
#include <QString>

// The program-wide values that the main window's procedures share (one instance per run).
namespace wl
{

struct RoleNames {
    QString start = QStringLiteral("Genie"); // introduction character (StartChar)
    QString intro = QStringLiteral("Robby"); // word-input character (IntroChar)
    QString ask = QStringLiteral("Merlin");  // testing character (AskChar)
    QString check = QStringLiteral("Peedy"); // congratulating character (CheckChar)
};

struct ProgramState {
    QString currentUser;    // the signed-in child's name, exactly as typed
    qint16 toolbarFlag = 0; // 0 shown, 1 hidden
    qint16 jokesFlag = 1;
    qint16 helpFlag = 1;
    qint16 introsFlag = 1;
    QDate updateCheckDate; // Udate
    QString newsDate;      // Pdate
    QString lastSeenText;  // Ldate as stored
    QDate lastSeenDate;    // Ldate as a date, when it converts
    QString firstVisit = QStringLiteral("true");
    RoleNames roles;
    int interrupt = 0; // the test's interrupt flag
    int helpTopic = 1; // the main window's help topic number

    static ProgramState &instance();
};

} // namespace wl
