// The import of a word list from school (text or CSV, UTF-8 or UTF-16).
// Promises: every pair has a word and a sentence, trimmed, within their lengths and without a
// line end (one pair stays one word bank entry each); line numbers run forwards; a rejected
// line says why and is shown cut to a readable length; no more lines than the cap are taken.
#include "fuzzsupport.h"
#include "words/wordlistimport.h"

using namespace wl;
using namespace wl::wordimport;

namespace
{

bool oneLine(const QString &s)
{
    return !s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ImportResult r = parseWordListImport(fuzz::bytesOf(data, size));
    fuzz::expect(r.pairs.size() + r.rejectedLines.size() <= kMaxImportLines,
                 "no more lines than the cap are taken");
    int last = 0;
    for (const ImportPair &p : r.pairs) {
        fuzz::expect(!p.word.isEmpty() && !p.sentence.isEmpty(), "a pair has both parts");
        fuzz::expect(p.word == p.word.trimmed() && p.sentence == p.sentence.trimmed(),
                     "both parts are trimmed");
        fuzz::expect(p.word.size() <= kMaxWordChars && p.sentence.size() <= kMaxSentenceChars,
                     "both parts stay within their lengths");
        fuzz::expect(oneLine(p.word) && oneLine(p.sentence), "no part holds a line end");
        fuzz::expect(p.line > last, "line numbers run forwards");
        last = p.line;
    }
    for (const RejectedLine &l : r.rejectedLines) {
        fuzz::expect(l.line >= 1 && !l.reason.isEmpty(), "a rejected line says why");
        fuzz::expect(l.text.size() <= 200, "a rejected line is shown cut");
    }
    return 0;
}
