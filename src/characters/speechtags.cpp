/*
 * Turns text carrying backslash speech tags into speech pieces and balloon text, then into input
 * for two engines. Processing runs in one direction: the raw text is made XML-safe, Tokenizer
 * splits it into text, tag, separator and Map tokens, and parseSpeechTags folds those tokens into
 * a SpeechText. That SpeechText holds pieces of words that share pitch, speed and monotone, each
 * word's shown end, and the pauses. ssmlForSpeech renders the pieces as SSML with reveal
 * positions, and fliteLinesForSpeech renders them as per-sentence flite calls. Pitch in Hz maps to
 * and from the engine's 0..100 scale logarithmically.
 */
#include "characters/speechtags.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace wl
{

namespace
{

// Ranges that \Pit (Hz), \Spd (words per minute) and \pau (ms) values are clamped to.
constexpr double kMinHz = 20.0, kMaxHz = 2000.0;
constexpr double kMinWpm = 40.0, kMaxWpm = 450.0;
constexpr double kMaxPauseMs = 10000.0;
// A break also ends a clause, and the engine pauses about this long at a clause end by itself.
constexpr int kClauseEndMs = 75;

// number holds the value of Pause, Pitch and Speed tokens.
struct Token {
    enum Kind { Text, Pause, Pitch, Speed, Chr, MapBegin, MapEnd, Separator } kind;
    QString text; // Text: the words; MapBegin: the shown text; Chr: the value
    double number = 0;
};

// Only ASCII letters form tag names, so a tag name never holds another script.
bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// A number as the tags write it: optional sign, digits, optional fraction. Returns the index
// after it, or `i` when there is none. Huge values stay finite (they are clamped later).
int scanNumber(const QString &s, int i, double *value)
{
    // For example, "+12.5\" scans to just before the backslash. In "12." the dot is not taken
    // without following digits, so the value is 12. A sign with no digits returns i.
    int j = i;
    if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
        ++j;
    const int digitsStart = j;
    while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128)
        ++j;
    if (j < s.size() && s[j] == QLatin1Char('.')) {
        int k = j + 1;
        while (k < s.size() && s[k].isDigit() && s[k].unicode() < 128)
            ++k;
        if (k > j + 1)
            j = k;
    }
    if (j == digitsStart)
        return i;
    bool ok = false;
    double v = s.mid(i, j - i).toDouble(&ok);
    // A digit string too long for a double becomes ±1e12, which the later clamps bring into range.
    if (!ok || !std::isfinite(v))
        v = s[i] == QLatin1Char('-') ? -1e12 : 1e12;
    *value = v;
    return j;
}

class Tokenizer
{
public:
    explicit Tokenizer(const QString &source) : s(source) {}

    // Scans the half-open range [from, to). With inMap set, any Map opener found is dropped rather
    // than parsed.
    std::vector<Token> run(int from, int to, bool inMap)
    {
        std::vector<Token> out;
        QString text;
        // Emits the plain text gathered so far as one Text token.
        auto flush = [&] {
            if (!text.isEmpty())
                out.push_back({Token::Text, text, 0});
            text.clear();
        };
        // Every tag is preceded by a Separator, so "a\pau=10\b" is shown as "a b", not "ab".
        auto tag = [&](Token t) {
            flush();
            out.push_back({Token::Separator, QString(), 0});
            if (t.kind != Token::Separator)
                out.push_back(std::move(t));
        };
        int i = from;
        while (i < to) {
            const QChar c = s[i];
            if (c != QLatin1Char('\\')) {
                text += c;
                ++i;
                continue;
            }
            int j = i + 1;
            while (j < to && isLetter(s[j]))
                ++j;
            const QString name = s.mid(i + 1, j - i - 1).toLower();
            // A backslash followed by a non-letter is dropped, and the next character is read as
            // text.
            if (name.isEmpty()) { // a lone backslash (or the closing one of a broken tag)
                ++i;
                continue;
            }
            // "\Name\" without "=" acts only as a word separator.
            if (j < to && s[j] == QLatin1Char('\\')) { // a tag without a value: never spoken
                tag({Token::Separator, QString(), 0});
                i = j + 1;
                continue;
            }
            // Only the backslash is dropped, so "\abc def" reads as "abc def".
            if (j >= to || s[j] != QLatin1Char('=')) { // "\word" with nothing after: drop "\"
                ++i;
                continue;
            }
            const int valueStart = j + 1;
            if (name == QLatin1String("map")) {
                i = map(valueStart, to, inMap, out, text, flush);
                continue;
            }
            // A quoted value must close with `"\`. Only Chr keeps its value; any other quoted tag
            // just separates words.
            if (valueStart < to && s[valueStart] == QLatin1Char('"')) {
                const int close = s.indexOf(QLatin1Char('"'), valueStart + 1);
                if (close >= 0 && close + 1 < to && s[close + 1] == QLatin1Char('\\')) {
                    const QString value = s.mid(valueStart + 1, close - valueStart - 1);
                    tag(name == QLatin1String("chr") ? Token{Token::Chr, value, 0}
                                                     : Token{Token::Separator, QString(), 0});
                    i = close + 2;
                } else {
                    // Resumes at the opening quote, so the quote and what follows are read as
                    // text.
                    i = valueStart; // broken: drop "\Name=" and go on with the rest
                }
                continue;
            }
            double value = 0;
            const int k = scanNumber(s, valueStart, &value);
            // The number must be followed directly by a backslash; for example, "\pau=200 \" is
            // malformed.
            if (k > valueStart && k < to && s[k] == QLatin1Char('\\')) {
                if (name == QLatin1String("pau"))
                    tag({Token::Pause, QString(), value});
                else if (name == QLatin1String("pit"))
                    tag({Token::Pitch, QString(), value});
                else if (name == QLatin1String("spd"))
                    tag({Token::Speed, QString(), value});
                else
                    tag({Token::Separator, QString(), 0});
                i = k + 1;
                continue;
            }
            // Unterminated or malformed: the tag and its number go, the rest is spoken.
            i = k;
        }
        flush();
        return out;
    }

private:
    template <typename Flush>
    int map(int valueStart, int to, bool inMap, std::vector<Token> &out, QString &text,
            Flush &flush)
    {
        // dropOpener is the index past the opening quote, if there is one. Returning it drops
        // "\map=" and its quote, and the rest is read as text.
        const int dropOpener =
            valueStart < to && s[valueStart] == QLatin1Char('"') ? valueStart + 1 : valueStart;
        // A Map nested in a Map, or one without a quote, is broken.
        if (inMap || dropOpener == valueStart)
            return dropOpener;
        const int spokenStart = valueStart + 1;
        const QString middle = QStringLiteral("\"=\"");
        // `"="` divides the spoken part from the shown part.
        int middleAt = s.indexOf(middle, spokenStart);
        if (middleAt < 0 || middleAt >= to)
            return dropOpener;
        // A Map opened inside the spoken part: this one is broken, the inner one stands.
        const int inner = s.indexOf(QLatin1String("\\map=\""), spokenStart, Qt::CaseInsensitive);
        if (inner >= 0 && inner < middleAt)
            return dropOpener;
        const int shownStart = middleAt + middle.size();
        int close = s.indexOf(QLatin1String("\"\\"), shownStart);
        int after;
        if (close < 0 || close >= to) {
            // Everything up to `to` becomes the shown text.
            close = to; // unterminated: the shown text runs to the end
            after = to;
        } else {
            after = close + 2;
        }
        flush();
        out.push_back({Token::Separator, QString(), 0});
        QString shown;
        // The shown part is tokenized with inMap set, so tags in it are dropped; only its text is
        // kept, and each separator becomes one space.
        for (const Token &t : run(shownStart, close, true)) {
            if (t.kind == Token::Text)
                shown += t.text;
            else if (t.kind == Token::Separator && !shown.isEmpty() && !shown.back().isSpace())
                shown += QLatin1Char(' ');
        }
        // simplified() collapses the whitespace, so the shown words have single spaces and no
        // spaces at the ends.
        out.push_back({Token::MapBegin, shown.simplified(), 0});
        // The spoken part's tokens sit between MapBegin and MapEnd, where countWords can find
        // them.
        for (Token &t : run(spokenStart, middleAt, true))
            out.push_back(std::move(t));
        out.push_back({Token::MapEnd, QString(), 0});
        out.push_back({Token::Separator, QString(), 0});
        text.clear();
        return after;
    }

    const QString &s;
};

// Escapes the five XML special characters so that a word cannot open or close SSML markup.
QString escaped(QChar c)
{
    switch (c.unicode()) {
    case '&':
        return QStringLiteral("&amp;");
    case '<':
        return QStringLiteral("&lt;");
    case '>':
        return QStringLiteral("&gt;");
    case '"':
        return QStringLiteral("&quot;");
    case '\'':
        return QStringLiteral("&apos;");
    default:
        // Control characters are not allowed in XML; they are spoken as a space.
        if (c.unicode() < 32)
            return QStringLiteral(" ");
        return QString(c);
    }
}

// Characters XML cannot carry (a lone half of a surrogate pair, U+FFFE, U+FFFF) become U+FFFD,
// so that the SSML stays well-formed whatever the text holds.
QString withXmlCharacters(const QString &text)
{
    // A valid high/low surrogate pair is stepped over as a whole; only lone halves are replaced.
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < out.size() && out[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
            out[i] = QChar(QChar::ReplacementCharacter);
    }
    return out;
}

// Ends of the words of `text` (exclusive offsets).
QList<int> wordEnds(const QString &text)
{
    // For example, "ab  cd" gives {2, 6}.
    QList<int> ends;
    for (int i = 0; i < text.size(); ++i)
        if (!text[i].isSpace() && (i + 1 == text.size() || text[i + 1].isSpace()))
            ends << i + 1;
    return ends;
}

// Counts the words from `from` up to the first MapEnd, that is, the spoken words of the Map that
// is opening.
int countWords(const std::vector<Token> &tokens, size_t from)
{
    int n = 0;
    for (size_t i = from; i < tokens.size() && tokens[i].kind != Token::MapEnd; ++i)
        if (tokens[i].kind == Token::Text)
            n += int(wordEnds(tokens[i].text).size());
    return n;
}

// Sung lines are moved by whole octaves so that the tune fits the voice: a low voice sings
// it an octave down rather than flattening the high notes against its ceiling.
double octaveShift(const SpeechText &speech, const PitchScale &scale)
{
    // lo and hi are the Hz of pitch values 0 and 100. Each factor costs the sum of the log
    // distances of the sung pitches outside that range. On the default scale the range is about
    // 50.5..156.8 Hz, so a 400 Hz line costs 0.94 at factor 1, 0.24 at 0.5 and 0 at 0.25, and 0.25
    // is chosen.
    const double lo = hzForPitchValue(0, scale), hi = hzForPitchValue(100, scale);
    double best = 1.0, bestCost = -1;
    for (double f : {1.0, 2.0, 0.5, 4.0, 0.25}) {
        double cost = 0;
        for (const SpeechPiece &p : speech.pieces) {
            if (p.kind != SpeechPiece::Words || p.pitchHz <= 0)
                continue;
            const double hz = p.pitchHz * f;
            if (hz < lo)
                cost += std::log(lo / hz);
            else if (hz > hi)
                cost += std::log(hz / hi);
        }
        // Ties keep the earlier factor, so 1.0 wins whenever nothing fits better; the 1e-9 margin
        // stops rounding noise from changing the choice.
        if (bestCost < 0 || cost < bestCost - 1e-9) {
            bestCost = cost;
            best = f;
        }
    }
    return best;
}

// Characters flite reads aloud sensibly: letters without their accents, digits and the
// usual punctuation. Emoji, symbols and control characters are left out.
QString fliteWord(const QString &word)
{
    QString out;
    // NFKD splits an accented letter into its base letter and a combining mark, and the mark is
    // then dropped: "café" becomes "cafe". Only printable ASCII 33..126 is kept.
    for (QChar c : word.normalized(QString::NormalizationForm_KD)) {
        const ushort u = c.unicode();
        if (u > 32 && u < 127)
            out += c;
    }
    return out;
}

// A sum of milliseconds that stops at the largest int: a text of millions of pauses would run
// past it.
int addMs(int total, int ms)
{
    // Saturates at INT_MAX instead of wrapping to a negative total.
    return int(std::min<qint64>(qint64(total) + ms, std::numeric_limits<int>::max()));
}

// Trailing quotes and closing parentheses are stripped first, so `end."` counts as a sentence end;
// a semicolon also counts.
bool endsSentence(const QString &word)
{
    QString w = word;
    while (!w.isEmpty() && (w.back() == QLatin1Char('"') || w.back() == QLatin1Char(')') ||
                            w.back() == QLatin1Char('\'')))
        w.chop(1);
    return w.endsWith(QLatin1Char('.')) || w.endsWith(QLatin1Char('!')) ||
           w.endsWith(QLatin1Char('?')) || w.endsWith(QLatin1Char(';'));
}

} // namespace

// Relies on reveals being in ascending order: the result is the last reveal at or before ssmlPos,
// or 0 before the first one.
int SpeechPlan::shownEndAt(int ssmlPos) const
{
    int end = 0;
    for (const Reveal &r : reveals) {
        if (r.ssmlPos > ssmlPos)
            break;
        end = r.shownEnd;
    }
    return end;
}

int pitchValueForHz(double hz, const PitchScale &scale)
{
    // Non-positive or NaN input, or a ratio of 1 or less, gives the middle value 50.
    if (!(hz > 0) || !(scale.hzAt50 > 0) || !(scale.ratioPer10 > 1.0))
        return 50;
    // On the default scale, 89 × 1.12 = 99.68 Hz gives 50 + 10 × 1 = 60.
    const double v = 50.0 + 10.0 * std::log(hz / scale.hzAt50) / std::log(scale.ratioPer10);
    return int(std::lround(std::clamp(v, 0.0, 100.0)));
}

double hzForPitchValue(double value, const PitchScale &scale)
{
    return scale.hzAt50 * std::pow(scale.ratioPer10, (value - 50.0) / 10.0);
}

SpeechText parseSpeechTags(const QString &rawText)
{
    // The cleaning happens first, so the shown text and the SSML hold the same characters.
    const QString text = withXmlCharacters(rawText);
    Tokenizer tokenizer(text);
    const std::vector<Token> tokens = tokenizer.run(0, int(text.size()), false);

    SpeechText out;
    // Zero means the voice's own pitch or speed; a tag's value holds until the next tag of its
    // kind.
    double pitch = 0, wpm = 0;
    bool monotone = false, separator = false;
    // Inside a Map: where its shown text starts, its word ends and the words spoken so far.
    bool inMap = false;
    int mapStart = 0, mapWords = 0, mapSpoken = 0;
    QList<int> mapEnds;

    auto shownSpace = [&] {
        if (!out.shown.isEmpty() && !out.shown.back().isSpace())
            out.shown += QLatin1Char(' ');
    };
    auto addWord = [&](const QString &word, int shownEnd) {
        // A new piece starts whenever pitch, speed or monotone differs from the last Words piece,
        // or after a pause.
        if (out.pieces.isEmpty() || out.pieces.back().kind != SpeechPiece::Words ||
            out.pieces.back().pitchHz != pitch || out.pieces.back().wpm != wpm ||
            out.pieces.back().monotone != monotone) {
            SpeechPiece p;
            p.pitchHz = pitch;
            p.wpm = wpm;
            p.monotone = monotone;
            out.pieces.push_back(p);
        }
        out.pieces.back().words << word;
        out.pieces.back().shownEnds << shownEnd;
    };

    for (size_t ti = 0; ti < tokens.size(); ++ti) {
        const Token &t = tokens[ti];
        switch (t.kind) {
        case Token::Separator:
            separator = true;
            break;
        case Token::Pause: {
            // A pause is clamped to 0..10000 ms and one of zero adds nothing. Pauses in a row
            // merge into one Pause piece.
            const int ms = int(std::lround(std::clamp(t.number, 0.0, kMaxPauseMs)));
            if (ms > 0) {
                if (!out.pieces.isEmpty() && out.pieces.back().kind == SpeechPiece::Pause) {
                    out.pieces.back().pauseMs = addMs(out.pieces.back().pauseMs, ms);
                } else {
                    SpeechPiece p;
                    p.kind = SpeechPiece::Pause;
                    p.pauseMs = ms;
                    out.pieces.push_back(p);
                }
                out.pauseMs = addMs(out.pauseMs, ms);
            }
            break;
        }
        case Token::Pitch:
            // A single pitch tag marks the whole speech as sung.
            pitch = std::clamp(t.number, kMinHz, kMaxHz);
            out.sung = true;
            break;
        case Token::Speed:
            wpm = std::clamp(t.number, kMinWpm, kMaxWpm);
            break;
        case Token::Chr:
            // Chr values other than Monotone and Normal are ignored.
            if (t.text.compare(QLatin1String("Monotone"), Qt::CaseInsensitive) == 0)
                monotone = true;
            else if (t.text.compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0)
                monotone = false;
            break;
        case Token::MapBegin:
            if (!t.text.isEmpty())
                shownSpace();
            inMap = true;
            mapStart = int(out.shown.size());
            out.shown += t.text;
            mapEnds = wordEnds(t.text);
            // mapWords is the count of spoken words in this Map, used to spread the shown words
            // over them.
            mapWords = countWords(tokens, ti + 1);
            mapSpoken = 0;
            break;
        case Token::MapEnd:
            inMap = false;
            break;
        case Token::Text: {
            const QString &s = t.text;
            int i = 0;
            while (i < s.size()) {
                // Whitespace or a control character ends a word. Outside a Map it shows as one
                // space; shownSpace never doubles a space.
                if (s[i].isSpace() || s[i].unicode() < 32) {
                    if (!inMap)
                        shownSpace();
                    separator = false;
                    ++i;
                    continue;
                }
                int end = i;
                while (end < s.size() && !s[end].isSpace() && s[end].unicode() >= 32)
                    ++end;
                // A tag between two words adds a shown space even where the source has none.
                if (separator && !inMap)
                    shownSpace();
                separator = false;
                int shownEnd;
                if (inMap) {
                    ++mapSpoken;
                    const int m = int(mapEnds.size());
                    // k is the ceiling of mapSpoken × m / mapWords. With 2 shown words and 3
                    // spoken words, spoken word 1 reveals shown word 1, and spoken words 2 and 3
                    // reveal both. With no shown words, the end stays at mapStart.
                    const int k = mapWords > 0 ? (mapSpoken * m + mapWords - 1) / mapWords : m;
                    shownEnd = mapStart + (m > 0 ? mapEnds[std::clamp(k, 1, m) - 1] : 0);
                } else {
                    out.shown += s.mid(i, end - i);
                    shownEnd = int(out.shown.size());
                }
                addWord(s.mid(i, end - i), shownEnd);
                i = end;
            }
            break;
        }
        }
    }
    // The trailing space is trimmed, and every shown end is then clamped so that none points past
    // the shorter text.
    while (!out.shown.isEmpty() && out.shown.back().isSpace())
        out.shown.chop(1);
    for (SpeechPiece &p : out.pieces)
        for (int &e : p.shownEnds)
            e = std::min(e, int(out.shown.size()));
    return out;
}

SpeechPlan ssmlForSpeech(const SpeechText &speech, const SpeechVoiceInfo &voice)
{
    SpeechPlan plan;
    plan.shown = speech.shown;
    plan.pauseMs = speech.pauseMs;
    plan.sung = speech.sung;
    const double shift = octaveShift(speech, voice.pitch);
    // A rate of at least 1 keeps the rate percentage below from dividing by zero.
    const int baseRate = std::max(1, voice.rate);

    QString open; // the prosody element in force, "" for none
    for (const SpeechPiece &p : speech.pieces) {
        if (p.kind == SpeechPiece::Pause) {
            plan.ssml +=
                QStringLiteral("<break time=\"%1ms\"/>").arg(std::max(1, p.pauseMs - kClauseEndMs));
            continue;
        }
        QString prosody;
        if (p.pitchHz > 0)
            prosody += QStringLiteral(" pitch=\"%1\"")
                           .arg(pitchValueForHz(p.pitchHz * shift, voice.pitch));
        if (p.wpm > 0)
            prosody += QStringLiteral(" rate=\"%1%\"").arg(std::lround(100.0 * p.wpm / baseRate));
        if (p.monotone)
            prosody += QStringLiteral(" range=\"0\"");
        // The prosody element is closed and reopened only when the settings change. A Pause piece
        // does not reset `open`, so a prosody element can stay open across a break.
        if (prosody != open && !open.isEmpty())
            plan.ssml += QStringLiteral("</prosody>");
        for (int w = 0; w < p.words.size(); ++w) {
            if (!plan.ssml.isEmpty() && !plan.ssml.back().isSpace())
                plan.ssml += QLatin1Char(' ');
            if (w == 0 && prosody != open && !prosody.isEmpty())
                plan.ssml += QStringLiteral("<prosody") + prosody + QLatin1Char('>');
            // The reveal records where the word's own first character starts, after any prosody
            // opening tag placed before it.
            plan.reveals.push_back({int(plan.ssml.size()), p.shownEnds[w]});
            for (QChar c : p.words[w])
                plan.ssml += escaped(c);
        }
        open = prosody;
    }
    if (!open.isEmpty())
        plan.ssml += QStringLiteral("</prosody>");
    return plan;
}

QList<FliteLine> fliteLinesForSpeech(const SpeechText &speech, const FliteVoiceInfo &voice)
{
    // A line is one synthesis call: short enough that its first sound comes quickly.
    constexpr int kMaxLineWords = 24;
    // Longer "words" are not words (a pasted link, a key held down): flite's letter rules
    // would spell them out for minutes.
    constexpr int kMaxWordChars = 40;
    QList<FliteLine> lines;
    for (const SpeechPiece &p : speech.pieces) {
        if (p.kind == SpeechPiece::Pause) {
            FliteLine line;
            // A pause becomes a silence line with no text.
            line.silenceMs = p.pauseMs;
            lines << line;
            continue;
        }
        FliteLine proto;
        proto.f0Hz = p.pitchHz > 0 ? p.pitchHz : voice.f0Hz;
        // Speed works as a duration stretch: a 160 wpm voice tagged to 320 wpm halves the voice's
        // stretch; the result is clamped to 0.25..4.
        proto.stretch = voice.stretch * (p.wpm > 0 ? std::max(1, voice.rate) / p.wpm : 1.0);
        proto.stretch = std::clamp(proto.stretch, 0.25, 4.0);
        proto.monotone = p.monotone || voice.monotone;
        FliteLine line = proto;
        int words = 0;
        // Emits the line only if it has words, then starts again from the piece's settings.
        auto flush = [&] {
            if (words > 0)
                lines << line;
            line = proto;
            words = 0;
        };
        for (int w = 0; w < p.words.size(); ++w) {
            const QString said = fliteWord(p.words[w]);
            // A skipped word gets no entry in shownEnds.
            if (said.isEmpty() || said.size() > kMaxWordChars)
                continue;
            if (words > 0)
                line.text += QLatin1Char(' ');
            line.text += said;
            line.shownEnds << p.shownEnds[w];
            ++words;
            // A line ends after 24 words or at a sentence end.
            if (words >= kMaxLineWords || endsSentence(said))
                flush();
        }
        flush();
    }
    return lines;
}

SpeechPlan translateSpeechTags(const QString &text, const SpeechVoiceInfo &voice)
{
    return ssmlForSpeech(parseSpeechTags(text), voice);
}

} // namespace wl
