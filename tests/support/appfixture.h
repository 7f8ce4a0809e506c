#pragma once

// A fresh application folder for the shell's window tests: the installed pictures copied from
// assets/, and a child of its own for every test so that stored values never leak between tests.
#include "app/frmmain.h"
#include "app/screenflow.h"
#include "games/gameslauncher.h"
#include "settings/programstate.h"
#include "spelltest/testrun.h"
#include "users/signin.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QUuid>

namespace wl::testing
{

inline QString scratch()
{
    const QString s = qEnvironmentVariable("WORDLARK_TEST_SCRATCH");
    return s.isEmpty() ? QDir::temp().filePath(QStringLiteral("wordlark-app-tests")) : s;
}

// Lays out <scratch>/<name> as the application folder with the installed images and help.
inline QString makeAppFolder(const QString &name, const QStringList &leaveOut = {})
{
    const QString home = QDir(scratch()).filePath(name);
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    const QString assets = qEnvironmentVariable("WORDLARK_ASSETS");
    for (const char *sub : {"images", "help"}) {
        QDirIterator it(QDir(assets).filePath(QString::fromLatin1(sub)), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString rel = QDir(assets).relativeFilePath(from);
            if (leaveOut.contains(rel))
                continue;
            const QString to = QDir(home).filePath(rel);
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(from, to);
        }
    }
    qputenv("WORDLARK_HOME", home.toUtf8());
    return home;
}

// Program-wide values back to their start, with a child no other test has used.
inline void freshChild()
{
    ProgramState &st = ProgramState::instance();
    st = ProgramState();
    st.currentUser = QStringLiteral("child-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
}

// Keeps the procedures out of a shell test: the activate step then starts no news or
// greeting, and the hand-overs to the name screen and the new-week entry lead nowhere.
inline void quiet(frmMain &w)
{
    ScreenFlow &f = w.flow();
    QObject::disconnect(&w, &frmMain::activated, nullptr, nullptr);
    QObject::disconnect(&w, &frmMain::startOverChosen, nullptr, nullptr);
    QObject::disconnect(&w, &frmMain::newWeekChosen, nullptr, nullptr);
    QObject::disconnect(&f.signIn(), &SignIn::nameScreenShown, nullptr, nullptr);
    QObject::disconnect(&f.testRun(), &TestRun::wordsWanted, nullptr, nullptr);
    QObject::disconnect(&f.games(), &GamesLauncher::wordsWanted, nullptr, nullptr);
}

} // namespace wl::testing
