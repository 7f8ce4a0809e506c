/*
 * Feeds tagged speech text through translateSpeechTags and checks both of its outputs: the SSML
 * handed to the speech engine and the text shown to the reader. Each row is one input. Besides the
 * exact strings, every row must give a shown text with no backslash, and SSML that parses as XML
 * once it is wrapped in a root element. The rows cover escaping, pauses, prosody limits, Map,
 * malformed or unknown tags, and characters that XML cannot carry.
 */
#include "characters/speechtags.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace wl;

class TestSpeechTags : public QObject
{
    Q_OBJECT
private slots:
    void translate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ssml");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "Hello there"
                               << "Hello there"
                               << "Hello there";
        // The SSML escapes &, < and the double quote, while the shown text keeps them as typed.
        QTest::newRow("markup escaped") << "Tom & Jerry <3 \"hi\""
                                        << "Tom &amp; Jerry &lt;3 &quot;hi&quot;"
                                        << "Tom & Jerry <3 \"hi\"";
        // The tag becomes a break in the SSML and disappears from the shown text, whose doubled
        // space collapses to one.
        QTest::newRow("pause") << "Hey! \\pau=100\\ Come on"
                               << "Hey! <break time=\"25ms\"/> Come on"
                               << "Hey! Come on";
        // A space follows each break, so letters spelled out with pauses read "c a t" on screen.
        QTest::newRow("spelled out")
            << "c\\pau=150\\a\\pau=150\\t\\pau=150\\"
            << "c<break time=\"75ms\"/> a<break time=\"75ms\"/> t<break time=\"75ms\"/>"
            << "c a t";
        // A tag with no closing backslash is dropped along with its argument.
        QTest::newRow("unterminated pause") << "Wait \\pau=100 for it"
                                            << "Wait for it"
                                            << "Wait for it";
        QTest::newRow("malformed number") << "A \\pau=abc\\ B"
                                          << "A abc B"
                                          << "A abc B";
        QTest::newRow("unknown tag") << "A \\Vol=50\\ B \\Rst\\ C"
                                     << "A B C"
                                     << "A B C";
        QTest::newRow("lone backslash") << "back\\slash"
                                        << "backslash"
                                        << "backslash";
        // An overflowing number is capped rather than wrapped: the pause stops at 9925 ms, the
        // next row caps pitch at 100 and rate at 281%, and a negative speed is raised to 25%.
        QTest::newRow("huge pause") << "a\\pau=99999999999999999999\\b"
                                    << "a<break time=\"9925ms\"/> b"
                                    << "a b";
        QTest::newRow("huge pitch and speed") << "\\Pit=99999999999999999999\\\\Spd=99999999\\la"
                                              << "<prosody pitch=\"100\" rate=\"281%\">la</prosody>"
                                              << "la";
        QTest::newRow("negative speed") << "\\Spd=-5\\la"
                                        << "<prosody rate=\"25%\">la</prosody>"
                                        << "la";
        // Monotone sets the prosody range to 0, and any other character style is dropped.
        QTest::newRow("monotone") << "\\Chr=\"Monotone\"\\flat"
                                  << "<prosody range=\"0\">flat</prosody>"
                                  << "flat";
        QTest::newRow("unknown character style") << "\\Chr=\"Whisper\"\\soft"
                                                 << "soft"
                                                 << "soft";
        // Map sends its first quoted part to the SSML and its second to the shown text; a missing
        // closing quote ends that part at the end of the text, and when there is no shown part the
        // spoken part is shown.
        QTest::newRow("map") << "\\Map=\"spoken words\"=\"shown text\"\\"
                             << "spoken words"
                             << "shown text";
        QTest::newRow("map in a sentence") << "Say \\Map=\"one\"=\"1\"\\ now"
                                           << "Say one now"
                                           << "Say 1 now";
        QTest::newRow("map unterminated shown") << "\\Map=\"a b\"=\"A B"
                                                << "a b"
                                                << "A B";
        QTest::newRow("map without shown") << "\\Map=\"lost words"
                                           << "lost words"
                                           << "lost words";
        // Nesting is not honoured: the inner Map is applied, and the outer one's leftover quotes
        // and = pass through as text, escaped in the SSML.
        QTest::newRow("nested map") << "\\Map=\"x \\Map=\"y\"=\"Y\"\\ z\"=\"X\"\\"
                                    << "x y z&quot;=&quot;X&quot;"
                                    << "x Y z\"=\"X\"";
        // U+FFFF inside a Map and lone surrogate halves: not XML characters.
        const QString bad = QString(QChar(0xFFFF)) + QChar(0xD800);
        const QString replaced = QString(2, QChar(QChar::ReplacementCharacter));
        // Each such character becomes U+FFFD in the SSML; in the shown text, the Map's "Z" stands
        // in for the bad characters it covers.
        QTest::newRow("characters XML cannot carry")
            << "\\Map=\"x " + bad + "\"=\"Z\"\\ y" + QChar(0xDC00) + QChar(0xFFFE)
            << "x " + replaced + " y" + replaced << "Z y" + replaced;
    }
    void translate()
    {
        QFETCH(QString, text);
        QFETCH(QString, ssml);
        QFETCH(QString, shown);
        const SpeechPlan plan = translateSpeechTags(text);
        QCOMPARE(plan.ssml, ssml);
        QCOMPARE(plan.shown, shown);
        QVERIFY(!plan.shown.contains(QLatin1Char('\\')));
        // The SSML may hold several text and element nodes, so it is wrapped in a speak root
        // before parsing; a parse error would mean unescaped markup reached the engine.
        QXmlStreamReader xml(QStringLiteral("<speak>") + plan.ssml + QStringLiteral("</speak>"));
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }
};

QTEST_MAIN(TestSpeechTags)
#include "test_speechtags.moc"
