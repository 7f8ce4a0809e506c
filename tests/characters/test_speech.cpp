#include "characters/pitchestimate.h"
#include "characters/speechengine.h"
#include "characters/speechsession.h"
#include "characters/speechtags.h"
#include "common/timescale.h"
#include "common/waits.h"

#include <QGuiApplication>
#include <QTest>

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
    SpeechEngine &engine = SpeechEngine::instance();
    SpeechVoiceInfo info;
    info.rate = voice.rate;
    info.pitch = engine.pitchScale(voice);
    const SpeechPlan plan = translateSpeechTags(text, info);
    std::shared_ptr<Utterance> u = engine.synthesize(plan.ssml, voice, 1.0);
    const QByteArray pcm = u->takePcm();
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    const int total = int(pcm.size() / 2), rate = u->sampleRate();
    QList<int> starts;
    int next = 0;
    for (const SpeechEvent &e : u->takeEvents(&next))
        if (e.kind == SpeechEvent::Word)
            starts << std::min(total, e.audioMs * rate / 1000);
    QList<double> hz;
    for (int i = 0; i < starts.size(); ++i) {
        const int end = i + 1 < starts.size() ? starts[i + 1] : total;
        hz << estimatePitchHz(samples + starts[i], end - starts[i], rate);
    }
    return hz;
}
} // namespace

class TestSpeech : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(SpeechEngine::instance().available()); }

    // The song is sung: every word on its own note, the tune as the tags write it. A voice
    // too low for the notes sings them an octave down, so the test checks the intervals
    // and, for a voice that reaches them, the notes themselves.
    void songFollowsThePitchTags_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<double>("firstHz");
        QTest::newRow("low voice, an octave down") << "" << 120.0;
        QTest::newRow("high voice, as written") << "f5" << 240.0;
    }
    void songFollowsThePitchTags()
    {
        QFETCH(QString, variant);
        QFETCH(double, firstHz);
        VoiceSpec voice;
        voice.variant = variant;
        const QList<double> hz = wordPitches(kSongLine, voice);
        const QList<double> written = {240, 160, 150, 130};
        QCOMPARE(hz.size(), written.size());
        QVERIFY2(std::abs(hz[0] - firstHz) < firstHz * 0.04, qPrintable(QString::number(hz[0])));
        for (int i = 1; i < hz.size(); ++i) {
            const double expected = hz[0] * written[i] / written[0];
            QVERIFY2(
                std::abs(hz[i] - expected) < expected * 0.04,
                qPrintable(
                    QStringLiteral("word %1: %2 Hz, wanted %3").arg(i).arg(hz[i]).arg(expected)));
        }
    }

    // The balloon shows the words as they are spoken, never a tag or a spoken-only word, and
    // the mouth moves while the words come and rests at the end.
    void balloonAndMouthFollowTheWords()
    {
        setTimeScaleForTesting(0.25);
        SpeechSession::Options silent;
        silent.sound = false;
        SpeechSession s(
            QStringLiteral("Here is \\pau=100\\ \\Map=\"number one\"=\"No. 1\"\\ today"),
            VoiceSpec(), silent);
        s.start();
        QStringList seen;
        QSet<int> mouths;
        waitUntil(
            [&] {
                const bool going = s.update();
                if (seen.isEmpty() || seen.last() != s.shownText())
                    seen << s.shownText();
                mouths << int(s.mouth());
                return !going;
            },
            10000);
        setTimeScaleForTesting(0);
        seen.removeAll(QString());
        QCOMPARE(seen.last(), QStringLiteral("Here is No. 1 today"));
        for (int i = 1; i < seen.size(); ++i)
            QVERIFY(seen[i].startsWith(seen[i - 1]));
        QVERIFY(seen.size() >= 4); // word by word, not all at once
        for (const QString &shown : seen)
            QVERIFY(!shown.contains(QLatin1String("number")) && !shown.contains(QLatin1Char('\\')));
        QVERIFY(mouths.size() >= 3);
        QCOMPARE(s.mouth(), MouthShape::Closed);
    }

    void pitchEstimateOfAPureTone()
    {
        QList<qint16> tone;
        for (int i = 0; i < 22050 / 2; ++i)
            tone << qint16(8000 * std::sin(2 * M_PI * 187.0 * i / 22050));
        QVERIFY(std::abs(estimatePitchHz(tone.constData(), int(tone.size()), 22050) - 187.0) < 1.0);
        QList<qint16> silence(22050, 0);
        QCOMPARE(estimatePitchHz(silence.constData(), int(silence.size()), 22050), 0.0);
    }
};

QTEST_MAIN(TestSpeech)
#include "test_speech.moc"
