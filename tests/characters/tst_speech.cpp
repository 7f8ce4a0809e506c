/*
 * Tests the speech engine against real synthesis: sung words follow the pitch tags, a speech
 * session reveals words and moves the mouth, flite pauses, voice settings and speed take effect,
 * bad input always finishes, and a missing flite voice falls back to espeak-ng. The helpers render
 * text to 16-bit sound and measure it: wordPitches cuts the sound at word events and estimates the
 * pitch of each slice, and longestSilenceMs finds the longest quiet run. SpeechEngine is one
 * shared instance, so a test that changes its English voice restores it with a scope guard.
 * initTestCase requires the engine before any test runs.
 */
#include "characters/pitchestimate.h"
#include "characters/speechengine.h"
#include "characters/speechsession.h"
#include "characters/speechtags.h"
#include "common/timescale.h"
#include "common/waits.h"
#include "words/englishvariant.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

using namespace wl;

namespace
{
// The parade's last song line, as the program speaks it.
const QString kSongLine = QStringLiteral(
    "\\Chr=\"Monotone\"\\\\Map=\"\\Pit=240\\\\Spd=80\\Which\\Pit=160\\\\Spd=180\\nobody"
    "\\Pit=150\\\\Spd=150\\can\\Pit=130\\\\Spd=100\\deny,\"=\"Which nobody can deny\"\\");

// Each spoken word's measured pitch.
QList<double> wordPitches(const QString &text, const VoiceSpec &voice)
{
    // Builds the voice info from the voice's rate and the engine's pitch scale, so
    // translateSpeechTags places the tune the way the engine would, then synthesizes the SSML at
    // speed 1.0.
    SpeechEngine &engine = SpeechEngine::instance();
    SpeechVoiceInfo info;
    info.rate = voice.rate;
    info.pitch = engine.pitchScale(voice);
    const SpeechPlan plan = translateSpeechTags(text, info);
    std::shared_ptr<Utterance> u = engine.synthesize(plan.ssml, voice, 1.0);
    const QByteArray pcm = u->takePcm();
    // The PCM bytes are read as 16-bit samples, two bytes each.
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    const int total = int(pcm.size() / 2), rate = u->sampleRate();
    QList<int> starts;
    int next = 0;
    for (const SpeechEvent &e : u->takeEvents(&next))
        if (e.kind == SpeechEvent::Word)
            starts << std::min(total, e.audioMs * rate / 1000);
    QList<double> hz;
    for (int i = 0; i < starts.size(); ++i) {
        // Each word's slice runs to the next word's start; the last runs to the end of the sound.
        // One pitch comes back per word event.
        const int end = i + 1 < starts.size() ? starts[i + 1] : total;
        hz << estimatePitchHz(samples + starts[i], end - starts[i], rate);
    }
    return hz;
}

// The tests pass an empty name for their espeak-ng rows; an f0 of 0 and monotone false leave the
// voice's own settings.
VoiceSpec fliteVoice(const QString &name, double f0 = 0, bool monotone = false)
{
    VoiceSpec v;
    v.flite = name;
    v.fliteF0 = f0;
    v.fliteMonotone = monotone;
    return v;
}

// The whole sound of `text`, waited for.
std::shared_ptr<Utterance> said(const QString &text, const VoiceSpec &voice, double speed = 1.0)
{
    // Waits until the utterance is done, so its whole sound can be taken.
    SpeechEngine &engine = SpeechEngine::instance();
    std::shared_ptr<Utterance> u = engine.speak(parseSpeechTags(text), voice, speed, true);
    engine.waitFor(*u);
    return u;
}

// The longest run of near silence in 16-bit sound, in ms.
int longestSilenceMs(const QByteArray &pcm, int rate)
{
    // A sample of magnitude 64 or less counts as silence, and any louder sample restarts the run.
    // At 22050 Hz a run of 8820 samples is 400 ms; the 64-bit product keeps best × 1000 from
    // overflowing an int.
    const auto *x = reinterpret_cast<const qint16 *>(pcm.constData());
    int run = 0, best = 0;
    for (qsizetype i = 0; i < pcm.size() / 2; ++i) {
        run = std::abs(int(x[i])) <= 64 ? run + 1 : 0;
        best = std::max(best, run);
    }
    return int(qint64(best) * 1000 / rate);
}
} // namespace

class TestSpeech : public QObject
{
    Q_OBJECT
private slots:
    // A failed initTestCase stops every test function, since each one needs the engine.
    void initTestCase() { QVERIFY(SpeechEngine::instance().available()); }

    // The song is sung: every word on its own note, the tune as the tags write it. A voice
    // too low for the notes sings them an octave down, so the test checks the intervals
    // and, for a voice that reaches them, the notes themselves.
    void songFollowsThePitchTags_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("childsEnglish"); // "" for none
        QTest::addColumn<double>("firstHz");
        // 120 Hz is the written 240 Hz an octave down.
        QTest::newRow("low voice, an octave down") << ""
                                                   << "" << 120.0;
        QTest::newRow("high voice, as written") << "f5"
                                                << "" << 240.0;
        // The child's accent keeps the character's own voice: the high voice stays high.
        QTest::newRow("high voice, American") << "f5"
                                              << "en_US" << 240.0;
        QTest::newRow("high voice, British") << "f5"
                                             << "en_GB" << 240.0;
    }
    void songFollowsThePitchTags()
    {
        QFETCH(QString, variant);
        QFETCH(QString, childsEnglish);
        QFETCH(double, firstHz);
        // Sets the engine's English voice from the child's accent; the guard resets it to empty,
        // so the next row starts clean even when a check fails early.
        if (!childsEnglish.isEmpty())
            SpeechEngine::setEnglishVoice(english::speechVoice(*english::fromCode(childsEnglish)));
        const auto restore = qScopeGuard([] { SpeechEngine::setEnglishVoice(QString()); });
        VoiceSpec voice;
        voice.variant = variant;
        const QList<double> hz = wordPitches(kSongLine, voice);
        // The notes written by the \Pit tags of kSongLine, in word order.
        const QList<double> written = {240, 160, 150, 130};
        QCOMPARE(hz.size(), written.size());
        // The first word must lie within 4% of its note: for 120 Hz, between 115.2 and 124.8.
        QVERIFY2(std::abs(hz[0] - firstHz) < firstHz * 0.04, qPrintable(QString::number(hz[0])));
        for (int i = 1; i < hz.size(); ++i) {
            // The other words are checked as intervals from the first: for the low voice at 120
            // Hz, the second word is wanted near 120 × 160 / 240 = 80 Hz.
            const double expected = hz[0] * written[i] / written[0];
            QVERIFY2(
                std::abs(hz[i] - expected) < expected * 0.04,
                qPrintable(
                    QStringLiteral("word %1: %2 Hz, wanted %3").arg(i).arg(hz[i]).arg(expected)));
        }
    }

    // The balloon shows the words as they are spoken, never a tag or a spoken-only word, and
    // the mouth moves while the words come and rests at the end.
    void balloonAndMouthFollowTheWords_data()
    {
        QTest::addColumn<QString>("flite");
        QTest::newRow("espeak-ng") << "";
        QTest::newRow("flite") << "rms";
    }
    void balloonAndMouthFollowTheWords()
    {
        QFETCH(QString, flite);
        // The time scale is reset to 0 before any check below, so a failed check still leaves it
        // reset.
        setTimeScaleForTesting(0.25);
        SpeechSession::Options silent;
        // The session runs without playing sound.
        silent.sound = false;
        SpeechSession s(
            QStringLiteral("Here is \\pau=100\\ \\Map=\"number one\"=\"No. 1\"\\ today"),
            fliteVoice(flite), silent);
        s.start();
        QStringList seen;
        QSet<int> mouths;
        waitUntil(
            [&] {
                // Records each change of the shown text and every mouth shape until update reports
                // the speech over.
                const bool going = s.update();
                if (seen.isEmpty() || seen.last() != s.shownText())
                    seen << s.shownText();
                mouths << int(s.mouth());
                return !going;
            },
            10000);
        setTimeScaleForTesting(0);
        // Empty texts from before the first word are dropped.
        seen.removeAll(QString());
        QCOMPARE(seen.last(), QStringLiteral("Here is No. 1 today"));
        // Each shown text extends the one before it: the balloon grows and never rewrites.
        for (int i = 1; i < seen.size(); ++i)
            QVERIFY(seen[i].startsWith(seen[i - 1]));
        QVERIFY(seen.size() >= 4); // word by word, not all at once
        for (const QString &shown : seen)
            QVERIFY(!shown.contains(QLatin1String("number")) && !shown.contains(QLatin1Char('\\')));
        // At least three different mouth shapes while talking, and closed at the end.
        QVERIFY(mouths.size() >= 3);
        QCOMPARE(s.mouth(), MouthShape::Closed);
    }

    // A pause is silence the program makes: as long as asked, not flite's fixed break.
    void flitePausesAreExact()
    {
        std::shared_ptr<Utterance> u =
            said(QStringLiteral("one \\pau=400\\ two"), fliteVoice("rms"));
        QVERIFY(!u->failed());
        const int gap = longestSilenceMs(u->takePcm(), u->sampleRate());
        // The longest silence includes the quiet edges of the words around the pause, so up to 100
        // ms over the 400 asked for is allowed.
        QVERIFY2(gap >= 400 && gap <= 500, qPrintable(QString::number(gap)));
    }

    // Each character's flite settings reach the voice.
    void fliteVoiceSettings_data()
    {
        QTest::addColumn<QString>("flite");
        QTest::addColumn<double>("f0");
        QTest::addColumn<bool>("monotone");
        QTest::newRow("awb low") << "awb" << 90.0 << false;
        QTest::newRow("slt high") << "slt" << 260.0 << false;
        QTest::newRow("kal16 flat") << "kal16" << 0.0 << true;
    }
    void fliteVoiceSettings()
    {
        QFETCH(QString, flite);
        QFETCH(double, f0);
        QFETCH(bool, monotone);
        std::shared_ptr<Utterance> u = said(QStringLiteral("Where is the yellow bird going today?"),
                                            fliteVoice(flite, f0, monotone));
        const QByteArray pcm = u->takePcm();
        const auto *x = reinterpret_cast<const qint16 *>(pcm.constData());
        const int n = int(pcm.size() / 2), rate = u->sampleRate();
        // A row with an f0 checks the whole sound's pitch within 15%: for awb at 90 Hz, between
        // 76.5 and 103.5.
        if (f0 > 0) {
            const double hz = estimatePitchHz(x, n, rate);
            QVERIFY2(std::abs(hz - f0) < f0 * 0.15, qPrintable(QString::number(hz)));
        }
        if (monotone) {
            // A question rises at its end; a flat voice does not.
            const double first = estimatePitchHz(x, n / 2, rate);
            const double last = estimatePitchHz(x + n * 3 / 4, n / 4, rate);
            QVERIFY2(std::abs(last - first) < first * 0.05,
                     qPrintable(QStringLiteral("%1 %2").arg(first).arg(last)));
        }
    }

    // The settings sheet's speed works on both engines.
    void speedSettingAppliesToBothEngines_data()
    {
        QTest::addColumn<QString>("flite");
        QTest::newRow("espeak-ng") << "";
        QTest::newRow("flite") << "awb";
    }
    void speedSettingAppliesToBothEngines()
    {
        QFETCH(QString, flite);
        const QString text = QStringLiteral("one two three four five six seven eight");
        // Speed 2.0 should about halve the produced time, so the ratio must fall between 1.5 and
        // 2.5.
        const double normal = said(text, fliteVoice(flite), 1.0)->producedMs();
        const double fast = said(text, fliteVoice(flite), 2.0)->producedMs();
        QVERIFY2(normal / fast > 1.5 && normal / fast < 2.5,
                 qPrintable(QStringLiteral("%1 ms / %2 ms").arg(normal).arg(fast)));
    }

    // What an engine cannot say is said as well as it can be, or left out: the speech ends,
    // nothing crashes, and a huge speech stops when asked.
    void badInputNeverHangs_data()
    {
        QTest::addColumn<QString>("flite");
        QTest::addColumn<QString>("text");
        QString huge;
        // Repeats the sentence until the text reaches at least 10,000 characters.
        while (huge.size() < 10000)
            huge += QString::fromUtf8("The cat sat on the mat \xf0\x9f\x98\xba, \x01 said "
                                      "Dr. Smith at 10:30pm on 3/4/2025! ");
        const QString emoji =
            QString::fromUtf8("\xf0\x9f\x98\x80\xf0\x9f\x8e\x89 yay \xe2\x9c\xa8");
        const QString control = QString::fromUtf8("tab\there\x01\x02\x1b[31m red\x7f\xc2\x85 end");
        const QString longWord = QStringLiteral("super") + QString(5000, QLatin1Char('e')) +
                                 QStringLiteral(" long ") + QString(39, QLatin1Char('z'));
        // Every case runs on both engines; the empty name is espeak-ng and "rms" is a flite voice.
        for (const char *engine : {"", "rms"}) {
            const QString e = QString::fromLatin1(engine);
            const QByteArray tag = e.isEmpty() ? "espeak-ng" : "flite";
            QTest::newRow(tag + " emoji") << e << emoji;
            QTest::newRow(tag + " control characters") << e << control;
            QTest::newRow(tag + " very long words") << e << longWord;
            QTest::newRow(tag + " nothing sayable")
                << e << QString::fromUtf8("\xf0\x9f\x98\x80 \x01");
            QTest::newRow(tag + " 10,000 characters") << e << huge;
        }
    }
    void badInputNeverHangs()
    {
        QFETCH(QString, flite);
        QFETCH(QString, text);
        SpeechEngine &engine = SpeechEngine::instance();
        std::shared_ptr<Utterance> u =
            engine.speak(parseSpeechTags(text), fliteVoice(flite), 1.0, false);
        // Only the huge text: wait up to 10 s for the first chunk, require one, then cancel. The
        // wait also ends if the speech finishes without a chunk, and the check then fails.
        if (text.size() > 5000) {
            QDeadlineTimer begun(10000);
            while (u->firstChunkMs() < 0 && !u->isFinished() && !begun.hasExpired())
                QThread::msleep(1);
            QVERIFY(u->firstChunkMs() >= 0);
            u->cancel();
        }
        // Every row, cancelled or not, must finish within 20 s and not report failure.
        QDeadlineTimer done(20000);
        while (!u->isFinished() && !done.hasExpired())
            QThread::msleep(1);
        QVERIFY(u->isFinished());
        QVERIFY(!u->failed());
    }

    // A flite voice that is not there: espeak-ng speaks instead, and the log says so once.
    void missingFliteVoiceFallsBackToEspeak()
    {
        const QRegularExpression line(QStringLiteral("flite has no voice.*nosuch"));
        // The first matching warning is taken by ignoreMessage; a second one would trip
        // failOnWarning, so the two speeches in the loop check that it is logged once.
        QTest::ignoreMessage(QtWarningMsg, line);
        QTest::failOnWarning(line);
        for (int i = 0; i < 2; ++i) {
            std::shared_ptr<Utterance> u = said(QStringLiteral("hello"), fliteVoice("nosuch"));
            QVERIFY(!u->failed());
            // The sound comes at the engine's own sample rate and lasts over 100 ms, so something
            // was really said.
            QCOMPARE(u->sampleRate(), SpeechEngine::instance().sampleRate());
            QVERIFY(u->producedMs() > 100);
        }
    }

    void pitchEstimateOfAPureTone()
    {
        QList<qint16> tone;
        // Half a second of a 187 Hz sine at 22050 Hz with amplitude 8000; the estimate must be
        // within 1 Hz, and a second of silence must give 0.
        for (int i = 0; i < 22050 / 2; ++i)
            tone << qint16(8000 * std::sin(2 * M_PI * 187.0 * i / 22050));
        QVERIFY(std::abs(estimatePitchHz(tone.constData(), int(tone.size()), 22050) - 187.0) < 1.0);
        QList<qint16> silence(22050, 0);
        QCOMPARE(estimatePitchHz(silence.constData(), int(silence.size()), 22050), 0.0);
    }
};

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
