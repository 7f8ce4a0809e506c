#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// A child's progress record: one line of JSON per finished test, appended to progress.jsonl in
// the child's user folder. Each record is written and flushed with one write, so a crash can
// damage at most the last line; a reader skips lines it cannot understand and keeps the rest.
namespace wl::progress
{

struct Answer {
    QString word;
    QString sentence; // kept so that a missed word can be dictated again in a practice
    QString answer;   // as the answer box showed it when it was judged
    bool right = false;
    friend bool operator==(const Answer &, const Answer &) = default;
};

struct TestRecord {
    QDateTime when;        // UTC
    bool practice = false; // a practice of missed words rather than the week's test
    QList<Answer> answers;

    int asked() const { return int(answers.size()); }
    int correct() const;
    // Right answers as a percentage of the words asked; 0 for a record without answers.
    double scorePercent() const;
    friend bool operator==(const TestRecord &, const TestRecord &) = default;
};

// The most a reader takes from one file: the newest part of a larger one is read.
inline constexpr qint64 kMaxReadBytes = 32 * 1024 * 1024;
// A longer line is no record of ours and is skipped unread.
inline constexpr qsizetype kMaxLineBytes = 1024 * 1024;
// Texts are cut to these lengths when they are recorded, so that one record stays small.
inline constexpr qsizetype kMaxWordChars = 200;
inline constexpr qsizetype kMaxSentenceChars = 1000;
inline constexpr qsizetype kMaxAnswerChars = 500;
inline constexpr int kMaxAnswers = 99;

QString progressPath(const QString &userName);

// One record as its line, without the line end.
QByteArray toLine(const TestRecord &record);
// A record read back from a line; false when the line is not a whole, valid record.
bool fromLine(QByteArrayView line, TestRecord *record);

struct ReadResult {
    QList<TestRecord> records; // in file order, oldest first
    int skippedLines = 0;      // damaged, foreign or overlong lines
    bool onlyNewest = false;   // the file was larger than kMaxReadBytes; older records unread
    QString problem;           // why the file could not be read at all; empty otherwise
};

ReadResult parseRecords(QByteArrayView data);
// Reads a record file. A missing file is an empty record, not a problem.
ReadResult readRecords(const QString &path, qint64 maxBytes = kMaxReadBytes);

// Appends one record as a whole line and flushes it to the disk. A damaged last line left by
// an earlier crash is closed first, so the new record never joins it.
bool appendRecord(const QString &path, const TestRecord &record, QString *error = nullptr);

struct MissedWord {
    QString word;
    QString sentence;
    friend bool operator==(const MissedWord &, const MissedWord &) = default;
};

// The words still to practise, oldest miss first: every word missed in a test or practice,
// until it is answered right in a practice. A word missed again keeps its place and takes the
// newer sentence.
QList<MissedWord> missedWords(const QList<TestRecord> &records);

struct MissCount {
    QString word;
    int misses = 0;
    friend bool operator==(const MissCount &, const MissCount &) = default;
};

// The words missed most often over all records, most first, then alphabetically; at most
// `limit` of them.
QList<MissCount> mostMissed(const QList<TestRecord> &records, int limit);

// The records as a spreadsheet: one row per test, local date and time. Cells that a
// spreadsheet would take for a formula are prefixed with an apostrophe.
QByteArray toCsv(const QList<TestRecord> &records);

} // namespace wl::progress
