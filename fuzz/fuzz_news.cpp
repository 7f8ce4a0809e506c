// The news text as the character reads it. The input is the bulletin's text (UTF-8).
// Promises: only the speech tags the speech translation bounds are left (pause, pitch, speed,
// voice, map), no other backslash and no control character; the text is trimmed and cleaning
// it again changes nothing; spoken, no pause tag asks for more than the clamp and nothing shown
// holds a backslash.
#include "characters/speechtags.h"
#include "fuzzsupport.h"
#include "update/updaterules.h"

#include <QRegularExpression>

using namespace wl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString plain = plainNewsText(text);
    static const QRegularExpression known(QStringLiteral("\\\\(pau|pit|spd|chr|map)=[^\\\\]*\\\\"),
                                          QRegularExpression::CaseInsensitiveOption);
    fuzz::expect(!QString(plain).remove(known).contains(QLatin1Char('\\')),
                 "no backslash is left outside a known tag");
    for (const QChar c : plain)
        fuzz::expect(c.category() != QChar::Other_Control, "no control character is left");
    fuzz::expect(plain == plain.trimmed(), "the text is trimmed");
    fuzz::expect(plainNewsText(plain) == plain, "cleaning twice changes nothing");
    const SpeechPlan plan = translateSpeechTags(plain);
    const qint64 pauses = plain.count(QLatin1String("pau="), Qt::CaseInsensitive);
    fuzz::expect(plan.pauseMs <= 10000 * pauses, "no pause tag asks for more than the clamp");
    fuzz::expect(!plan.shown.contains(QLatin1Char('\\')), "nothing shown holds a backslash");
    return 0;
}
