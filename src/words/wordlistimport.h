#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Word lists from school: a text or CSV file with one pair a line, the word, then a comma or a
// tab, then its sentence. Lines that give no such pair are handed back with the reason, so the
// user sees what was left out.
namespace wl::wordimport
{

struct ImportPair {
    QString word;
    QString sentence;
    int line = 0; // 1-based line of the file
    friend bool operator==(const ImportPair &, const ImportPair &) = default;
};

struct RejectedLine {
    int line = 0;
    QString text; // the line as read (cut to a readable length)
    QString reason;
    friend bool operator==(const RejectedLine &, const RejectedLine &) = default;
};

struct ImportResult {
    QList<ImportPair> pairs;
    QList<RejectedLine> rejectedLines;
    QString problem; // about the whole file (too large, not text); empty when none
};

// A week's list is a few kilobytes; more than this is no word list.
inline constexpr qsizetype kMaxImportBytes = 1024 * 1024;
inline constexpr int kMaxImportLines = 2000;
inline constexpr qsizetype kMaxWordChars = 100;
inline constexpr qsizetype kMaxSentenceChars = 1000;

// Reads the pairs of a list. Text is UTF-8 (a byte-order mark is skipped) or UTF-16 with its
// byte-order mark, as spreadsheets save "Unicode text". Lines end at LF, CR LF or CR. Empty
// lines are passed over. A field may be in double quotes, with "" for a quote inside. The word
// and the sentence are trimmed; a line without both is rejected.
ImportResult parseWordListImport(const QByteArray &data);

// Reads a file and parses it; a file that cannot be read or is too large gives a problem.
ImportResult readWordListFile(const QString &path);

} // namespace wl::wordimport
