// wordlark-say: renders a line as one of the characters speaks it (speech tags and all) to a
// WAV file, so that anyone can listen to it without running the program.
//
//   wordlark-say [--character Genie] --out line.wav [--report] "text"
//
// --report prints each spoken word with its time and its measured pitch.
#include "characters/agent.h"
#include "characters/charactermodel.h"
#include "characters/pitchestimate.h"
#include "characters/speechengine.h"
#include "characters/speechtags.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <QtEndian>
#include <cstdio>

using namespace wl;

namespace
{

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

// The word of the SSML text that starts at `index`.
QString wordAt(const QString &ssml, int index)
{
    int end = index;
    while (end < ssml.size() && !ssml[end].isSpace() && ssml[end] != QLatin1Char('<'))
        ++end;
    return ssml.mid(index, end - index);
}

} // namespace

int main(int argc, char **argv)
{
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
    parser.addOptions({character, out, report});
    parser.addPositionalArgument(QStringLiteral("text"),
                                 QStringLiteral("What to say, speech tags included."));
    parser.process(app);

    QTextStream err(stderr);
    const QString text = parser.positionalArguments().join(QLatin1Char(' '));
    if (!parser.isSet(out) || text.isEmpty()) {
        err << "wordlark-say: give --out and the text to say\n";
        return 2;
    }
    QString error;
    const QString file = Agent::characterFile(parser.value(character));
    std::unique_ptr<CharacterModel> model = CharacterModel::load(file, &error);
    if (!model) {
        err << "wordlark-say: cannot load " << file << ": " << error << "\n";
        return 1;
    }
    SpeechEngine &engine = SpeechEngine::instance();
    if (!engine.available()) {
        err << "wordlark-say: the speech engine cannot start\n";
        return 1;
    }
    const VoiceSpec voice = model->voice();
    SpeechVoiceInfo info;
    info.rate = voice.rate;
    SpeechPlan plan = translateSpeechTags(text, info);
    if (plan.sung) {
        info.pitch = engine.pitchScale(voice);
        plan = translateSpeechTags(text, info);
    }
    std::shared_ptr<Utterance> u = engine.synthesize(plan.ssml, voice, 1.0);
    const QByteArray pcm = u->takePcm();
    if (u->failed() || !writeWav(parser.value(out), pcm, u->sampleRate())) {
        err << "wordlark-say: could not write " << parser.value(out) << "\n";
        return 1;
    }
    if (parser.isSet(report)) {
        QTextStream o(stdout);
        o << "shown: " << plan.shown << "\n";
        int next = 0;
        QList<SpeechEvent> words;
        for (const SpeechEvent &e : u->takeEvents(&next))
            if (e.kind == SpeechEvent::Word)
                words << e;
        const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
        const int total = int(pcm.size() / 2), rate = u->sampleRate();
        for (int i = 0; i < words.size(); ++i) {
            const int a = std::min(total, words[i].audioMs * rate / 1000);
            const int b =
                i + 1 < words.size() ? std::min(total, words[i + 1].audioMs * rate / 1000) : total;
            const double hz = estimatePitchHz(samples + a, b - a, rate);
            o << QString::asprintf("%6d ms  %6.1f Hz  ", words[i].audioMs, hz)
              << wordAt(plan.ssml, words[i].textIndex) << "\n";
        }
        o << QString::asprintf("%6d ms  end\n", int(qint64(total) * 1000 / rate));
    }
    return 0;
}
