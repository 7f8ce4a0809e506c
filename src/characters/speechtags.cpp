#include "characters/speechtags.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace wl
{

namespace
{

constexpr double kMinHz = 20.0, kMaxHz = 2000.0;
constexpr double kMinWpm = 40.0, kMaxWpm = 450.0;
constexpr double kMaxPauseMs = 10000.0;
// A break also ends a clause, and the engine pauses about this long at a clause end by itself.
constexpr int kClauseEndMs = 75;

struct Token {
    enum Kind { Text, Pause, Pitch, Speed, Chr, MapBegin, MapEnd, Separator } kind;
    QString text; // Text: the words; MapBegin: the shown text; Chr: the value
    double number = 0;
};

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// A number as the tags write it: optional sign, digits, optional fraction. Returns the index
// after it, or `i` when there is none. Huge values stay finite (they are clamped later).
int scanNumber(const QString &s, int i, double *value)
{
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
    if (!ok || !std::isfinite(v))
        v = s[i] == QLatin1Char('-') ? -1e12 : 1e12;
    *value = v;
    return j;
}

class Tokenizer
{
public:
    explicit Tokenizer(const QString &s) : s(s) {}

    std::vector<Token> run(int from, int to, bool inMap)
    {
        std::vector<Token> out;
        QString text;
        auto flush = [&] {
            if (!text.isEmpty())
                out.push_back({Token::Text, text, 0});
            text.clear();
        };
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
            if (name.isEmpty()) { // a lone backslash (or the closing one of a broken tag)
                ++i;
                continue;
            }
            if (j < to && s[j] == QLatin1Char('\\')) { // a tag without a value: never spoken
                tag({Token::Separator, QString(), 0});
                i = j + 1;
                continue;
            }
            if (j >= to || s[j] != QLatin1Char('=')) { // "\word" with nothing after: drop "\"
                ++i;
                continue;
            }
            const int valueStart = j + 1;
            if (name == QLatin1String("map")) {
                i = map(valueStart, to, inMap, out, text, flush);
                continue;
            }
            if (valueStart < to && s[valueStart] == QLatin1Char('"')) {
                const int close = s.indexOf(QLatin1Char('"'), valueStart + 1);
                if (close >= 0 && close + 1 < to && s[close + 1] == QLatin1Char('\\')) {
                    const QString value = s.mid(valueStart + 1, close - valueStart - 1);
                    tag(name == QLatin1String("chr") ? Token{Token::Chr, value, 0}
                                                     : Token{Token::Separator, QString(), 0});
                    i = close + 2;
                } else {
                    i = valueStart; // broken: drop "\Name=" and go on with the rest
                }
                continue;
            }
            double value = 0;
            const int k = scanNumber(s, valueStart, &value);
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
        const int dropOpener =
            valueStart < to && s[valueStart] == QLatin1Char('"') ? valueStart + 1 : valueStart;
        if (inMap || dropOpener == valueStart)
            return dropOpener;
        const int spokenStart = valueStart + 1;
        const QString middle = QStringLiteral("\"=\"");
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
            close = to; // unterminated: the shown text runs to the end
            after = to;
        } else {
            after = close + 2;
        }
        flush();
        out.push_back({Token::Separator, QString(), 0});
        QString shown;
        for (const Token &t : run(shownStart, close, true)) {
            if (t.kind == Token::Text)
                shown += t.text;
            else if (t.kind == Token::Separator && !shown.isEmpty() && !shown.back().isSpace())
                shown += QLatin1Char(' ');
        }
        out.push_back({Token::MapBegin, shown.simplified(), 0});
        for (Token &t : run(spokenStart, middleAt, true))
            out.push_back(std::move(t));
        out.push_back({Token::MapEnd, QString(), 0});
        out.push_back({Token::Separator, QString(), 0});
        text.clear();
        return after;
    }

    const QString &s;
};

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
    QList<int> ends;
    for (int i = 0; i < text.size(); ++i)
        if (!text[i].isSpace() && (i + 1 == text.size() || text[i + 1].isSpace()))
            ends << i + 1;
    return ends;
}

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
double octaveShift(const std::vector<Token> &tokens, const PitchScale &scale)
{
    const double lo = hzForPitchValue(0, scale), hi = hzForPitchValue(100, scale);
    double best = 1.0, bestCost = -1;
    for (double f : {1.0, 2.0, 0.5, 4.0, 0.25}) {
        double cost = 0;
        for (const Token &t : tokens) {
            if (t.kind != Token::Pitch)
                continue;
            const double hz = std::clamp(t.number, kMinHz, kMaxHz) * f;
            if (hz < lo)
                cost += std::log(lo / hz);
            else if (hz > hi)
                cost += std::log(hz / hi);
        }
        if (bestCost < 0 || cost < bestCost - 1e-9) {
            bestCost = cost;
            best = f;
        }
    }
    return best;
}

} // namespace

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
    if (!(hz > 0) || !(scale.hzAt50 > 0) || !(scale.ratioPer10 > 1.0))
        return 50;
    const double v = 50.0 + 10.0 * std::log(hz / scale.hzAt50) / std::log(scale.ratioPer10);
    return int(std::lround(std::clamp(v, 0.0, 100.0)));
}

double hzForPitchValue(double value, const PitchScale &scale)
{
    return scale.hzAt50 * std::pow(scale.ratioPer10, (value - 50.0) / 10.0);
}

SpeechPlan translateSpeechTags(const QString &rawText, const SpeechVoiceInfo &voice)
{
    const QString text = withXmlCharacters(rawText);
    Tokenizer tokenizer(text);
    const std::vector<Token> tokens = tokenizer.run(0, int(text.size()), false);

    SpeechPlan plan;
    const double shift = octaveShift(tokens, voice.pitch);
    const int baseRate = std::max(1, voice.rate);

    int pitch = -1, ratePct = -1;
    bool monotone = false, dirty = false, open = false, separator = false;
    // Inside a Map: where its shown text starts, its word ends and the words spoken so far.
    bool inMap = false;
    int mapStart = 0, mapWords = 0, mapSpoken = 0;
    QList<int> mapEnds;

    auto openProsody = [&] {
        if (!dirty)
            return;
        dirty = false;
        if (open)
            plan.ssml += QStringLiteral("</prosody>");
        open = pitch >= 0 || ratePct >= 0 || monotone;
        if (!open)
            return;
        plan.ssml += QStringLiteral("<prosody");
        if (pitch >= 0)
            plan.ssml += QStringLiteral(" pitch=\"%1\"").arg(pitch);
        if (ratePct >= 0)
            plan.ssml += QStringLiteral(" rate=\"%1%\"").arg(ratePct);
        if (monotone)
            plan.ssml += QStringLiteral(" range=\"0\"");
        plan.ssml += QLatin1Char('>');
    };
    // A tag between two words parts them, in the speech and on show.
    auto space = [&](bool shownToo) {
        if (!plan.ssml.isEmpty() && !plan.ssml.back().isSpace())
            plan.ssml += QLatin1Char(' ');
        if (shownToo && !plan.shown.isEmpty() && !plan.shown.back().isSpace())
            plan.shown += QLatin1Char(' ');
    };

    for (size_t ti = 0; ti < tokens.size(); ++ti) {
        const Token &t = tokens[ti];
        switch (t.kind) {
        case Token::Separator:
            separator = true;
            break;
        case Token::Pause: {
            const int ms = int(std::lround(std::clamp(t.number, 0.0, kMaxPauseMs)));
            if (ms > 0) {
                plan.ssml +=
                    QStringLiteral("<break time=\"%1ms\"/>").arg(std::max(1, ms - kClauseEndMs));
                plan.pauseMs += ms;
            }
            break;
        }
        case Token::Pitch:
            pitch = pitchValueForHz(std::clamp(t.number, kMinHz, kMaxHz) * shift, voice.pitch);
            plan.sung = true;
            dirty = true;
            break;
        case Token::Speed: {
            const double wpm = std::clamp(t.number, kMinWpm, kMaxWpm);
            ratePct = int(std::lround(100.0 * wpm / baseRate));
            dirty = true;
            break;
        }
        case Token::Chr:
            if (t.text.compare(QLatin1String("Monotone"), Qt::CaseInsensitive) == 0) {
                monotone = true;
                dirty = true;
            } else if (t.text.compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0) {
                monotone = false;
                dirty = true;
            }
            break;
        case Token::MapBegin:
            if (!t.text.isEmpty()) {
                if (!plan.shown.isEmpty() && !plan.shown.back().isSpace())
                    plan.shown += QLatin1Char(' ');
            }
            inMap = true;
            mapStart = int(plan.shown.size());
            plan.shown += t.text;
            mapEnds = wordEnds(t.text);
            mapWords = countWords(tokens, ti + 1);
            mapSpoken = 0;
            break;
        case Token::MapEnd:
            inMap = false;
            break;
        case Token::Text:
            for (int i = 0; i < t.text.size(); ++i) {
                const QChar c = t.text[i];
                if (c.isSpace() || c.unicode() < 32) {
                    if (!plan.ssml.isEmpty() && !plan.ssml.back().isSpace())
                        plan.ssml += QLatin1Char(' ');
                    if (!inMap && !plan.shown.isEmpty() && !plan.shown.back().isSpace())
                        plan.shown += QLatin1Char(' ');
                    separator = false;
                    continue;
                }
                const bool wordStart = i == 0 || t.text[i - 1].isSpace();
                if (wordStart) {
                    if (separator)
                        space(!inMap);
                    separator = false;
                    openProsody();
                    int shownEnd;
                    if (inMap) {
                        ++mapSpoken;
                        const int m = int(mapEnds.size());
                        const int k = mapWords > 0 ? (mapSpoken * m + mapWords - 1) / mapWords : m;
                        shownEnd = mapStart + (m > 0 ? mapEnds[std::clamp(k, 1, m) - 1] : 0);
                    } else {
                        int end = i;
                        while (end < t.text.size() && !t.text[end].isSpace())
                            ++end;
                        shownEnd = int(plan.shown.size()) + (end - i);
                    }
                    plan.reveals.push_back({int(plan.ssml.size()), shownEnd});
                }
                plan.ssml += escaped(c);
                if (!inMap)
                    plan.shown += c;
            }
            break;
        }
    }
    if (open)
        plan.ssml += QStringLiteral("</prosody>");
    while (!plan.shown.isEmpty() && plan.shown.back().isSpace())
        plan.shown.chop(1);
    for (SpeechPlan::Reveal &r : plan.reveals)
        r.shownEnd = std::min(r.shownEnd, int(plan.shown.size()));
    return plan;
}

} // namespace wl
