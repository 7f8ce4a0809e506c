#include "spelltest/parade.h"

#include "characters/characterref.h"
#include "characters/rolecharacters.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "spelltest/characterwaits.h"
#include "spelltest/testrules.h"
#include "spelltest/testrun.h"
#include "ui/keyboardframe.h"
#include "ui/mainscreen.h"

#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cmath>

namespace wl
{

namespace
{
// The longest the parade waits for the song to end before the characters leave anyway.
constexpr double kSongWaitSeconds = 120.0;
} // namespace

Parade::Parade(MainScreen &screen, RoleCharacters &roles, const TestRun &test, QObject *parent)
    : QObject(parent), m_screen(screen), m_roles(roles), m_test(test)
{
}

bool Parade::goesOn(int run) const
{
    if (!m_test.goesOn(run))
        return false;
    // A command the child chose meanwhile unloads the characters (and may clear the interrupt
    // flag again, as the new-week entry does): characters gone means the parade is over.
    for (const CharacterRef &c : m_held)
        if (!c.IsValid())
            return false;
    return true;
}

void Parade::hold(std::initializer_list<CharacterRef> characters)
{
    m_held.clear();
    for (const CharacterRef &c : characters)
        if (c.IsValid())
            m_held.append(c);
}

bool Parade::pause(double seconds, int run)
{
    // In short steps, so that a window closed during the pause ends the parade promptly.
    constexpr double step = 0.25;
    for (double left = seconds; left > 0.0; left -= step) {
        if (!goesOn(run))
            return false;
        WaitSeconds(std::min(step, left));
    }
    return goesOn(run);
}

void Parade::askStartOver(int run)
{
    // A command the child chose meanwhile has taken over the window: no question then.
    if (goesOn(run))
        emit done();
}

void Parade::Results()
{
    const TestRun &test = m_test;
    const int run = test.currentRun();
    const int c = test.correctCount();
    const int n = test.wordCount();
    const QString name = ProgramState::instance().currentUser;
    RoleCharacters &r = m_roles;
    CharacterRef check = r.checkChar;
    CharacterRef ask = r.askChar;
    hold({check, ask});

    ask.SetBalloonStyle(1);
    check.Speak(QStringLiteral("Well it looks like thats it for this time, lets see how you did?"));
    check.Play(QStringLiteral("Write"));
    check.Play(QStringLiteral("restpose"));

    const testrules::Tier tier = testrules::resultTier(c, test.wrongCount(), n);
    const testrules::ResultSpeech speech = testrules::resultSpeech(tier, c, n, name);
    const QPoint checkAt = m_screen.fromCentre(-65, 50);

    if (tier == testrules::Tier::Study) {
        r.lastRequest = ask.Hide();
        check.Wait(r.lastRequest);
        check.MoveTo(checkAt);
        check.Play(speech.animation);
        for (const QString &line : speech.checkLines)
            check.Speak(line);
    } else {
        check.MoveTo(checkAt);
        r.lastRequest = check.Play(speech.animation);
        ask.Wait(r.lastRequest);
        r.lastRequest = ask.Play(speech.animation);
        check.Wait(r.lastRequest);
        for (const QString &line : speech.checkLines)
            r.lastRequest = check.Speak(line);
        ask.Wait(r.lastRequest);
        ask.Speak(speech.askLine);
        ask.Play(QStringLiteral("Restpose"));
        check.Play(QStringLiteral("Restpose"));
    }

    if (tier == testrules::Tier::Perfect) {
        waitUntilHidden(ask, ask.Hide());
        if (goesOn(run))
            RunParade();
        return;
    }

    ask.Hide();
    check.Play(QStringLiteral("RestPose"));
    m_screen.CMDCON2()->hide();
    m_screen.CMDRPT()->hide();
    m_screen.frmkey()->hide();
    m_screen.TESTWORD()->hide();
    check.Play(QStringLiteral("RestPose"));
    waitUntilHidden(check, check.Hide());
    processPendingEvents();
    askStartOver(run);
}

void Parade::RunParade()
{
    const int run = m_test.currentRun();
    const QString name = ProgramState::instance().currentUser;
    RoleCharacters &r = m_roles;

    m_held.clear();
    r.UnloadChars();
    m_screen.ScreenClear();
    processPendingEvents();
    if (!goesOn(run))
        return;
    r.LoadStartChar();
    r.LoadIntroChar();
    r.LoadAskChar();
    r.LoadCheckChar();
    processPendingEvents();
    if (!goesOn(run)) {
        if (m_test.windowClosing())
            r.UnloadChars();
        return;
    }

    CharacterRef intro = r.startChar; // the introduction character
    CharacterRef input = r.introChar; // the word-input character
    CharacterRef ask = r.askChar;
    CharacterRef check = r.checkChar;
    hold({intro, input, ask, check});
    const std::array<CharacterRef *, 4> line{&intro, &input, &ask, &check};
    const std::array<int, 4> placeX{450, 350, 250, 150};
    // The window is out of the way; the line stands near the screen's corner, spaced for
    // characters as big as the content had grown.
    const double s = m_screen.contentScale();
    for (int i = 0; i < 4; ++i)
        line[i]->MoveTo(layout::scaled(placeX[i], s), layout::scaled(300, s));
    m_screen.screenWindow()->showMinimized();
    for (CharacterRef *c : line)
        c->SetBalloonStyle(0);
    for (CharacterRef *c : line)
        c->Show();

    // Ends the parade early, with no question. On a closing window the characters leave; a
    // command the child chose meanwhile has unloaded them itself and may have loaded its own,
    // which stay, and the window comes back for it.
    const auto leave = [&] {
        if (m_test.windowClosing())
            r.UnloadChars();
        else if (m_screen.screenWindow()->isMinimized())
            m_screen.screenWindow()->showNormal();
    };
    if (!pause(5, run))
        return leave();

    // Indexed by testrules::SongStep::Singer.
    const std::array<CharacterRef *, 4> cast{&intro, &input, &ask, &check};
    AgentRequest &last = r.lastRequest;
    for (const testrules::SongStep &step : testrules::songSteps(name)) {
        CharacterRef &c = *cast[step.who];
        switch (step.action) {
        case testrules::SongStep::Speak:
            last = c.Speak(step.text);
            break;
        case testrules::SongStep::Play:
            c.Play(step.text);
            break;
        case testrules::SongStep::WaitLast:
            c.Wait(last);
            break;
        }
    }

    if (!pause(20, run))
        return leave();

    AgentRequest checkHidden;
    for (CharacterRef *c : line)
        checkHidden = c->Hide(); // the congratulating character's is the last
    waitUntilHidden(check, checkHidden, kSongWaitSeconds);
    for (CharacterRef *c : line)
        c->SetBalloonStyle(1);
    if (m_test.windowClosing())
        return leave();
    m_screen.screenWindow()->showNormal();
    m_held.clear();
    r.UnloadChars();
    askStartOver(run);
}

} // namespace wl
