#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace wl::store
{

// A private-profile (INI) file held as its bytes, so that writing one key changes one line and
// keeps every other byte of the file (comments, odd encodings, line ends) as it was. Lines are
// found by scanning the bytes, never kept one object each: a file of millions of empty lines
// costs its own size in memory and no more.
//
// Reading follows the classic profile rules: a section starts at a line "[name]"; a key line is
// "name=value" with spaces around the name and the value ignored and one pair of matching
// quotes around the value removed; lines starting with ';' are comments; lines before the first
// section belong to no section and are never found. Section and key names match without regard
// to case and to blanks around them; when a section or a key appears twice, the first one counts.
// Lines may end in CR LF, LF or CR alone. A line that is not valid UTF-8 is read as Latin-1.
class IniFile
{
public:
    IniFile() = default;
    explicit IniFile(const QByteArray &bytes);

    // Reads the file; false (and an empty file) when it cannot be read.
    bool load(const QString &path);
    // Replaces the file atomically with the current content; false when it cannot be written.
    bool save(const QString &path) const;
    QByteArray toBytes() const;

    std::optional<QString> value(const QString &section, const QString &key) const;
    // Replaces the first matching key of the first matching section, adds the key at the end of
    // that section, or adds the section at the end of the file.
    void setValue(const QString &section, const QString &key, const QString &value);
    // Removes the first matching key of the first matching section; false when there is none.
    bool remove(const QString &section, const QString &key);

    QStringList sections() const; // each section once, in file order
    QList<QPair<QString, QString>> entries(const QString &section) const;

    // True when the name or value can be written without breaking the file's line structure.
    static bool canWrite(const QString &section, const QString &key, const QString &value);

    // The most bytes read from a file; a larger one reads as unreadable.
    static constexpr qint64 kMaxBytes = 256 * 1024 * 1024;

private:
    // One line: its text is [start, end), its line end [end, next).
    struct Span {
        qsizetype start = 0;
        qsizetype end = 0;
        qsizetype next = 0;
        QByteArrayView text(const QByteArray &bytes) const
        {
            return QByteArrayView(bytes).sliced(start, end - start);
        }
    };
    Span lineAt(qsizetype pos) const;
    // The line that ends just before `at`, a line start above 0.
    Span lineBefore(qsizetype at) const;
    enum class Kind { Other, Section, Entry };
    struct Parsed {
        Kind kind = Kind::Other;
        QString name;  // section or key name, trimmed
        QString value; // entry value, trimmed and unquoted
    };
    static Parsed parse(QByteArrayView text);
    // Byte range [first, last) of the lines of the first section called `section`; first is -1
    // when there is no such section.
    QPair<qsizetype, qsizetype> sectionRange(const QString &section) const;
    qsizetype findEntry(qsizetype first, qsizetype last, const QString &key) const;

    QByteArray m_bytes;
    QByteArray m_newline = "\n";
};

} // namespace wl::store
