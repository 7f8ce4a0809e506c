/*
 * Drives the Agent service through CharacterRef handles, using TestModel characters, and checks
 * the request queue, Wait between characters, StopAll and Unload, the balloon, growth with the
 * window's content, the idle signals and the transcript. initTestCase runs time at 0.02 scale and
 * installs a loader that turns a path's base name into a TestModel, failing for Broken. Each test
 * gets its own host widget named frmMain, a new Agent on it, and a transcript file named after the
 * test; cleanup deletes the widget and clears the transcript path. Tests poll with settle while
 * the event loop runs, since completions are reported from it.
 */
#include "characters/agent.h"
#include "characters/agentcharacter.h"
#include "characters/balloonwindow.h"
#include "characters/characterref.h"
#include "characters/characterwindow.h"
#include "common/timescale.h"
#include "common/transcript.h"
#include "common/waits.h"
#include "testmodel.h"

#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace wl;

class TestAgent : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of this test's transcript file inside m_dir, set by init.
    QString m_transcript;
    QWidget *m_window = nullptr;
    Agent *m_agent = nullptr;

    // Every request's transcript line without its time field.
    QStringList transcriptLines() const
    {
        // A missing file, as when nothing was written, reads as no lines.
        QFile f(m_transcript);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            QString s = QString::fromUtf8(line);
            // Everything up to and including the first tab is the time field; with no tab, indexOf
            // gives -1 and the whole line is kept.
            out << s.mid(s.indexOf(QLatin1Char('\t')) + 1);
        }
        return out;
    }
    // Polls done through waitUntil with a limit of 5000 and reports whether it became true;
    // callers wrap it in QVERIFY.
    static bool settle(const std::function<bool()> &done) { return waitUntil(done, 5000); }
    // Tests that watch a state that lasts only while one animation plays poll for it; a slower
    // clock keeps that state long enough to be seen on a busy machine.
    static auto slowerClock()
    {
        setTimeScaleForTesting(0.2);
        // The guard sets the clock back to the suite's 0.02 scale when the test leaves, even after
        // a failed check.
        return qScopeGuard([] { setTimeScaleForTesting(0.02); });
    }

private slots:
    void initTestCase()
    {
        setTimeScaleForTesting(0.02);
        Agent::setModelLoaderForTesting([](const QString &path, QString *) {
            // "Broken" gives a null model so that Load fails; any other base name loads a
            // TestModel of that name.
            const QString base = QFileInfo(path).completeBaseName();
            if (base == QLatin1String("Broken"))
                return std::unique_ptr<CharacterModel>();
            return std::unique_ptr<CharacterModel>(std::make_unique<TestModel>(base));
        });
    }

    void init()
    {
        // One file per test keeps lines from earlier tests out of the transcript this test
        // compares.
        m_transcript = m_dir.filePath(QStringLiteral("transcript-%1.txt")
                                          .arg(QString::fromLatin1(QTest::currentTestFunction())));
        // A file left from an earlier run would add stale lines, so it is removed first.
        QFile::remove(m_transcript);
        transcript::setFileForTesting(m_transcript);
        m_window = new QWidget;
        m_window->setObjectName(QStringLiteral("frmMain"));
        m_agent = new Agent(m_window);
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
        m_agent = nullptr;
        transcript::setFileForTesting(QString());
    }

    // Requests return at once, in order; nothing starts inside the call that queues it.
    void requestsQueueAndRunInOrder()
    {
        QVERIFY(m_agent->Load(QStringLiteral("Genie")));
        CharacterRef g = m_agent->Item(QStringLiteral("Genie"));
        // The spy exists before the first request, so no completion can be missed.
        QSignalSpy done(m_agent, &Agent::RequestComplete);
        const QList<AgentRequest> held = {g.MoveTo(100, 120), g.Show(),
                                          g.Play(QStringLiteral("Wave")),
                                          g.Speak(QStringLiteral("Hello there")), g.Hide()};
        // A hidden character jumps to its place; the Show that finds it free starts at once, so
        // Visible reads true straight after the call, while the rest waits its turn.
        QVERIFY(held.at(0).isDone());
        QVERIFY(g.Visible());
        for (const AgentRequest &r : held.mid(1))
            QVERIFY(!r.isNull() && !r.isDone());
        QCOMPARE(done.size(), 0); // reported from the event loop only
        QVERIFY(settle([&] { return done.size() == held.size(); }));
        // Reports arrive in the order the requests were queued, including the MoveTo, which was
        // done inside its own call.
        for (int i = 0; i < held.size(); ++i)
            QCOMPARE(done.at(i).at(0).value<AgentRequest>(), held.at(i));
        QVERIFY(!g.Visible());
        // The hidden character keeps the MoveTo position through the whole sequence.
        QCOMPARE(m_agent->character(QStringLiteral("Genie"))->position(), QPoint(100, 120));
    }

    void visibleAndBalloonFollowThePlay()
    {
        const auto clock = slowerClock();
        m_agent->Load(QStringLiteral("Genie"));
        CharacterRef g = m_agent->Item(QStringLiteral("Genie"));
        g.Show();
        const AgentRequest speech = g.Speak(QStringLiteral("One two three four five six"));
        g.Hide();
        // The settles run one after another: the character is shown, the balloon opens, text
        // appears in it and the balloon closes; by then the Speak is done, and the queued Hide
        // follows.
        QVERIFY(settle([&] { return g.Visible(); }));
        QVERIFY(settle([&] { return g.BalloonVisible(); }));
        QVERIFY(settle(
            [&] { return !m_agent->character(QStringLiteral("Genie"))->balloonText().isEmpty(); }));
        QVERIFY(settle([&] { return !g.BalloonVisible(); }));
        QVERIFY(speech.isDone());
        QVERIFY(settle([&] { return !g.Visible(); }));
    }

    void waitHoldsOneCharacterBehindAnother()
    {
        const auto clock = slowerClock();
        m_agent->Load(QStringLiteral("Genie"));
        m_agent->Load(QStringLiteral("Robby"));
        CharacterRef g = m_agent->Item(QStringLiteral("Genie"));
        CharacterRef r = m_agent->Item(QStringLiteral("Robby"));
        g.Show();
        r.Show();
        // The program drops the handle it waits on at once (it keeps only the newest one):
        // the wait holds all the same.
        r.Wait(g.Play(QStringLiteral("Think")));
        bool waveReported = false, genieDoneFirst = false;
        const AgentRequest wave = r.Play(QStringLiteral("Wave"));
        // The handler notes whether Genie had no animation when Robby's Wave was reported, which
        // shows that the wait held until Think ended.
        connect(m_agent, &Agent::RequestComplete, this, [&](const AgentRequest &req) {
            if (req != wave)
                return;
            waveReported = true;
            genieDoneFirst =
                m_agent->character(QStringLiteral("Genie"))->currentAnimation().isEmpty();
        });
        AgentCharacter *genie = m_agent->character(QStringLiteral("Genie"));
        AgentCharacter *robby = m_agent->character(QStringLiteral("Robby"));
        // Think must be seen playing first, or the overlap check below could pass without testing
        // anything.
        QVERIFY(settle([&] { return genie->currentAnimation() == QLatin1String("Think"); }));
        bool overlapped = false;
        // Each poll records whether Robby waved while Genie was still thinking; the loop ends when
        // Genie's animation stops.
        QVERIFY(settle([&] {
            overlapped = overlapped || (robby->currentAnimation() == QLatin1String("Wave") &&
                                        genie->currentAnimation() == QLatin1String("Think"));
            return genie->currentAnimation().isEmpty();
        }));
        QVERIFY(!overlapped);
        // The handle is done before its completion is reported from the event loop.
        QVERIFY(settle([&] { return waveReported; }));
        QVERIFY(wave.isDone());
        QVERIFY(genieDoneFirst);
    }

    void waitOnAnotherWindowsCharacterAndOnNothing()
    {
        QWidget other;
        other.setObjectName(QStringLiteral("frmSearch"));
        // A second Agent on another host window; b waits on a request made by the first agent's
        // character.
        Agent second(&other);
        second.Load(QStringLiteral("Genie"));
        m_agent->Load(QStringLiteral("Genie"));
        CharacterRef a = m_agent->Item(QStringLiteral("Genie"));
        CharacterRef b = second.Item(QStringLiteral("Genie"));
        const AgentRequest think = a.Play(QStringLiteral("Think"));
        b.Wait(think);
        const AgentRequest after = b.Play(QStringLiteral("Wave"));
        // A null handle (a request that never ran) holds nothing.
        a.Wait(AgentRequest());
        // Think must end and release b, and the wait on a null handle must not hold a's queue.
        QVERIFY(settle([&] { return after.isDone(); }));
        QVERIFY(think.isDone());
    }

    void stopAllEmptiesTheQueueAtOnce()
    {
        m_agent->Load(QStringLiteral("Genie"));
        m_agent->Load(QStringLiteral("Robby"));
        CharacterRef g = m_agent->Item(QStringLiteral("Genie"));
        CharacterRef r = m_agent->Item(QStringLiteral("Robby"));
        QList<AgentRequest> held;
        // 300 requests alternating Wave and Speak, with Robby waiting on the last of them.
        for (int i = 0; i < 300; ++i)
            held << (i % 2 ? g.Speak(QStringLiteral("Word %1").arg(i))
                           : g.Play(QStringLiteral("Wave")));
        r.Wait(held.last());
        const AgentRequest robbyAfter = r.Play(QStringLiteral("Wave"));
        // Lets the queue start before StopAll, so a running request is stopped as well as the
        // queued ones.
        QTest::qWait(scaledMs(100));
        QSignalSpy done(m_agent, &Agent::RequestComplete);
        // StopAll works inside the call: on return the queue is empty and every handle is done,
        // while the 300 RequestComplete signals still come later from the event loop.
        g.StopAll();
        QCOMPARE(m_agent->character(QStringLiteral("Genie"))->pendingCount(), 0);
        for (const AgentRequest &h : held)
            QVERIFY(h.isDone());
        QVERIFY(settle([&] { return done.size() == 300; }));
        QVERIFY(!g.BalloonVisible());
        // The character waiting on a stopped request goes on.
        QVERIFY(settle([&] { return robbyAfter.isDone(); }));
        // And the stopped character takes new requests.
        const AgentRequest again = g.Play(QStringLiteral("wave"));
        QVERIFY(settle([&] { return again.isDone(); }));
    }

    // Only the handles the program still holds get a RequestComplete.
    void requestCompleteOnlyForHeldHandles()
    {
        m_agent->Load(QStringLiteral("Genie"));
        CharacterRef g = m_agent->Item(QStringLiteral("Genie"));
        QSignalSpy done(m_agent, &Agent::RequestComplete);
        // The returned handle is dropped at once, so this request gets no RequestComplete; the
        // same goes for the next Play.
        g.Play(QStringLiteral("Wave"));
        AgentRequest kept = g.Speak(QStringLiteral("Hi"));
        g.Play(QStringLiteral("Wave"));
        AgentRequest last = g.MoveTo(5, 5);
        last = AgentRequest(); // let go before it ends
        QVERIFY(settle(
            [&] { return m_agent->character(QStringLiteral("Genie"))->pendingCount() == 0; }));
        // Leaves room for any late report before the count is checked.
        QTest::qWait(20);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.at(0).at(0).value<AgentRequest>(), kept);
    }

    void animationNamesMatchRegardlessOfCase_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("played");
        QTest::newRow("as written") << "Wave"
                                    << "Wave";
        QTest::newRow("lower") << "wave"
                               << "Wave";
        QTest::newRow("mixed") << "rEsTpOsE"
                               << "RestPose";
        // An unknown or empty name plays nothing, yet the request still completes.
        QTest::newRow("unknown") << "Cartwheel"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void animationNamesMatchRegardlessOfCase()
    {
        QFETCH(QString, asked);
        QFETCH(QString, played);
        m_agent->Load(QStringLiteral("Genie"));
        CharacterRef g = m_agent->Item(QStringLiteral("Genie"));
        g.Show();
        const AgentRequest req = g.Play(asked);
        AgentCharacter *c = m_agent->character(QStringLiteral("Genie"));
        QString seen;
        QVERIFY(settle([&] {
            // Show is skipped because it plays first after g.Show(); the last other animation seen
            // is what Play resolved to.
            if (!c->currentAnimation().isEmpty() && c->currentAnimation() != QLatin1String("Show"))
                seen = c->currentAnimation();
            return req.isDone();
        }));
        QCOMPARE(seen, played);
    }

    // Every failing call does nothing and is written with "failed".
    void failingCallsAreHarmlessAndWritten()
    {
        CharacterRef none;
        QVERIFY(none.Speak(QStringLiteral("nobody")).isNull()); // no service: nothing written
        m_agent->Unload(QStringLiteral("Genie"));               // nothing loaded
        QVERIFY(!m_agent->Load(QStringLiteral("Broken")));
        QVERIFY(m_agent->Load(QStringLiteral("Genie")));
        QVERIFY(m_agent->Load(QStringLiteral("genie"))); // loaded already: fails, stays
        // Item finds the character regardless of case, and Name gives the spelling it was loaded
        // with.
        CharacterRef g = m_agent->Item(QStringLiteral("GENIE"));
        QCOMPARE(g.Name(), QStringLiteral("Genie"));
        // Character for a name that was never loaded gives an invalid handle, yet its failing Play
        // is still written under that name.
        CharacterRef ghost = m_agent->Character(QStringLiteral("Peedy"));
        QVERIFY(!ghost.IsValid());
        QVERIFY(ghost.Play(QStringLiteral("Wave")).isNull());
        g.SetBalloonStyle(0);
        g.Speak(QStringLiteral("tab\there"));
        m_agent->Unload(QStringLiteral("Genie"));
        // The handle is stale now.
        QVERIFY(g.Show().isNull());
        QVERIFY(g.MoveTo(3, 4).isNull());
        QVERIFY(g.Wait(AgentRequest()).isNull());
        g.StopAll();
        QVERIFY(!g.Visible() && !g.BalloonVisible() && g.Name().isEmpty());
        // Each line reads host window, character name as the caller wrote it, command and
        // argument, then "failed" for a call that did nothing; Item, Character and the queries
        // write nothing, and the tab in the spoken text becomes a space.
        QCOMPARE(transcriptLines(), (QStringList{
                                        "frmMain\tGenie\tUnload\t\tfailed",
                                        "frmMain\tBroken\tLoad\t\tfailed",
                                        "frmMain\tGenie\tLoad\t",
                                        "frmMain\tgenie\tLoad\t\tfailed",
                                        "frmMain\tPeedy\tPlay\tWave\tfailed",
                                        "frmMain\tGenie\tBalloonStyle\t0",
                                        "frmMain\tGenie\tSpeak\ttab here",
                                        "frmMain\tGenie\tUnload\t",
                                        "frmMain\tGenie\tShow\t\tfailed",
                                        "frmMain\tGenie\tMoveTo\t3,4\tfailed",
                                        "frmMain\tGenie\tWait\t\tfailed",
                                        "frmMain\tGenie\tStopAll\t\tfailed",
                                    }));
    }

    // Two roles on one character: the second load fails, both handles drive it, one unload
    // removes it; a queue dropped by the unload releases whoever waits on it.
    void twoRolesOneCharacter()
    {
        // The second Load of Merlin fails, but both Items reach the one loaded character.
        m_agent->Load(QStringLiteral("Merlin"));
        CharacterRef ask = m_agent->Item(QStringLiteral("Merlin"));
        m_agent->Load(QStringLiteral("Merlin"));
        CharacterRef check = m_agent->Item(QStringLiteral("Merlin"));
        QVERIFY(ask.IsValid() && check.IsValid());
        m_agent->Load(QStringLiteral("Robby"));
        CharacterRef r = m_agent->Item(QStringLiteral("Robby"));
        const AgentRequest think = ask.Play(QStringLiteral("Think"));
        check.Play(QStringLiteral("Wave"));
        r.Wait(think);
        const AgentRequest after = r.Play(QStringLiteral("Wave"));
        // The requests from both roles sit in the one queue.
        QCOMPARE(m_agent->character(QStringLiteral("Merlin"))->pendingCount(), 2);
        m_agent->Unload(QStringLiteral("Merlin"));
        // The second Unload finds nothing to remove.
        m_agent->Unload(QStringLiteral("Merlin"));
        QVERIFY(!ask.IsValid() && !check.IsValid());
        // Unload finishes the dropped requests at once, which releases Robby's wait on Think.
        QVERIFY(think.isDone());
        QVERIFY(settle([&] { return after.isDone(); }));
    }

    void balloonStyleZeroShowsNothing()
    {
        m_agent->Load(QStringLiteral("Genie"));
        CharacterRef g = m_agent->Item(QStringLiteral("Genie"));
        AgentCharacter *c = m_agent->character(QStringLiteral("Genie"));
        g.Show();
        // Style 0 hides the balloon while the speech still runs to completion.
        g.SetBalloonStyle(0);
        const AgentRequest hidden = g.Speak(QStringLiteral("secret word here"));
        bool shown = false;
        QVERIFY(settle([&] {
            shown = shown || !c->balloonText().isEmpty();
            return hidden.isDone();
        }));
        QVERIFY(!shown);
        g.SetBalloonStyle(1);
        setTimeScaleForTesting(0.3); // slow enough for the words to show frame by frame
        const AgentRequest open = g.Speak(QStringLiteral("now you see it"));
        QString seen;
        QVERIFY(settle([&] {
            if (!c->balloonText().isEmpty())
                seen = c->balloonText();
            return open.isDone();
        }));
        setTimeScaleForTesting(0.02);
        // The last balloon text seen must be a non-empty start of the line, so the words appear in
        // order and nothing else shows.
        QVERIFY2(QStringLiteral("now you see it").startsWith(seen) && !seen.isEmpty(),
                 qPrintable(seen));
    }

    void framesAndBalloonsGrowWithTheContent_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("frame");
        QTest::newRow("design size") << 1.0 << QSize(64, 64);
        QTest::newRow("twice") << 2.0 << QSize(128, 128);
        QTest::newRow("one and a half") << 1.5 << QSize(96, 96);
        // 64 times 40 would be 2560, but the frame stops at 2048.
        QTest::newRow("huge window: capped") << 40.0 << QSize(2048, 2048);
    }

    // A grown window draws its characters and balloons bigger by the same factor, and
    // exactly as before at the design size, for a character loaded before or after.
    void framesAndBalloonsGrowWithTheContent()
    {
        QFETCH(double, scale);
        QFETCH(QSize, frame);
        m_agent->Load(QStringLiteral("Genie"));
        // Genie is loaded at design size and Robby after the scale changes, so both paths are
        // checked.
        AgentCharacter *before = m_agent->character(QStringLiteral("Genie"));
        BalloonWindow *balloon = before->balloon();
        const QString line =
            QStringLiteral("A longer line that the balloon wraps onto two or three "
                           "lines of its own");
        // The balloon's size and font at design scale are kept as the baseline that the reset must
        // return to.
        balloon->setText(line, 5);
        const QSize designBalloon = balloon->size();
        const double designPoints = balloon->font().pointSizeF();

        m_agent->setContentScale(scale);
        m_agent->Load(QStringLiteral("Robby"));
        AgentCharacter *after = m_agent->character(QStringLiteral("Robby"));
        for (AgentCharacter *c : {before, after}) {
            QCOMPARE(c->window()->size(), frame);
            QCOMPARE(c->balloon()->font().pointSizeF(), designPoints * scale);
        }
        // The frame is drawn at the grown size, not stretched from a small one.
        m_agent->Item(QStringLiteral("Genie")).Show();
        // The frame's size is in device pixels: the window size times its pixel ratio.
        QCOMPARE(before->window()->frame().size(), frame * before->window()->devicePixelRatio());
        if (scale == 2.0) {
            // The wrap width, padding and tail grow with the letters.
            QVERIFY2(
                balloon->width() > 1.8 * designBalloon.width() &&
                    balloon->height() > 1.8 * designBalloon.height(),
                qPrintable(QStringLiteral("%1x%2").arg(balloon->width()).arg(balloon->height())));
        }

        // Back at 1.0, the window, balloon and font return exactly to the recorded values.
        m_agent->setContentScale(1.0);
        QCOMPARE(before->window()->size(), QSize(64, 64));
        QCOMPARE(balloon->size(), designBalloon);
        QCOMPARE(balloon->font().pointSizeF(), designPoints);
    }

    // The window grows around its middle: a standing character and a move still queued
    // keep their place against the content.
    void charactersFollowTheGrowingContent()
    {
        m_agent->Load(QStringLiteral("Genie"));
        CharacterRef g = m_agent->Item(QStringLiteral("Genie"));
        g.MoveTo(435, 450);
        g.Show();
        g.Play(QStringLiteral("Wave"));
        g.MoveTo(300, 400);
        // Positions are scaled about the old centre and placed about the new one: (435, 450) is
        // (-65, 50) from (500, 400), which doubles to (-130, 100), and adding (1000, 800) gives
        // (870, 900).
        m_agent->followContent(QPoint(500, 400), 1.0, QPoint(1000, 800), 2.0);
        AgentCharacter *c = m_agent->character(QStringLiteral("Genie"));
        QCOMPARE(c->position(), QPoint(870, 900));
        QCOMPARE(c->window()->pos(), QPoint(870, 900));
        QVERIFY(settle([&] { return c->pendingCount() == 0; }));
        // The queued MoveTo to (300, 400) is carried the same way: (-200, 0) doubles to (-400, 0)
        // and lands at (600, 800).
        QCOMPARE(c->position(), QPoint(600, 800));
    }

    void idleStartsAfterAQuietSpellAndEndsWithTheNextRequest()
    {
        m_agent->Load(QStringLiteral("Genie"));
        CharacterRef g = m_agent->Item(QStringLiteral("Genie"));
        QSignalSpy start(m_agent, &Agent::IdleStart);
        QSignalSpy complete(m_agent, &Agent::IdleComplete);
        // Waits through a quiet spell while the character is still hidden.
        QTest::qWait(scaledMs(4000));
        QCOMPARE(start.size(), 0); // hidden characters do not idle
        g.Show();
        QVERIFY(settle([&] { return start.size() == 1; }));
        QCOMPARE(start.at(0).at(0).toString(), QStringLiteral("Genie"));
        QCOMPARE(complete.size(), 0);
        g.Play(QStringLiteral("Wave"));
        // A new request ends the idle inside the Play call, before the event loop runs.
        QCOMPARE(complete.size(), 1);
        QVERIFY(settle([&] { return start.size() == 2; }));
    }

    void longSpeechRunsToTheEnd()
    {
        // A very fast clock lets the 10,000-character speech finish within the 60000 limit.
        setTimeScaleForTesting(0.001);
        m_agent->Load(QStringLiteral("Genie"));
        CharacterRef g = m_agent->Item(QStringLiteral("Genie"));
        QString text;
        while (text.size() < 10000)
            text += QStringLiteral("The quick brown fox jumps over the lazy dog. ");
        text.truncate(10000);
        g.Show();
        const AgentRequest req = g.Speak(text);
        QWidget *balloon = m_agent->character(QStringLiteral("Genie"))->balloon();
        int tallest = 0;
        const bool ended = waitUntil(
            [&] {
                // Height counts only while the balloon is visible; the largest height seen must
                // stay under 300.
                tallest = std::max(tallest, balloon->isVisible() ? balloon->height() : 0);
                return req.isDone();
            },
            60000);
        QVERIFY(tallest > 0 && tallest < 300); // a few lines that scroll, not a tower of text
        setTimeScaleForTesting(0.02);
        QVERIFY(ended);
    }
};

QTEST_MAIN(TestAgent)
#include "tst_agent.moc"
