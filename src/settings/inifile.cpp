#include "settings/inifile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace wl::store
{

namespace
{

QString decodeLine(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b).toString();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QByteArray &bytes)
{
    // A UTF-8 byte order mark stays in the first line's bytes; parse() skips it.
    qsizetype start = 0;
    bool newlineSeen = false;
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        const qsizetype endLen = (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
        Line line{bytes.mid(start, i - start), bytes.mid(i, endLen)};
        if (!newlineSeen) {
            m_newline = line.end;
            newlineSeen = true;
        }
        m_lines.append(line);
        i += endLen;
        start = i;
    }
    if (start < n)
        m_lines.append(Line{bytes.mid(start), QByteArray()});
}

bool IniFile::load(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *this = IniFile();
        return false;
    }
    *this = IniFile(f.readAll());
    return true;
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    for (const Line &line : m_lines)
        out += line.text + line.end;
    return out;
}

bool IniFile::save(const QString &path) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = toBytes();
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

IniFile::Parsed IniFile::parse(const QByteArray &raw)
{
    QByteArray bytes = raw;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = decodeLine(bytes);
    qsizetype b = 0;
    while (b < text.size() && isBlank(text[b]))
        ++b;
    Parsed p;
    if (b == text.size() || text[b] == QLatin1Char(';'))
        return p;
    if (text[b] == QLatin1Char('[')) {
        qsizetype close = text.indexOf(QLatin1Char(']'), b + 1);
        if (close < 0)
            close = text.size();
        p.kind = Kind::Section;
        p.name = trimBlanks(QStringView(text).mid(b + 1, close - b - 1));
        return p;
    }
    const qsizetype eq = text.indexOf(QLatin1Char('='), b);
    if (eq < 0)
        return p;
    p.kind = Kind::Entry;
    p.name = trimBlanks(QStringView(text).mid(b, eq - b));
    p.value = trimBlanks(QStringView(text).mid(eq + 1));
    if (p.value.size() >= 2) {
        const QChar q = p.value.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && p.value.back() == q)
            p.value = p.value.mid(1, p.value.size() - 2);
    }
    return p;
}

QPair<qsizetype, qsizetype> IniFile::sectionRange(const QString &section) const
{
    // Names are read without the blanks around them, so they are looked up that way too.
    const QString wanted = trimBlanks(section);
    qsizetype first = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QByteArray &t = m_lines[i].text;
        // Only lines holding a '[' can start a section; skip the rest without decoding them.
        if (!t.contains('['))
            continue;
        const Parsed p = parse(t);
        if (p.kind != Kind::Section)
            continue;
        if (first >= 0)
            return {first, i};
        if (sameName(p.name, wanted))
            first = i + 1;
    }
    return {first, m_lines.size()};
}

qsizetype IniFile::findEntry(qsizetype first, qsizetype last, const QString &key) const
{
    const QString wanted = trimBlanks(key);
    for (qsizetype i = first; i < last; ++i) {
        if (!m_lines[i].text.contains('='))
            continue;
        const Parsed p = parse(m_lines[i].text);
        if (p.kind == Kind::Entry && sameName(p.name, wanted))
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const auto [first, last] = sectionRange(section);
    if (first < 0)
        return std::nullopt;
    const qsizetype i = findEntry(first, last, key);
    if (i < 0)
        return std::nullopt;
    return parse(m_lines[i].text).value;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const auto [first, last] = sectionRange(section);
    if (first >= 0) {
        const qsizetype i = findEntry(first, last, key);
        if (i >= 0) {
            // Keep the key's spelling as the file has it.
            m_lines[i].text = (parse(m_lines[i].text).name + QLatin1Char('=') + value).toUtf8();
            return;
        }
        // After the section's last non-blank line, so blank lines before the next section stay.
        qsizetype at = last;
        while (at > first && parse(m_lines[at - 1].text).kind == Kind::Other &&
               decodeLine(m_lines[at - 1].text).trimmed().isEmpty())
            --at;
        if (at > 0 && m_lines[at - 1].end.isEmpty())
            m_lines[at - 1].end = m_newline;
        m_lines.insert(at, Line{(trimBlanks(key) + QLatin1Char('=') + value).toUtf8(), m_newline});
        return;
    }
    if (!m_lines.isEmpty()) {
        if (m_lines.last().end.isEmpty())
            m_lines.last().end = m_newline;
        if (!decodeLine(m_lines.last().text).trimmed().isEmpty())
            m_lines.append(Line{QByteArray(), m_newline});
    }
    m_lines.append(
        Line{(QLatin1Char('[') + trimBlanks(section) + QLatin1Char(']')).toUtf8(), m_newline});
    m_lines.append(Line{(trimBlanks(key) + QLatin1Char('=') + value).toUtf8(), m_newline});
}

bool IniFile::remove(const QString &section, const QString &key)
{
    const auto [first, last] = sectionRange(section);
    if (first < 0)
        return false;
    const qsizetype i = findEntry(first, last, key);
    if (i < 0)
        return false;
    m_lines.removeAt(i);
    return true;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Line &line : m_lines) {
        if (!line.text.contains('['))
            continue;
        const Parsed p = parse(line.text);
        if (p.kind == Kind::Section && !out.contains(p.name, Qt::CaseInsensitive))
            out.append(p.name);
    }
    return out;
}

QList<QPair<QString, QString>> IniFile::entries(const QString &section) const
{
    QList<QPair<QString, QString>> out;
    const auto [first, last] = sectionRange(section);
    for (qsizetype i = first; first >= 0 && i < last; ++i) {
        const Parsed p = parse(m_lines[i].text);
        if (p.kind == Kind::Entry && std::none_of(out.cbegin(), out.cend(), [&](const auto &e) {
                return sameName(e.first, p.name);
            }))
            out.append({p.name, p.value});
    }
    return out;
}

bool IniFile::canWrite(const QString &section, const QString &key, const QString &value)
{
    const auto hasLineEnd = [](const QString &s) {
        return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
    };
    if (hasLineEnd(section) || hasLineEnd(key) || hasLineEnd(value))
        return false;
    if (section.contains(QLatin1Char(']')) || key.contains(QLatin1Char('=')))
        return false;
    // A key that would read as a comment or a section header, or lose a leading byte order
    // mark on reading, could never be found again.
    const QString k = trimBlanks(key);
    return !k.isEmpty() && !k.startsWith(QLatin1Char(';')) && !k.startsWith(QLatin1Char('[')) &&
           !k.startsWith(QChar(0xFEFF));
}

} // namespace wl::store
