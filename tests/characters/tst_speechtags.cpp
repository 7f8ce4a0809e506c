/*
 * Tests the speech-tag reader and its two outputs: parseSpeechTags turns tagged text into pieces,
 * the shown text and each word's reveal end; translateSpeechTags builds espeak-ng SSML with reveal
 * positions; fliteLinesForSpeech cuts the pieces into flite calls. The helpers in the unnamed
 * namespace print pieces and flite lines as one compact line each, quoted words with their
 * settings in braces and pauses in angle brackets, so each data row states its expected result as
 * a readable string. The rows cover well-formed tags, malformed and unterminated ones, clamping of
 * huge or negative values, and characters an engine or XML cannot carry.
 */
#include "characters/speechtags.h"

#include <QTest>
#include <QXmlStreamReader>

#include <limits>

using namespace wl;

namespace
{
QString settings(double pitchHz, double wpm, bool monotone)
{
    // Only settings that are set are printed, and the braces only when there is at least one: 240
    // Hz, 80 wpm and monotone give "{240Hz,80wpm,flat}".
    QStringList s;
    if (pitchHz > 0)
        s << QString::number(pitchHz) + QStringLiteral("Hz");
    if (wpm > 0)
        s << QString::number(wpm) + QStringLiteral("wpm");
    if (monotone)
        s << QStringLiteral("flat");
    return s.isEmpty() ? QString() : QLatin1Char('{') + s.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The pieces as one line: words in quotes with their settings, pauses in angle brackets.
QString describe(const SpeechText &speech)
{
    QStringList out;
    for (const SpeechPiece &p : speech.pieces) {
        // Pauses print as their length in ms; a word piece prints its words joined by single
        // spaces, in quotes.
        if (p.kind == SpeechPiece::Pause)
            out << QStringLiteral("<%1>").arg(p.pauseMs);
        else
            out << QLatin1Char('"') + p.words.join(QLatin1Char(' ')) + QLatin1Char('"') +
                       settings(p.pitchHz, p.wpm, p.monotone);
    }
    return out.join(QLatin1Char(' '));
}

// What the balloon shows as each word is said.
QString reveals(const SpeechText &speech)
{
    QStringList out;
    for (const SpeechPiece &p : speech.pieces)
        for (int end : p.shownEnds)
            out << speech.shown.left(end);
    return out.join(QLatin1Char('|'));
}

QString describe(const QList<FliteLine> &lines)
{
    QStringList out;
    for (const FliteLine &l : lines) {
        // A line without text is a silence of silenceMs.
        if (l.text.isEmpty()) {
            out << QStringLiteral("<%1>").arg(l.silenceMs);
            continue;
        }
        QString s = QLatin1Char('"') + l.text + QLatin1Char('"');
        QStringList opts;
        // Only an f0 above 0, a stretch other than 1 and monotone are printed.
        if (l.f0Hz > 0)
            opts << QString::number(l.f0Hz) + QStringLiteral("Hz");
        if (l.stretch != 1.0)
            opts << QLatin1Char('x') + QString::number(l.stretch);
        if (l.monotone)
            opts << QStringLiteral("flat");
        if (!opts.isEmpty())
            s += QLatin1Char('{') + opts.join(QLatin1Char(',')) + QLatin1Char('}');
        out << s;
    }
    return out.join(QLatin1Char(' '));
}
} // namespace

class TestSpeechTags : public QObject
{
    Q_OBJECT
private slots:
    // Reading the tags: what is said, how, and what the balloon shows word by word.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("reveals");
        // Runs of spaces collapse into one.
        QTest::newRow("plain") << "Hello  there"
                               << "\"Hello there\""
                               << "Hello there"
                               << "Hello|Hello there";
        QTest::newRow("pause") << "Hey! \\pau=100\\ Come on"
                               << "\"Hey!\" <100> \"Come on\""
                               << "Hey! Come on"
                               << "Hey!|Hey! Come|Hey! Come on";
        QTest::newRow("spelled out") << "c\\pau=150\\a\\pau=150\\t\\pau=150\\"
                                     << "\"c\" <150> \"a\" <150> \"t\" <150>"
                                     << "c a t"
                                     << "c|c a|c a t";
        // Back-to-back pauses add up: 100 + 50 = 150.
        QTest::newRow("pauses add up") << "a\\pau=100\\\\pau=50\\b"
                                       << "\"a\" <150> \"b\""
                                       << "a b"
                                       << "a|a b";
        // A zero pause leaves no piece, so both words stay in one piece.
        QTest::newRow("zero pause") << "a\\pau=0\\b"
                                    << "\"a b\""
                                    << "a b"
                                    << "a|a b";
        // The unclosed tag adds no pause, and its number is neither said nor shown.
        QTest::newRow("unterminated pause") << "Wait \\pau=100 for it"
                                            << "\"Wait for it\""
                                            << "Wait for it"
                                            << "Wait|Wait for|Wait for it";
        // A number that does not parse leaves no pause; "abc" is said and shown as a word.
        QTest::newRow("malformed number") << "A \\pau=abc\\ B"
                                          << "\"A abc B\""
                                          << "A abc B"
                                          << "A|A abc|A abc B";
        // Unknown tags are dropped but still part words: "B\Rst\C" gives B and C.
        QTest::newRow("unknown tags part words") << "A \\Vol=50\\B\\Rst\\C"
                                                 << "\"A B C\""
                                                 << "A B C"
                                                 << "A|A B|A B C";
        // A lone backslash is dropped without parting the word, unlike an unknown tag.
        QTest::newRow("lone backslash") << "back\\slash"
                                        << "\"backslash\""
                                        << "backslash"
                                        << "backslash";
        QTest::newRow("control characters part words")
            << QString("one\ttwo\x01three") << "\"one two three\""
            << "one two three"
            << "one|one two|one two three";
        // Huge values are clamped: the pause to 10000 ms, the pitch to 2000 Hz, the speed to 450
        // wpm.
        QTest::newRow("huge values clamped") << "a\\pau=99999999999999999999\\"
                                                "\\Pit=99999999999999999999\\\\Spd=99999999\\la"
                                             << "\"a\" <10000> \"la\"{2000Hz,450wpm}"
                                             << "a la"
                                             << "a|a la";
        // A negative speed is clamped up to 40 wpm.
        QTest::newRow("negative speed") << "\\Spd=-5\\la"
                                        << "\"la\"{40wpm}"
                                        << "la"
                                        << "la";
        // Monotone holds from the Monotone style until another style is named.
        QTest::newRow("monotone and back") << "\\Chr=\"Monotone\"\\flat \\Chr=\"normal\"\\ round"
                                           << "\"flat\"{flat} \"round\""
                                           << "flat round"
                                           << "flat|flat round";
        QTest::newRow("unknown character style") << "\\Chr=\"Whisper\"\\soft"
                                                 << "\"soft\""
                                                 << "soft"
                                                 << "soft";
        // The said words come from the first quoted part and the shown words from the second;
        // reveals follow the shown words.
        QTest::newRow("map") << "Say \\Map=\"number one\"=\"No. 1\"\\ now"
                             << "\"Say number one now\""
                             << "Say No. 1 now"
                             << "Say|Say No.|Say No. 1|Say No. 1 now";
        // With more shown words than said ones, the one said word reveals all three at once.
        QTest::newRow("map, more shown than said") << "\\Map=\"one\"=\"a b c\"\\"
                                                   << "\"one\""
                                                   << "a b c"
                                                   << "a b c";
        // An unterminated shown part runs to the end of the text.
        QTest::newRow("map unterminated shown") << "\\Map=\"a b\"=\"A B"
                                                << "\"a b\""
                                                << "A B"
                                                << "A|A B";
        // Without a shown part, the said text is shown as it is.
        QTest::newRow("map without shown") << "\\Map=\"lost words"
                                           << "\"lost words\""
                                           << "lost words"
                                           << "lost|lost words";
        // A Map inside a Map is not nested: the inner one is applied, and the outer's leftover "="
        // part is said and shown as plain text.
        QTest::newRow("nested map") << "\\Map=\"x \\Map=\"y\"=\"Y\"\\ z\"=\"X\"\\"
                                    << "\"x y z\"=\"X\"\""
                                    << "x Y z\"=\"X\""
                                    << "x|x Y|x Y z\"=\"X\"";
        // Tags inside a Map's said part give each word its own pitch and speed, while the Monotone
        // style covers both; the comma is said but not shown.
        QTest::newRow("song line")
            << "\\Chr=\"Monotone\"\\\\Map=\"\\Pit=240\\\\Spd=80\\Which\\Pit=160\\\\Spd=180\\"
               "nobody,\"=\"Which nobody\"\\"
            << "\"Which\"{240Hz,80wpm,flat} \"nobody,\"{160Hz,180wpm,flat}"
            << "Which nobody"
            << "Which|Which nobody";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, pieces);
        QFETCH(QString, shown);
        QFETCH(QString, reveals);
        const SpeechText speech = parseSpeechTags(text);
        QCOMPARE(describe(speech), pieces);
        QCOMPARE(speech.shown, shown);
        QCOMPARE(::reveals(speech), reveals);
        // sung is true exactly when the text carries a \Pit tag.
        QCOMPARE(speech.sung, text.contains(QLatin1String("\\Pit=")));
    }

    // espeak-ng's input: markup escaped, pauses less the clause end the engine adds itself,
    // prosody per stretch, the tune moved by octaves into the voice's range.
    void ssml_data()
    {
        QTest::addColumn<QString>("text");
        // The voice's frequency at espeak-ng pitch 50, against which the tune is placed.
        QTest::addColumn<double>("hzAt50");
        QTest::addColumn<QString>("ssml");
        QTest::newRow("markup escaped")
            << "Tom & Jerry <3 \"hi\"" << 89.0 << "Tom &amp; Jerry &lt;3 &quot;hi&quot;";
        // Each pause loses 75 ms, the clause end the engine adds itself: 100 gives 25 ms and 200
        // gives 125 ms.
        QTest::newRow("pause") << "Hey! \\pau=100\\ Come on" << 89.0
                               << "Hey!<break time=\"25ms\"/> Come on";
        // 20 − 75 is below zero, so the break is kept at 1 ms.
        QTest::newRow("short pause") << "a\\pau=20\\b" << 89.0 << "a<break time=\"1ms\"/> b";
        // Rates are relative to the voice's rate: 80 giving 50% and 320 giving 200% means a
        // default of 160 wpm.
        QTest::newRow("speed against the voice's rate") << "\\Spd=80\\slow \\Spd=320\\fast" << 89.0
                                                        << "<prosody rate=\"50%\">slow</prosody> "
                                                           "<prosody rate=\"200%\">fast</prosody>";
        // The flat range wraps the words on both sides of the pause.
        QTest::newRow("monotone across a pause")
            << "\\Chr=\"Monotone\"\\a\\pau=200\\b" << 89.0
            << "<prosody range=\"0\">a<break time=\"125ms\"/> b</prosody>";
        // U+FFFF inside a Map and lone surrogate halves: not XML characters.
        const QString bad = QString(QChar(0xFFFF)) + QChar(0xD800);
        const QString replaced = QString(2, QChar(QChar::ReplacementCharacter));
        // Each character XML cannot carry becomes one replacement character, both inside the Map
        // and in plain text.
        QTest::newRow("characters XML cannot carry")
            << "\\Map=\"x " + bad + "\"=\"Z\"\\ y" + QChar(0xDC00) + QChar(0xFFFE) << 89.0
            << "x " + replaced + " y" + replaced;
        // For a 240 Hz voice the written 240 lands on pitch 50 and 120 on pitch 0.
        QTest::newRow("tune fits a high voice") << "\\Pit=240\\la \\Pit=120\\lo" << 240.0
                                                << "<prosody pitch=\"50\">la</prosody> "
                                                   "<prosody pitch=\"0\">lo</prosody>";
        // For a 100 Hz voice the tune is moved an octave down before being placed on the scale.
        QTest::newRow("tune an octave down for a low voice")
            << "\\Pit=240\\la \\Pit=180\\lo" << 100.0
            << "<prosody pitch=\"66\">la</prosody> <prosody pitch=\"41\">lo</prosody>";
    }
    void ssml()
    {
        QFETCH(QString, text);
        QFETCH(double, hzAt50);
        QFETCH(QString, ssml);
        SpeechVoiceInfo voice;
        voice.pitch.hzAt50 = hzAt50;
        const SpeechPlan plan = translateSpeechTags(text, voice);
        QCOMPARE(plan.ssml, ssml);
        // The SSML is a fragment, so it is wrapped in a root element before being read to the end
        // for XML errors.
        QXmlStreamReader xml(QStringLiteral("<speak>") + plan.ssml + QStringLiteral("</speak>"));
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Every word's reveal points at the word itself in the SSML.
        const SpeechText speech = parseSpeechTags(text);
        QStringList words;
        for (const SpeechPiece &p : speech.pieces)
            words << p.words;
        // One reveal per said word, and each points at the word's first character as escaped, so a
        // word starting with & points at "&amp;".
        QCOMPARE(plan.reveals.size(), words.size());
        for (int i = 0; i < words.size(); ++i)
            QVERIFY(plan.ssml.mid(plan.reveals[i].ssmlPos)
                        .startsWith(words[i].left(1).toHtmlEscaped()));
    }

    // flite's input: a call per sentence, silences of the asked length, speed as a duration
    // stretch against the voice's own, only what flite can say.
    void flite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("shownEnds");
        // shownEnds are each word's end in the shown text; a line ends at each sentence end.
        QTest::newRow("sentences apart") << "Hello there. How are you? Fine"
                                         << "\"Hello there.\" \"How are you?\" \"Fine\""
                                         << "5 12 16 20 25 30";
        QTest::newRow("spelled out, a call per letter") << "a\\pau=150\\z\\pau=150\\"
                                                        << "\"a\" <150> \"z\" <150>"
                                                        << "1 3";
        // Stretch is the voice's rate over the asked speed: 160 / 320 = 0.5 and 160 / 80 = 2.
        QTest::newRow("speed and pitch per stretch") << "\\Spd=320\\quick \\Spd=80\\\\Pit=200\\slow"
                                                     << "\"quick\"{x0.5} \"slow\"{200Hz,x2}"
                                                     << "5 10";
        QTest::newRow("monotone") << "\\Chr=\"Monotone\"\\beep boop"
                                  << "\"beep boop\"{flat}"
                                  << "4 9";
        // What flite cannot say is changed or dropped in the line, while the ends still index the
        // full shown text.
        QTest::newRow("emoji and symbols left out")
            << QString::fromUtf8("I \xe2\x9d\xa4\xef\xb8\x8f caf\xc3\xa9 \xf0\x9f\x98\x80!")
            << "\"I cafe !\""
            << "1 9 13";
        QTest::newRow("control characters") << QString("tab\there\x7f") << "\"tab here\""
                                            << "3 9";
        // The 200-character word is not said, yet it is still revealed: 4 + 200 + 3 = 207.
        QTest::newRow("overlong word skipped") << "see " + QString(200, QLatin1Char('x')) + " go"
                                               << "\"see go\""
                                               << "3 207";
        // Only the silence is left, and no word has an end.
        QTest::newRow("nothing sayable")
            << QString::fromUtf8("\xf0\x9f\x98\x80 \\pau=50\\") << "<50>"
            << "";
    }
    void flite()
    {
        QFETCH(QString, text);
        QFETCH(QString, lines);
        QFETCH(QString, shownEnds);
        FliteVoiceInfo voice;
        // The rate that speeds are stretched against.
        voice.rate = 160;
        const QList<FliteLine> out = fliteLinesForSpeech(parseSpeechTags(text), voice);
        QCOMPARE(describe(out), lines);
        QStringList ends;
        for (const FliteLine &l : out) {
            // A spoken line carries one shown end per word, counted as spaces plus one; a silence
            // carries none.
            QCOMPARE(l.shownEnds.size(), l.text.isEmpty() ? 0 : l.text.count(QLatin1Char(' ')) + 1);
            for (int e : l.shownEnds)
                ends << QString::number(e);
        }
        QCOMPARE(ends.join(QLatin1Char(' ')), shownEnds);
    }

    // The voice's own settings under the tags, and a long speech cut into short calls.
    void fliteVoiceAndLongSpeech()
    {
        FliteVoiceInfo voice;
        voice.stretch = 1.2;
        voice.f0Hz = 90;
        voice.monotone = true;
        // The voice's own f0, stretch and monotone apply to a line that has no tags.
        QCOMPARE(describe(fliteLinesForSpeech(parseSpeechTags(QStringLiteral("hi")), voice)),
                 QStringLiteral("\"hi\"{90Hz,x1.2,flat}"));

        QString longText;
        for (int i = 0; i < 2000; ++i)
            longText += QStringLiteral("word ");
        // A long speech is cut into calls of at most 24 words, and no word is lost between them.
        const QList<FliteLine> lines = fliteLinesForSpeech(parseSpeechTags(longText), {});
        int words = 0;
        for (const FliteLine &l : lines) {
            const int n = int(l.text.count(QLatin1Char(' '))) + 1;
            QVERIFY(n <= 24);
            words += n;
        }
        QCOMPARE(words, 2000);
    }
    void pausesOfAHugeTextAddUpWithoutOverflow()
    {
        // 220,000 pauses of 10 s add up to more than the largest int.
        QString text = QStringLiteral("a");
        for (int i = 0; i < 220000; ++i)
            text += QLatin1String("\\pau=10000\\");
        const SpeechPlan plan = translateSpeechTags(text + QLatin1Char('b'));
        // 220,000 × 10,000 ms is 2.2 billion, above the largest int of 2,147,483,647, so the total
        // stops at that largest int.
        QCOMPARE(plan.pauseMs, std::numeric_limits<int>::max());
        QCOMPARE(plan.shown, QStringLiteral("a b"));
    }
};

QTEST_MAIN(TestSpeechTags)
#include "tst_speechtags.moc"
