#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The word bank: two text files in the child's user folder, words.dat and sens.dat, one entry
// per line, paired by entry. A line ends at CR LF, at a lone CR or at a lone LF (what a text
// editor here saves). Empty lines and lines of exactly one space are no entries; every other
// line is an entry, unchanged.
namespace wl::wordbank
{

// The child's user folder below the application folder's Users/. With no child signed in
// (the empty name) the words go straight into Users/, and are read back from there too.
QString userFolder(const QString &userName);
// Whether the name has a bank at all: the empty name or a name that stays inside Users/.
bool hasBank(const QString &userName);
QString wordsPath(const QString &userName);
QString sensPath(const QString &userName);

// The most entries kept from one file. The bank holds 99 pairs; a hand-edited file of
// millions of one-letter lines would otherwise take many times its own size in memory.
constexpr qsizetype kMaxEntries = 100000;
// The most bytes read from one file; the rest is ignored like entries past kMaxEntries.
constexpr qint64 kMaxReadBytes = 256 * 1024 * 1024;

// Splits text into entries by the line rules above, chunk by chunk, so that a large file is
// never held twice. Text is UTF-8. Input past kMaxEntries entries is ignored.
class EntryReader
{
public:
    void feed(const char *data, qsizetype size);
    void finish(); // the last line needs no line end
    bool full() const { return m_entries.size() >= kMaxEntries; }
    QStringList takeEntries();

private:
    void endLine();
    void addEntry(const char *line, qsizetype size);
    QByteArray m_line; // a line that runs over from one piece into the next
    bool m_afterCr = false;
    QStringList m_entries;
};

QStringList parseEntries(const QByteArray &text);

// Reads the entries of one file. A read that fails ends the reading; the entries read before
// it are kept. A missing or unreadable file, or one that is no regular file, gives no entries
// and says why in `why`.
QStringList readEntries(const QString &path, QString *why = nullptr);

// Creates the file empty when it does not exist. Returns whether it exists afterwards.
bool ensureFile(const QString &path);

// Appends one entry: the text and CR LF, unless the text is empty or exactly one space.
// Line ends inside the text become spaces, so one entry always stays one line.
// Returns false when the file could not be written.
bool appendEntry(const QString &path, const QString &text);

// Deletes words.dat, then sens.dat, of the child (nothing for a name without a bank).
void startEmptyBank(const QString &userName);

// Whether the child's folder is where it should be: not a link that leads out of the
// application folder. Files are never created or written through such a link.
bool userFolderIsSafe(const QString &userName);

struct Bank {
    QStringList words;
    QStringList sentences;
    // "file: reason" for each file that exists but could not be read.
    QStringList unreadable;
};

// Loads the child's bank; missing files are created empty (when the user folder exists).
// A name without a bank gives an empty bank.
Bank load(const QString &userName);

} // namespace wl::wordbank
