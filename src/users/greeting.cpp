/*
 * Plays the name screen's greeting with the start character. InitSpell resets the session's test
 * and redraws before calling Startspell. Startspell shows the name controls and reloads the
 * characters. It asks about an update check once more than 30 days have passed and speaks any
 * waiting news. It then plays the steps greetingSteps builds from the visit flag, the days since
 * the last visit and two random choices.
 */
#include "users/greeting.h"

#include "characters/rolecharacters.h"
#include "common/dates.h"
#include "common/randomsource.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "settings/session.h"
#include "ui/mainscreen.h"
#include "ui/msgbox.h"
#include "users/greetinglines.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace wl
{

Greeting::Greeting(MainScreen &screen, RoleCharacters &roles, Session &session, QObject *parent)
    : QObject(parent), m_screen(screen), m_roles(roles), m_session(session), m_rng(&programRandom())
{
}

void Greeting::setRandomSource(RandomSource *rng)
{
    // A null source brings back the program's own, so m_rng is never null.
    m_rng = rng ? rng : &programRandom();
}

void Greeting::InitSpell()
{
    m_session.resetTest();
    ProgramState::instance().helpTopic = 1;
    m_screen.DrawImage();
    Startspell();
}

void Greeting::Startspell()
{
    ProgramState &state = ProgramState::instance();
    m_screen.GetCenter();
    m_screen.Label1()->show();
    m_screen.UNText()->show();
    m_screen.CMDCON()->show();
    m_screen.CMDCON()->setFocus();
    m_roles.UnloadChars();
    processPendingEvents();
    m_roles.LoadStartChar();
    m_screen.Screensize();
    CharacterRef &ch = m_roles.startChar;
    const QDate now = today();

    if (updateQuestionDue(state.updateCheckDate, now)) {
        ch.MoveTo(m_screen.fromCentre(-250, 100));
        ch.Show();
        ch.Speak(updateQuestionLine(daysBetween(state.updateCheckDate, now)));
        WaitSeconds(8);
        const QMessageBox::StandardButton answer =
            msgBox(m_screen.screenWindow(), QStringLiteral("Check for updates"),
                   QStringLiteral("Would you like to check for updates now?"),
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question);
        // Only Yes leaves the greeting early, skipping the menu, news and welcome so the listener
        // can run the check; No and Cancel both go on.
        if (answer == QMessageBox::Yes) {
            emit updateCheckChosen(); // greets again through File > New when done
            return;
        }
        ch.StopAll();
    }

    m_screen.ShowMenu();

    if (m_session.newsWaiting) {
        ch.MoveTo(m_screen.fromCentre(-200, 100));
        ch.Show();
        ch.Speak(m_session.newsText);
        ch.Play(QStringLiteral("RestPose"));
    }

    const bool firstVisit = state.firstVisit == QLatin1String("true");
    QDate lastSeen = state.lastSeenDate;
    if (!firstVisit) {
        // For a returning child, the stored text date wins over lastSeenDate whenever it converts
        // to a valid date.
        const QDate converted = textToDate(state.lastSeenText);
        if (converted.isValid())
            lastSeen = converted;
    }
    ch.MoveTo(m_screen.fromCentre(-200, 100));
    ch.Show();
    int r1 = 1;
    int r2 = 1;
    if (!firstVisit) {
        // Reseeded before each draw. r1 picks one of 7 remarks and r2 one of 6 follow-ups; a first
        // visit keeps 1 and 1, which greetingSteps does not use.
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
