#include "users/greeting.h"

#include "app/frmmain.h"
#include "app/msgbox.h"
#include "characters/rolecharacters.h"
#include "common/dates.h"
#include "common/randomsource.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "spelltest/testrun.h"
#include "update/updatecheck.h"
#include "users/greetinglines.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace wl
{

Greeting::Greeting(frmMain *w) : QObject(w), w(w), m_rng(&programRandom()) {}

void Greeting::setRandomSource(RandomSource *rng)
{
    m_rng = rng ? rng : &programRandom();
}

void Greeting::InitSpell()
{
    if (w->testRun)
        w->testRun->resetCounters();
    ProgramState::instance().helpTopic = 1;
    w->DrawImage();
    Startspell();
}

void Greeting::Startspell()
{
    ProgramState &state = ProgramState::instance();
    w->GetCenter();
    w->Label1->show();
    w->UNText->show();
    w->CMDCON->show();
    w->CMDCON->setFocus();
    if (!w->roles)
        return;
    w->roles->UnloadChars();
    processPendingEvents();
    w->roles->LoadStartChar();
    w->Screensize();
    CharacterRef &ch = w->roles->startChar;
    const int cx = w->centreX;
    const int cy = w->centreY;
    const QDate now = today();

    if (updateQuestionDue(state.updateCheckDate, now)) {
        ch.MoveTo(cx - 250, cy + 100);
        ch.Show();
        ch.Speak(updateQuestionLine(daysBetween(state.updateCheckDate, now)));
        WaitSeconds(8);
        const QMessageBox::StandardButton answer =
            msgBox(w, QStringLiteral("Check for updates"),
                   QStringLiteral("Would you like to check for updates now?"),
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question);
        if (answer == QMessageBox::Yes && w->updateCheck) {
            w->updateCheck->mnuchk_Click(); // greets again through File > New when done
            return;
        }
        ch.StopAll();
    }

    w->ShowMenu();

    if (state.newsFlag == 1) {
        ch.MoveTo(cx - 200, cy + 100);
        ch.Show();
        ch.Speak(w->Text2);
        ch.Play(QStringLiteral("RestPose"));
    }

    const bool firstVisit = state.firstVisit == QLatin1String("true");
    QDate lastSeen = state.lastSeenDate;
    if (!firstVisit) {
        const QDate converted = textToDate(state.lastSeenText);
        if (converted.isValid())
            lastSeen = converted;
    }
    ch.MoveTo(cx - 200, cy + 100);
    ch.Show();
    int r1 = 1;
    int r2 = 1;
    if (!firstVisit) {
        m_rng->reseed();
        r1 = choiceFromRandom(m_rng->next(), 7);
        m_rng->reseed();
        r2 = choiceFromRandom(m_rng->next(), 6);
    }
    const QList<CharacterStep> steps = greetingSteps(state.firstVisit, daysBetween(lastSeen, now),
                                                     r1, r2, state.currentUser, state.roles.start);
    for (const CharacterStep &step : steps) {
        if (step.kind == CharacterStep::Play)
            ch.Play(step.text);
        else
            ch.Speak(step.text);
    }
}

} // namespace wl
