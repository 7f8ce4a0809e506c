/*
 * Reads, writes and summarises a child's progress file, which holds one JSON object per line.
 * toLine and fromLine turn one TestRecord into one compact line and back, cutting texts to the
 * length caps both ways. parseRecords splits a buffer into lines and counts the ones fromLine
 * rejects; readRecords hands it the whole file, or only its newest tail when the file is too
 * large. appendRecord adds one line and syncs it to the disk. missedWords, mostMissed and toCsv
 * work only on records already read, to give the practice list, the miss ranking and the
 * spreadsheet export.
 */
#include "progress/progressrecord.h"

#include "words/wordbank.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <unistd.h>

namespace wl::progress
{

namespace
{

const QString kWhen = QStringLiteral("when");
const QString kKind = QStringLiteral("kind");
const QString kAnswers = QStringLiteral("answers");
const QString kWord = QStringLiteral("word");
const QString kSentence = QStringLiteral("sentence");
const QString kAnswer = QStringLiteral("answer");
const QString kRight = QStringLiteral("right");
const QString kPractice = QStringLiteral("practice");
const QString kTest = QStringLiteral("test");

// Counts QString units, so max is a number of UTF-16 code units rather than visible letters.
QString cut(const QString &text, qsizetype max)
{
    return text.size() > max ? text.left(max) : text;
}

// The apostrophe goes on before quoting, so "=1,2" first becomes "'=1,2" and then, because it
// holds a comma, "\"'=1,2\"".
QString csvCell(QString text)
{
    // A spreadsheet runs a cell that starts like a formula; a child's answer must stay text.
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.at(0)))
        text.prepend(QLatin1Char('\''));
    // A cell holding a comma, quote or line end is wrapped in quotes with each inner quote
    // doubled, so a"b becomes "a""b".
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

} // namespace

// asked() is answers.size(), so this count never exceeds it.
int TestRecord::correct() const
{
    return int(
        std::count_if(answers.cbegin(), answers.cend(), [](const Answer &a) { return a.right; }));
}

double TestRecord::scorePercent() const
{
    // With 7 right of 9 this gives 77.77…, which toCsv rounds to 78.
    return answers.isEmpty() ? 0.0 : 100.0 * correct() / double(answers.size());
}

QString progressPath(const QString &userName)
{
    return wordbank::userFolder(userName) + QStringLiteral("/progress.jsonl");
}

QByteArray toLine(const TestRecord &record)
{
    QJsonArray answers;
    // Only the first kMaxAnswers answers are written, because fromLine rejects a longer array and
    // would drop the whole record.
    for (const Answer &a : record.answers.mid(0, kMaxAnswers))
        answers.append(QJsonObject{{kWord, cut(a.word, kMaxWordChars)},
                                   {kSentence, cut(a.sentence, kMaxSentenceChars)},
                                   {kAnswer, cut(a.answer, kMaxAnswerChars)},
                                   {kRight, a.right}});
    // The time is always stored in UTC with milliseconds, whatever zone record.when carries.
    const QJsonObject o{{kWhen, record.when.toUTC().toString(Qt::ISODateWithMs)},
                        {kKind, record.practice ? kPractice : kTest},
                        {kAnswers, answers}};
    // Compact JSON escapes line ends inside strings, so a record is always one line.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

bool fromLine(QByteArrayView line, TestRecord *record)
{
    // These cheap checks come before the JSON parser, so an empty line, an overlong one or one not
    // starting with '{' costs no parsing.
    if (line.isEmpty() || line.size() > kMaxLineBytes || line.front() != '{')
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    TestRecord r;
    // A missing or non-string "when" becomes an empty string and then an invalid date, which
    // rejects the line.
    r.when = QDateTime::fromString(o.value(kWhen).toString(), Qt::ISODateWithMs);
    const QString kind = o.value(kKind).toString();
    if (!r.when.isValid() || (kind != kTest && kind != kPractice))
        return false;
    r.when = r.when.toUTC();
    r.practice = kind == kPractice;
    const QJsonValue answersValue = o.value(kAnswers);
    if (!answersValue.isArray())
        return false;
    const QJsonArray answers = answersValue.toArray();
    // A record with no answers, or with more than toLine would write, is rejected as a whole.
    if (answers.isEmpty() || answers.size() > kMaxAnswers)
        return false;
    for (const QJsonValue &v : answers) {
        // Only a non-empty string word and a bool right are required. A non-object element becomes
        // an empty object and fails that check, and one bad answer rejects the whole line.
        // sentence and answer read as empty when they are missing or not strings.
        const QJsonObject a = v.toObject();
        const QJsonValue word = a.value(kWord);
        const QJsonValue right = a.value(kRight);
        if (!word.isString() || word.toString().isEmpty() || !right.isBool())
            return false;
        // Texts are cut again on reading, so a foreign or hand-edited line cannot hold longer
        // texts than toLine writes.
        r.answers.append({cut(word.toString(), kMaxWordChars),
                          cut(a.value(kSentence).toString(), kMaxSentenceChars),
                          cut(a.value(kAnswer).toString(), kMaxAnswerChars), right.toBool()});
    }
    *record = std::move(r);
    return true;
}

// A trailing '\r' is dropped, so CRLF files read the same as LF ones. Whitespace-only lines count
// as neither records nor skipped lines. A last line without '\n' is still parsed, so a torn tail
// is counted as skipped.
ReadResult parseRecords(QByteArrayView data)
{
    ReadResult result;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArrayView line = data.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty()) {
            TestRecord r;
            if (fromLine(line, &r))
                result.records.append(std::move(r));
            else
                ++result.skippedLines;
        }
        // For data "x\n", start becomes 2, which equals the size, so no extra empty line is seen
        // after the final newline.
        start = end + 1;
    }
    return result;
}

ReadResult readRecords(const QString &path, qint64 maxBytes)
{
    QFile f(path);
    // A missing file is an empty result with no problem; only a path that exists but is not a
    // regular file, or cannot be opened, sets problem.
    if (!f.exists())
        return {};
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        ReadResult r;
        r.problem = QStringLiteral("The progress file %1 cannot be read.").arg(path);
        return r;
    }
    const qint64 size = f.size();
    bool onlyNewest = false;
    // Only the last maxBytes bytes are read: for a 40 MiB file and the 32 MiB default, reading
    // starts 8 MiB in.
    if (size > maxBytes) {
        onlyNewest = true;
        f.seek(size - maxBytes);
    }
    QByteArray data = f.read(std::min(size, maxBytes));
    if (onlyNewest) {
        // The read began inside a line: start at the next whole one.
        const qsizetype nl = data.indexOf('\n');
        // When the tail holds no newline at all, it is one partial line and everything is dropped.
        data.remove(0, nl < 0 ? data.size() : nl + 1);
    }
    ReadResult r = parseRecords(data);
    r.onlyNewest = onlyNewest;
    return r;
}

bool appendRecord(const QString &path, const TestRecord &record, QString *error)
{
    QFile f(path);
    // ReadWrite is needed to read back the last byte, and with it a missing file is created.
    // Unbuffered sends the write straight to the descriptor that fsync then flushes.
    if (!f.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    QByteArray line;
    const qint64 size = f.size();
    if (size > 0) {
        char last = '\n';
        // If the seek or read fails, last stays '\n' and no separator is added.
        if (f.seek(size - 1) && f.read(&last, 1) == 1 && last != '\n')
            line += '\n'; // the damaged line left by a crash stays apart from this record
    }
    line += toLine(record);
    line += '\n';
    // One write of the whole line, then to the disk: a crash loses at most this line.
    const bool written = f.write(line) == line.size();
    // Success needs both a complete write and a successful fsync. On success error is left
    // untouched.
    const bool synced = written && ::fsync(f.handle()) == 0;
    if (!synced && error)
        *error = written ? QStringLiteral("The record could not be flushed to the disk.")
                         : f.errorString();
    return synced;
}

// list keeps the words in the order of their first miss, and at maps each word to its index in
// list. Matching is exact and case-sensitive. A right answer in a test removes nothing. For
// example, a test missing "cat" and "dog" followed by a practice with "cat" right leaves just
// "dog".
QList<MissedWord> missedWords(const QList<TestRecord> &records)
{
    QList<MissedWord> list;
    QHash<QString, qsizetype> at; // word -> index in list
    // Removing entries shifts the indices after them, so the whole map is rebuilt rather than
    // patched.
    const auto reindex = [&] {
        at.clear();
        for (qsizetype i = 0; i < list.size(); ++i)
            at.insert(list.at(i).word, i);
    };
    for (const TestRecord &r : records) {
        bool removed = false;
        for (const Answer &a : r.answers) {
            const auto it = at.constFind(a.word);
            if (!a.right) {
                if (it == at.cend()) {
                    at.insert(a.word, list.size());
                    list.append({a.word, a.sentence});
                } else if (!a.sentence.isEmpty()) {
                    list[*it].sentence = a.sentence;
                }
            } else if (r.practice && it != at.cend()) {
                // Clearing the word instead of removing the entry keeps every index in at valid
                // for the rest of this record's answers.
                list[*it].word.clear(); // taken out below, after this record
                at.erase(it);
                removed = true;
            }
        }
        if (removed) {
            list.removeIf([](const MissedWord &m) { return m.word.isEmpty(); });
            reindex();
        }
    }
    return list;
}

// Misses from tests and practices count alike, per exact word. Ties are ordered by QString's
// case-sensitive comparison. A negative limit keeps every word, and a limit of 0 keeps none.
QList<MissCount> mostMissed(const QList<TestRecord> &records, int limit)
{
    QHash<QString, int> counts;
    for (const TestRecord &r : records)
        for (const Answer &a : r.answers)
            if (!a.right)
                ++counts[a.word];
    QList<MissCount> out;
    out.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out.append({it.key(), it.value()});
    std::sort(out.begin(), out.end(), [](const MissCount &a, const MissCount &b) {
        return a.misses != b.misses ? a.misses > b.misses : a.word < b.word;
    });
    if (limit >= 0 && out.size() > limit)
        out.resize(limit);
    return out;
}

QByteArray toCsv(const QList<TestRecord> &records)
{
    // Rows follow the input order, with CRLF line ends; each record's time is shown in local time,
    // and its missed words are joined by "; " into one cell.
    QString out = QStringLiteral("Date,Time,Kind,Words asked,Right,Score %,Missed words\r\n");
    for (const TestRecord &r : records) {
        const QDateTime local = r.when.toLocalTime();
        QStringList missed;
        for (const Answer &a : r.answers)
            if (!a.right)
                missed << a.word;
        const QStringList cells{local.date().toString(Qt::ISODate),
                                local.time().toString(QStringLiteral("HH:mm")),
                                r.practice ? QStringLiteral("practice") : QStringLiteral("test"),
                                QString::number(r.asked()),
                                QString::number(r.correct()),
                                QString::number(qRound(r.scorePercent())),
                                missed.join(QStringLiteral("; "))};
        QStringList quoted;
        for (const QString &c : cells)
            quoted << csvCell(c);
        out += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

} // namespace wl::progress
