#pragma once

#include <QObject>

namespace wl
{

class frmMain;
class GamesLauncher;
class Greeting;
class NewWeek;
class NewsFetch;
class Parade;
class Practice;
class RoleCharacters;
class SayingsCommands;
class SheetCommands;
class SignIn;
class TestRun;
class UpdateCheck;
class WordListImporter;
struct Session;

// The procedures of the main screen and the one place that says what follows what. Each
// procedure announces what happened (a child was picked, the words are saved, the test is
// over, ...); the flow starts the next step. The procedures never call each other.
class ScreenFlow : public QObject
{
    Q_OBJECT
public:
    ScreenFlow(frmMain &window, RoleCharacters &roles, Session &session, QObject *parent);

    SignIn &signIn() { return *m_signIn; }
    Greeting &greeting() { return *m_greeting; }
    NewWeek &newWeek() { return *m_newWeek; }
    TestRun &testRun() { return *m_testRun; }
    Parade &parade() { return *m_parade; }
    GamesLauncher &games() { return *m_games; }
    UpdateCheck &updateCheck() { return *m_updateCheck; }
    NewsFetch &news() { return *m_news; }
    SayingsCommands &sayings() { return *m_sayings; }
    Practice &practice() { return *m_practice; }
    SheetCommands &sheets() { return *m_sheets; }
    WordListImporter &wordListImport() { return *m_wordListImport; }

private:
    void wire(frmMain &window);

    SignIn *m_signIn;
    Greeting *m_greeting;
    NewWeek *m_newWeek;
    TestRun *m_testRun;
    Parade *m_parade;
    GamesLauncher *m_games;
    UpdateCheck *m_updateCheck;
    NewsFetch *m_news;
    SayingsCommands *m_sayings;
    Practice *m_practice;
    SheetCommands *m_sheets;
    WordListImporter *m_wordListImport;
};

} // namespace wl
