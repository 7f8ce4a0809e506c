/*
 * Maps a phoneme name to one of four mouth shapes. IPA names are stripped of marks and spaces and
 * judged by their first sound against character lists, tested in a fixed order; flite names are
 * looked up whole in a table that is built on the first call.
 */
#include "characters/mouthshapes.h"

#include <QHash>

namespace wl
{

namespace
{

bool isMark(QChar c)
{
    // Stress, length, syllable and tie marks carry no mouth shape of their own.
    return c == u'ˈ' || c == u'ˌ' || c == u'ː' || c == u'ˑ' || c == u'.' || c == u'\u0361' ||
           c == u'\u035c' || c == u'\'' || c == u',' || c == u':';
}

} // namespace

MouthShape mouthShapeForPhoneme(const QString &ipa)
{
    QString p;
    for (QChar c : ipa)
        if (!isMark(c) && !c.isSpace())
            p += c;
    // Nothing left after stripping, or "_", is a pause: lips shut.
    if (p.isEmpty() || p == u"_")
        return MouthShape::Closed;

    // Only the first sound decides the shape, so "aɪ" gives Open and "eɪ" gives Wide.
    const QChar first = p.at(0);
    // "go", "no": a diphthong that ends rounded.
    if ((first == u'o' || first == u'ə') && p.size() > 1 && (p.endsWith(u'ʊ') || p.endsWith(u'u')))
        return MouthShape::Round;
    static const QString closed = QStringLiteral("mpbfvɱ");
    static const QString round = QStringLiteral("oɔuʊwɒɵʉyøœʃʒʍ");
    static const QString wide = QStringLiteral("iɪeɛæszθðjɨ");
    static const QString open = QStringLiteral("aɑʌəɜɐɚɝɘtdnlkgŋhɹrɾʔxɡɫ");
    if (closed.contains(first))
        return MouthShape::Closed;
    if (round.contains(first))
        return MouthShape::Round;
    if (wide.contains(first))
        return MouthShape::Wide;
    // t and d are in none of the earlier lists, so "tʃ" and "dʒ" reach these tests and come out
    // Round before the open list would take t and d.
    if (first == u't' && p.size() > 1 && p.at(1) == u'ʃ')
        return MouthShape::Round;
    if (first == u'd' && p.size() > 1 && p.at(1) == u'ʒ')
        return MouthShape::Round;
    if (open.contains(first))
        return MouthShape::Open;
    return MouthShape::Closed;
}

MouthShape mouthShapeForFlitePhone(const QString &phone)
{
    static const QHash<QString, MouthShape> shapes = [] {
        QHash<QString, MouthShape> h;
        for (const char *p : {"pau", "m", "em", "b", "p", "f", "v"})
            h.insert(QLatin1String(p), MouthShape::Closed);
        for (const char *p : {"ow", "oy", "uw", "uh", "ao", "w", "sh", "zh", "ch", "jh"})
            h.insert(QLatin1String(p), MouthShape::Round);
        for (const char *p : {"iy", "ih", "ey", "eh", "ae", "s", "z", "th", "dh", "y"})
            h.insert(QLatin1String(p), MouthShape::Wide);
        for (const char *p : {"aa", "ah", "ax", "axr", "er", "ay", "aw", "t",  "d",  "dx", "n",
                              "nx", "en", "l",  "el",  "k",  "g",  "ng", "hh", "hv", "r"})
            h.insert(QLatin1String(p), MouthShape::Open);
        return h;
    }();
    // Lowercased first, so "SH" finds "sh"; any name missing from the table gives Closed.
    return shapes.value(phone.toLower(), MouthShape::Closed);
}

} // namespace wl
