// Speech-tag translation. The input is the text a character is asked to speak (UTF-8).
// Promises: the SSML is well-formed XML; no tag and no backslash is ever spoken or shown; no
// break is longer than the 10 s clamp and the pauses add up; pitch stays within 0..100; the
// reveals run forwards through the SSML and stay within the shown text. Where the second
// engine (flite) is there, its calls are checked as well.
#include "characters/speechtags.h"
#include "fuzzsupport.h"

#include <QXmlStreamReader>

#include <cmath>

using namespace wl;

namespace
{

constexpr int kMaxPauseMs = 10000;

// How many pause tags the text could hold: each is clamped on its own, and a run of them may
// be one break.
qint64 pauseTags(const QString &text)
{
    return text.count(QLatin1String("pau="), Qt::CaseInsensitive);
}

#ifdef WORDLARK_FUZZ_FLITE
// The second engine's calls: words of printable ASCII parted by single spaces, a revealed
// length per word within the balloon's text, silences apart and no longer than their tags,
// stretches within their range.
void checkFlite(const QString &text, const FliteVoiceInfo &voice)
{
    const SpeechText speech = parseSpeechTags(text);
    qint64 silence = 0;
    for (const FliteLine &line : fliteLinesForSpeech(speech, voice)) {
        if (line.silenceMs > 0) {
            fuzz::expect(line.text.isEmpty(), "a silence says nothing");
            fuzz::expect(line.silenceMs <= kMaxPauseMs * pauseTags(text),
                         "no silence beyond the clamp");
            silence += line.silenceMs;
            continue;
        }
        fuzz::expect(!line.text.isEmpty() && !line.text.startsWith(QLatin1Char(' ')) &&
                         !line.text.endsWith(QLatin1Char(' ')) &&
                         !line.text.contains(QLatin1String("  ")),
                     "flite gets words parted by single spaces");
        for (const QChar c : line.text)
            fuzz::expect(c.unicode() >= 32 && c.unicode() < 127, "flite gets printable ASCII");
        fuzz::expect(line.text.count(QLatin1Char(' ')) + 1 == line.shownEnds.size(),
                     "one revealed length per word");
        for (const int end : line.shownEnds)
            fuzz::expect(end >= 0 && end <= speech.shown.size(),
                         "a reveal stays within the shown text");
        fuzz::expect(std::isfinite(line.f0Hz) && line.f0Hz >= 0, "the pitch is a frequency");
        fuzz::expect(line.stretch >= 0.25 && line.stretch <= 4.0, "the stretch is within range");
    }
    fuzz::expect(silence <= qint64(kMaxPauseMs) * pauseTags(text),
                 "the silences add up to no more than the tags ask");
}
#endif

void check(const QString &text, const SpeechVoiceInfo &voice)
{
    const SpeechPlan plan = translateSpeechTags(text, voice);
    fuzz::expect(!plan.shown.contains(QLatin1Char('\\')), "no backslash is shown");

    QXmlStreamReader xml(QStringLiteral("<speak>") + plan.ssml + QStringLiteral("</speak>"));
    qint64 breaks = 0, breakMs = 0;
    QString spoken;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            spoken += xml.text();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("break")) {
            const QString t = a.value(QLatin1String("time")).toString();
            fuzz::expect(t.endsWith(QLatin1String("ms")), "a break is given in ms");
            bool ok = false;
            const int ms = t.chopped(2).toInt(&ok);
            fuzz::expect(ok && ms >= 1 && ms <= kMaxPauseMs * pauseTags(text),
                         "no pause tag beyond the clamp");
            ++breaks;
            breakMs += ms;
        } else if (xml.name() == QLatin1String("prosody")) {
            if (a.hasAttribute(QLatin1String("pitch"))) {
                const int p = a.value(QLatin1String("pitch")).toInt();
                fuzz::expect(p >= 0 && p <= 100, "pitch stays within 0..100");
            }
        } else {
            fuzz::expect(xml.name() == QLatin1String("speak"), "only known elements");
        }
    }
    fuzz::expect(!xml.hasError(), "the SSML is well-formed XML");
    fuzz::expect(!spoken.contains(QLatin1Char('\\')), "no backslash is spoken");
    fuzz::expect(plan.pauseMs >= breakMs && (breaks > 0 || plan.pauseMs == 0) &&
                     plan.pauseMs <= kMaxPauseMs * pauseTags(text),
                 "the pauses add up");

    int lastPos = -1;
    for (const SpeechPlan::Reveal &r : plan.reveals) {
        fuzz::expect(r.ssmlPos > lastPos && r.ssmlPos < plan.ssml.size(),
                     "reveals run forwards through the SSML");
        fuzz::expect(r.shownEnd >= 0 && r.shownEnd <= plan.shown.size(),
                     "a reveal stays within the shown text");
        lastPos = r.ssmlPos;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    check(text, SpeechVoiceInfo{});
    // A slow, high voice: the rate and pitch sums take other turns.
    check(text, SpeechVoiceInfo{40, PitchScale{300.0, 1.3}});
    // Texts built in the program can hold what UTF-8 cannot: lone halves of surrogate pairs.
    check(QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2)), SpeechVoiceInfo{});
#ifdef WORDLARK_FUZZ_FLITE
    checkFlite(text, FliteVoiceInfo{});
    checkFlite(text, FliteVoiceInfo{40, 3.0, 300.0, true});
#endif
    return 0;
}
