/*
 * Runs the menu's update check. It first records today as the last check. With the main window
 * hidden, the ask character then announces the check, and frmUpdate runs it through Up1.
 * Afterwards it waits for the form to close, brings the window back and emits checkDone, unless an
 * installer was started.
 */
#include "update/updatecheck.h"

#include "characters/rolecharacters.h"
#include "common/dates.h"
#include "common/timescale.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "ui/mainscreen.h"
#include "update/frmupdate.h"

#include <QWidget>

namespace wl
{

UpdateCheck::UpdateCheck(MainScreen &screen, RoleCharacters &roles, QObject *parent)
    : QObject(parent), m_screen(screen), m_roles(roles)
{
}

void UpdateCheck::mnuchk_Click()
{
    if (m_running) // chosen again from inside the check's own waits
        return;
    m_running = true;
    ProgramState &state = ProgramState::instance();
    m_screen.GetCenter();
    // Written first, whatever the outcome, so the next offer comes only after another 30 days.
    state.updateCheckDate = today();
    setting::writeText(setting::Udate, dateToText(state.updateCheckDate));

    m_roles.UnloadChars();
    processPendingEvents();
    m_roles.LoadAskChar();
    state.helpTopic = 1;
    CharacterRef c = m_roles.askChar;
    c.Play(QStringLiteral("Restpose"));
    c.StopAll();
    c.MoveTo(m_screen.fromCentre(0, -250));
    c.Show();

    m_screen.screenWindow()->hide();
    WaitSeconds(2);
    c.Speak(QStringLiteral("Please be patient ") + state.currentUser +
            QStringLiteral(", while we connect to the internet and check for updates"));
    c.Play(QStringLiteral("searching"));
    WaitSeconds(2);
    // Waits until the spoken line is over, at most the scaled 30 seconds plus one second.
    waitUntil([&c] { return !c.BalloonVisible(); }, scaledMs(30000) + 1000);

    auto *form = new frmUpdate(m_screen.screenWindow());
    form->show();
    processPendingEvents();
    form->Up1();
    // The main window stays hidden and checkDone is not emitted.
    if (form->outcome() == frmUpdate::Outcome::InstallerStarted) {
        m_running = false;
        return; // the program is ending
    }
    // Gives the form up to 5 seconds to close before it is deleted anyway.
    waitUntil([form] { return !form->isVisible(); }, 5000);
    form->deleteLater();
    processPendingEvents();
    m_screen.screenWindow()->show();
    m_running = false;
    emit checkDone();
}

} // namespace wl
