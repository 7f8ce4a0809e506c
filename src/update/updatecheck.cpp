#include "update/updatecheck.h"

#include "app/frmmain.h"
#include "characters/rolecharacters.h"
#include "common/dates.h"
#include "common/timescale.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "update/frmupdate.h"

#include <QAction>

namespace wl
{

UpdateCheck::UpdateCheck(frmMain *w) : QObject(w), w(w)
{
    connect(w->mnuchk, &QAction::triggered, this, &UpdateCheck::mnuchk_Click);
}

void UpdateCheck::mnuchk_Click()
{
    if (m_running) // chosen again from inside the check's own waits
        return;
    m_running = true;
    ProgramState &state = ProgramState::instance();
    w->GetCenter();
    // Written first, whatever the outcome, so the next offer comes only after another 30 days.
    state.updateCheckDate = today();
    setting::writeText(setting::Udate, dateToText(state.updateCheckDate));

    w->roles->UnloadChars();
    processPendingEvents();
    w->roles->LoadAskChar();
    state.helpTopic = 1;
    CharacterRef c = w->roles->askChar;
    c.Play(QStringLiteral("Restpose"));
    c.StopAll();
    c.MoveTo(w->centreX, w->centreY - 250);
    c.Show();

    w->hide();
    WaitSeconds(2);
    c.Speak(QStringLiteral("Please be patient ") + state.currentUser +
            QStringLiteral(", while we connect to the internet and check for updates"));
    c.Play(QStringLiteral("searching"));
    WaitSeconds(2);
    waitUntil([&c] { return !c.BalloonVisible(); }, scaledMs(30000) + 1000);

    auto *form = new frmUpdate(w);
    form->show();
    processPendingEvents();
    form->Up1();
    if (form->outcome() == frmUpdate::Outcome::InstallerStarted) {
        m_running = false;
        return; // the program is ending
    }
    waitUntil([form] { return !form->isVisible(); }, 5000);
    form->deleteLater();
    processPendingEvents();
    w->show();
    m_running = false;
    w->mnunew->trigger();
}

} // namespace wl
