// A child's progress record (one JSON line per test), as the program reads it back.
// Promises: each record read has 1..99 answers with a word, texts within their lengths and a
// valid time; written out again and read back it is the same record; the lists derived from
// the records (missed words, most missed, the spreadsheet) keep their own limits.
#include "fuzzsupport.h"
#include "progress/progressrecord.h"

using namespace wl;
using namespace wl::progress;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const ReadResult r = parseRecords(bytes);
    QByteArray again;
    for (const TestRecord &rec : r.records) {
        fuzz::expect(rec.when.isValid(), "a record has a valid time");
        fuzz::expect(rec.asked() >= 1 && rec.asked() <= kMaxAnswers, "1..99 answers");
        for (const Answer &a : rec.answers)
            fuzz::expect(!a.word.isEmpty() && a.word.size() <= kMaxWordChars &&
                             a.sentence.size() <= kMaxSentenceChars &&
                             a.answer.size() <= kMaxAnswerChars,
                         "texts stay within their lengths");
        fuzz::expect(rec.correct() >= 0 && rec.correct() <= rec.asked() &&
                         rec.scorePercent() >= 0 && rec.scorePercent() <= 100,
                     "the score lies within 0..100");
        const QByteArray line = toLine(rec);
        fuzz::expect(!line.contains('\n') && !line.contains('\r'), "a record is one line");
        TestRecord back;
        fuzz::expect(fromLine(line, &back) && back == rec, "a record reads back as written");
        again += line + '\n';
    }
    fuzz::expect(parseRecords(again).records == r.records, "the records read back as written");
    const QList<MissCount> most = mostMissed(r.records, 5);
    fuzz::expect(most.size() <= 5, "most missed keeps its limit");
    for (const MissCount &m : most)
        fuzz::expect(m.misses >= 1, "a missed word was missed");
    missedWords(r.records);
    const QByteArray csv = toCsv(r.records);
    fuzz::expect(r.records.isEmpty() || !csv.isEmpty(), "the spreadsheet holds the records");
    return 0;
}
