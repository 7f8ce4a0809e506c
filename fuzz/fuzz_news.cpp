// The news text as the character reads it. The input is the bulletin's text (UTF-8).
// Promises: no speech tag, backslash or control character is left; the result is trimmed and
// cleaning it again changes nothing; spoken, it asks for no pause, pitch, speed or voice change.
#include "characters/speechtags.h"
#include "fuzzsupport.h"
#include "update/updaterules.h"

using namespace wl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString plain = plainNewsText(text);
    fuzz::expect(!plain.contains(QLatin1Char('\\')), "no backslash is left");
    for (const QChar c : plain)
        fuzz::expect(c.category() != QChar::Other_Control, "no control character is left");
    fuzz::expect(plain == plain.trimmed(), "the text is trimmed");
    fuzz::expect(plainNewsText(plain) == plain, "cleaning twice changes nothing");
    const SpeechPlan plan = translateSpeechTags(plain);
    fuzz::expect(plan.pauseMs == 0 && !plan.sung && !plan.ssml.contains(QLatin1String("<")),
                 "the news asks for no pause and no voice change");
    return 0;
}
