// wordlark-say: renders a line as one of the characters speaks it (speech tags and all) to a
// WAV file, so that anyone can listen to it without running the program.
//
//   wordlark-say [--character Genie] [--engine auto|flite|espeak] [--rate 16000] [--speed 1]
//                --out line.wav [--report] "text"
//   wordlark-say [options] --lines list.txt --out-dir folder
//
// The second form writes one WAV file per line of the list (0001.wav, ...; lines starting
// with "#" and empty ones are passed over) and prints what the synthesis cost.
// --report prints each spoken word with its time and its measured pitch, and what the
// synthesis cost; --rate resamples the sound (a speech recogniser wants 16 kHz).
#include "characters/agent.h"
#include "characters/charactermodel.h"
#include "characters/pitchestimate.h"
#include "characters/speechengine.h"
#include "characters/speechtags.h"
#include "words/englishvariant.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <QtEndian>
#include <cstdio>

using namespace wl;

namespace
{

// Writes a 44-byte WAV header for 16-bit mono PCM, followed by the samples. The RIFF size counts
// everything after its own 8 bytes: 36 header bytes plus the data. The byte rate is rate × 2 and
// the block align is 2, since each frame is one 16-bit sample; at 16000 Hz that is 32000 bytes per
// second. Returns false if the file cannot be opened or either write comes up short.
bool writeWav(const QString &path, const QByteArray &pcm, int rate)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    auto u32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    auto u16 = [](quint16 v) {
        QByteArray b(2, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    QByteArray h;
    h += "RIFF" + u32(quint32(36 + pcm.size())) + "WAVE";
    h += "fmt " + u32(16) + u16(1) + u16(1) + u32(quint32(rate)) + u32(quint32(rate * 2)) + u16(2) +
         u16(16);
    h += "data" + u32(quint32(pcm.size()));
    return f.write(h) == h.size() && f.write(pcm) == pcm.size();
}

// The last word of `shown` up to `end`.
QString wordBefore(const QString &shown, int end)
{
    // The head is trimmed, so spaces just before `end` are passed over. With no space left,
    // lastIndexOf gives -1 and the whole head is the word. For "The cat sat." and end 7, the head
    // is "The cat" and the word is "cat".
    const QString head = shown.left(end).trimmed();
    return head.mid(head.lastIndexOf(QLatin1Char(' ')) + 1);
}

// 16-bit mono from `from` Hz to `to` Hz through a windowed-sinc low-pass.
QByteArray resample(const QByteArray &pcm, int from, int to)
{
    // Equal rates return the input unchanged. A zero or negative rate does too, rather than being
    // divided by.
    if (from == to || from <= 0 || to <= 0)
        return pcm;
    const auto *in = reinterpret_cast<const qint16 *>(pcm.constData());
    const qsizetype n = pcm.size() / 2;
    // The output count scales the input count and drops the fraction: 48000 samples from 22050 Hz
    // to 16000 Hz give 48000 × 16000 / 22050 = 34829 samples.
    const qsizetype outCount = n * to / from;
    // When lowering the rate, the cut-off falls to the new rate's share of the old, with 0.95 as a
    // margin below it: 22050 to 16000 Hz gives 0.7256 × 0.95 ≈ 0.689. When raising the rate, the
    // cut-off stays at 0.95.
    const double cutoff = std::min(1.0, double(to) / from) * 0.95;
    constexpr int kTaps = 24;
    QByteArray out(outCount * 2, Qt::Uninitialized);
    auto *o = reinterpret_cast<qint16 *>(out.data());
    // Each output sample sits at input position t. The 48 input samples from c − 23 to c + 24
    // around it are weighted by the sinc times a raised-cosine window, which falls to zero 24
    // samples away.
    for (qsizetype i = 0; i < outCount; ++i) {
        const double t = double(i) * from / to;
        const qsizetype c = qsizetype(t);
        double acc = 0, norm = 0;
        for (qsizetype k = c - kTaps + 1; k <= c + kTaps; ++k) {
            const double x = t - double(k);
            const double sinc = x == 0 ? 1.0 : std::sin(M_PI * cutoff * x) / (M_PI * cutoff * x);
            const double window = 0.5 + 0.5 * std::cos(M_PI * x / kTaps);
            const double w = sinc * window;
            // Weights are summed over every tap, including those before the start or past the end.
            // Only samples inside the input add to acc, so positions beyond the sound count as
            // silence.
            norm += w;
            if (k >= 0 && k < n)
                acc += w * in[k];
        }
        // Dividing by the weight sum keeps a constant signal at its level. The result is rounded
        // and clamped to the 16-bit range.
        o[i] = qint16(std::clamp(std::lround(acc / norm), -32768L, 32767L));
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    // With no display, the offscreen platform still lets QGuiApplication start; a platform already
    // chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("wordlark-say"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders a line as a Wordlark character speaks it to a WAV file."));
    parser.addHelpOption();
    QCommandLineOption character(QStringLiteral("character"),
                                 QStringLiteral("Genie, Robby, Merlin or Peedy (default Genie)."),
                                 QStringLiteral("name"), QStringLiteral("Genie"));
    QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The WAV file to write."),
                           QStringLiteral("file"));
    QCommandLineOption report(QStringLiteral("report"),
                              QStringLiteral("Print each word with its time and pitch."));
    QCommandLineOption engineOption(
        QStringLiteral("engine"),
        QStringLiteral("auto (sung lines espeak-ng, the rest flite), flite or espeak."),
        QStringLiteral("name"), QStringLiteral("auto"));
    QCommandLineOption rateOption(
        QStringLiteral("rate"), QStringLiteral("Sample rate of the file (default: the engine's)."),
        QStringLiteral("Hz"));
    QCommandLineOption speedOption(QStringLiteral("speed"),
                                   QStringLiteral("Speed factor, as the settings sheet's."),
                                   QStringLiteral("factor"), QStringLiteral("1"));
    QCommandLineOption linesOption(QStringLiteral("lines"),
                                   QStringLiteral("A text file: one line to say per WAV file."),
                                   QStringLiteral("file"));
    QCommandLineOption outDir(QStringLiteral("out-dir"),
                              QStringLiteral("Where the WAV files of --lines go."),
                              QStringLiteral("folder"));
    // For trying a character's flite settings before they go into its file.
    QCommandLineOption f0Option(QStringLiteral("f0"),
                                QStringLiteral("The flite voice's mean pitch in Hz instead."),
                                QStringLiteral("Hz"));
    QCommandLineOption stretchOption(QStringLiteral("stretch"),
                                     QStringLiteral("The flite duration stretch instead."),
                                     QStringLiteral("factor"));
    QCommandLineOption englishOption(
        QStringLiteral("english"),
        QStringLiteral("The child's English: en_US, en_GB, en_CA or en_AU (the accent of "
                       "espeak-ng's English; default the engine's own)."),
        QStringLiteral("code"));
    parser.addOptions({character, out, report, engineOption, rateOption, speedOption, linesOption,
                       outDir, f0Option, stretchOption, englishOption});
    parser.addPositionalArgument(QStringLiteral("text"),
                                 QStringLiteral("What to say, speech tags included."));
    parser.process(app);

    QTextStream err(stderr);
    const QString text = parser.positionalArguments().join(QLatin1Char(' '));
    const bool batch = parser.isSet(linesOption);
    // Batch mode needs only --out-dir; single mode needs --out and non-empty text. Wrong use exits
    // with 2; failures to load, start or write exit with 1.
    if (batch ? !parser.isSet(outDir) : (!parser.isSet(out) || text.isEmpty())) {
        err << "wordlark-say: give --out and the text to say, or --lines and --out-dir\n";
        return 2;
    }
    QString error;
    // The character file is found from the name by Agent::characterFile. If loading fails, the
    // loader's error text is printed and the tool exits with 1.
    const QString file = Agent::characterFile(parser.value(character));
    std::unique_ptr<CharacterModel> model = CharacterModel::load(file, &error);
    if (!model) {
        err << "wordlark-say: cannot load " << file << ": " << error << "\n";
        return 1;
    }
    // The English voice is set on SpeechEngine before the engine instance is first obtained below.
    if (parser.isSet(englishOption)) {
        const std::optional<english::Variant> v = english::fromCode(parser.value(englishOption));
        if (!v) {
            err << "wordlark-say: --english takes en_US, en_GB, en_CA or en_AU\n";
            return 2;
        }
        SpeechEngine::setEnglishVoice(english::speechVoice(*v));
    }
    SpeechEngine &engine = SpeechEngine::instance();
    if (!engine.available()) {
        err << "wordlark-say: the speech engine cannot start\n";
        return 1;
    }
    // The character's voice is copied, so --f0 and --stretch change only this run. A value that
    // does not parse as a number becomes 0.
    VoiceSpec voice = model->voice();
    if (parser.isSet(f0Option))
        voice.fliteF0 = parser.value(f0Option).toDouble();
    if (parser.isSet(stretchOption))
        voice.fliteStretch = parser.value(stretchOption).toDouble();
    // Any --engine value other than flite or espeak, auto included, leaves the automatic choice.
    SpeechEngine::Choice choice = SpeechEngine::Choice::Auto;
    if (parser.value(engineOption) == QLatin1String("flite"))
        choice = SpeechEngine::Choice::Flite;
    else if (parser.value(engineOption) == QLatin1String("espeak"))
        choice = SpeechEngine::Choice::Espeak;
    // The voice ready first, as loading a character readies it in the program.
    engine.warmUp(voice);
    // Speaking a throwaway "." and waiting for it means the engine has produced sound once before
    // any line below is timed.
    engine.waitFor(*engine.speak(parseSpeechTags(QStringLiteral(".")), voice, 1.0, false, choice));
    // An unparsable --speed gives 0. A missing, unparsable or non-positive --rate gives 0, which
    // below means the engine's own rate.
    const double speed = parser.value(speedOption).toDouble();
    const int wantedRate = parser.isSet(rateOption) ? parser.value(rateOption).toInt() : 0;

    if (batch) {
        QFile list(parser.value(linesOption));
        if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
            err << "wordlark-say: cannot read " << list.fileName() << "\n";
            return 1;
        }
        QList<double> first;
        double madeTotal = 0, soundTotal = 0;
        int n = 0;
        // The list is decoded as UTF-8 and split on line feeds; Text mode has already turned CRLF
        // into LF. Only spoken lines are counted, so the first spoken line is 0001.wav wherever it
        // stands in the list.
        for (const QString &raw : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            QElapsedTimer made;
            made.start();
            std::shared_ptr<Utterance> u =
                engine.speak(parseSpeechTags(line), voice, speed, true, choice);
            engine.waitFor(*u);
            const double madeMs = made.nsecsElapsed() / 1e6;
            const QByteArray pcm = u->takePcm();
            const int rate = wantedRate > 0 ? wantedRate : u->sampleRate();
            const QString path = QStringLiteral("%1/%2.wav")
                                     .arg(parser.value(outDir))
                                     .arg(++n, 4, 10, QLatin1Char('0'));
            // The first failed line stops the whole batch with exit 1; files already written stay.
            if (u->failed() || !writeWav(path, resample(pcm, u->sampleRate(), rate), rate)) {
                err << "wordlark-say: could not write " << path << "\n";
                return 1;
            }
            // Sound length is taken from the samples at the engine's rate, before any resampling:
            // 32000 bytes at 16000 Hz are 16000 samples, or 1000 ms.
            const double soundMs = double(pcm.size() / 2) * 1000 / u->sampleRate();
            first << u->firstChunkMs();
            madeTotal += madeMs;
            soundTotal += soundMs;
        }
        // After sorting, first[size / 2] is the median for an odd count and the upper of the two
        // middle values for an even count; back() is the largest. The real-time factor is making
        // time divided by sound length, so a value under 1 means faster than speaking it. With no
        // spoken lines, nothing is printed and the exit status is still 0.
        std::sort(first.begin(), first.end());
        QTextStream o(stdout);
        if (!first.isEmpty())
            o << QString::asprintf("lines %d  first sound median %.2f ms, max %.2f ms  "
                                   "real-time factor %.4f\n",
                                   n, first[first.size() / 2], first.back(),
                                   soundTotal > 0 ? madeTotal / soundTotal : 0.0);
        return 0;
    }

    const SpeechText speech = parseSpeechTags(text);
    QElapsedTimer made;
    made.start();
    std::shared_ptr<Utterance> u = engine.speak(speech, voice, speed, true, choice);
    engine.waitFor(*u);
    const double madeMs = made.nsecsElapsed() / 1e6;
    const QByteArray pcm = u->takePcm();
    const int fileRate = wantedRate > 0 ? wantedRate : u->sampleRate();
    // Because || stops early, a failed utterance writes no file at all and is reported like a
    // failed write.
    if (u->failed() ||
        !writeWav(parser.value(out), resample(pcm, u->sampleRate(), fileRate), fileRate)) {
        err << "wordlark-say: could not write " << parser.value(out) << "\n";
        return 1;
    }
    if (parser.isSet(report)) {
        QTextStream o(stdout);
        o << "shown: " << speech.shown << "\n";
        int next = 0;
        QList<SpeechEvent> words;
        // takeEvents gets a cursor starting at 0, so all events are fetched; only word events are
        // kept for the listing.
        for (const SpeechEvent &e : u->takeEvents(&next))
            if (e.kind == SpeechEvent::Word)
                words << e;
        const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
        const int total = int(pcm.size() / 2), rate = u->sampleRate();
        for (int i = 0; i < words.size(); ++i) {
            // Each word spans from its own start to the next word's start, and the last word runs
            // to the end of the sound. Both ends are sample counts clamped to the total. At 16000
            // Hz, a word at 250 ms starts at sample 250 × 16000 / 1000 = 4000, and the pitch is
            // estimated over that span alone.
            const int a = std::min(total, words[i].audioMs * rate / 1000);
            const int b =
                i + 1 < words.size() ? std::min(total, words[i + 1].audioMs * rate / 1000) : total;
            const double hz = estimatePitchHz(samples + a, b - a, rate);
            // The word printed is the last word of the shown text before the event's shownEnd.
            o << QString::asprintf("%6d ms  %6.1f Hz  ", words[i].audioMs, hz)
              << wordBefore(speech.shown, words[i].shownEnd) << "\n";
        }
        // The closing line gives the whole sound's length. The summary divides making time by it,
        // guarded against an empty sound.
        const double soundMs = double(total) * 1000 / rate;
        o << QString::asprintf("%6d ms  end\n", int(soundMs));
        o << QString::asprintf("first sound %.2f ms, made in %.2f ms, real-time factor %.4f\n",
                               u->firstChunkMs(), madeMs, soundMs > 0 ? madeMs / soundMs : 0.0);
    }
    return 0;
}
