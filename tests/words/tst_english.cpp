// The child's English: the default from the locale, the stored choice, the dictionary that
// stands in for a missing one and the accent.
#include "words/englishvariant.h"

#include <QtTest>

using namespace wl;
using english::Variant;

// Needed so Variant can be a test data column and be read with QFETCH.
Q_DECLARE_METATYPE(english::Variant)

class EnglishVariant : public QObject
{
    Q_OBJECT
private slots:
    void choiceComesFromStoreThenLocale_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Variant>("expected");
        // With nothing stored the locale decides: its English region picks the nearest variant,
        // and non-English or C locales fall back to US.
        QTest::newRow("nothing stored, US") << ""
                                            << "en_US.UTF-8" << Variant::US;
        QTest::newRow("nothing stored, UK") << ""
                                            << "en_GB.UTF-8" << Variant::UK;
        QTest::newRow("Ireland spells as Britain") << ""
                                                   << "en_IE@euro" << Variant::UK;
        QTest::newRow("Canada") << ""
                                << "en_CA" << Variant::Canada;
        QTest::newRow("New Zealand nearest Australia") << ""
                                                       << "en_NZ.UTF-8" << Variant::Australia;
        QTest::newRow("not English at all") << ""
                                            << "fr_FR.UTF-8" << Variant::US;
        QTest::newRow("C locale") << ""
                                  << "C" << Variant::US;
        // A stored choice wins over the locale and is read with surrounding spaces trimmed and
        // case ignored.
        QTest::newRow("stored beats locale") << "en_AU"
                                             << "en_US" << Variant::Australia;
        QTest::newRow("stored in other case") << " EN_gb "
                                              << "en_US" << Variant::UK;
        // A stored code that names no variant is ignored, so the locale decides as if nothing were
        // stored.
        QTest::newRow("stored nonsense ignored") << "en_XX"
                                                 << "en_CA" << Variant::Canada;
    }
    void choiceComesFromStoreThenLocale()
    {
        QFETCH(QString, stored);
        QFETCH(QString, locale);
        QFETCH(Variant, expected);
        QCOMPARE(english::chosen(stored, locale), expected);
    }

    void missingDictionaryGivesTheNearest()
    {
        // Builds a predicate that reports a variant as available only if it is in the given list,
        // standing in for the dictionaries actually present.
        const auto only = [](std::initializer_list<Variant> there) {
            return [there](Variant v) {
                return std::find(there.begin(), there.end(), v) != there.end();
            };
        };
        // The wanted variant is picked when its own dictionary is present.
        QCOMPARE(english::pickDictionary(Variant::UK, only({Variant::UK, Variant::US})),
                 Variant::UK);
        // Australia falls back to UK ahead of US when both are present.
        QCOMPARE(english::pickDictionary(Variant::Australia, only({Variant::UK, Variant::US})),
                 Variant::UK);
        QCOMPARE(english::pickDictionary(Variant::Canada, only({Variant::US})), Variant::US);
        QCOMPARE(english::pickDictionary(Variant::US, only({Variant::Australia})),
                 Variant::Australia);
        // With no dictionary at all no variant is returned.
        QVERIFY(!english::pickDictionary(Variant::UK, only({})).has_value());
        // Every variant can stand in for every other, and each comes first for itself.
        for (Variant v : english::kVariants) {
            QCOMPARE(english::nearest(v).size(), qsizetype(std::size(english::kVariants)));
            QCOMPARE(english::nearest(v).first(), v);
            // Each variant's code converts back to the same variant.
            QCOMPARE(english::fromCode(english::code(v)), v);
        }
        // Canada speaks with the US voice, while Australia uses the generic English voice.
        QCOMPARE(english::speechVoice(Variant::Canada), QStringLiteral("en-us"));
        QCOMPARE(english::speechVoice(Variant::Australia), QStringLiteral("en"));
    }
};

QTEST_GUILESS_MAIN(EnglishVariant)
#include "tst_english.moc"
