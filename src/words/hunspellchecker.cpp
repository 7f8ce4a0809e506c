/*
 * Wraps one Hunspell dictionary per English variant and lays the child's own words on top of it.
 * shared() picks the installed dictionary nearest the wanted variant, builds its checker once and
 * keeps it in a static map, then points it at the current child's word list. setOwnWordList()
 * takes the previous child's words back out of Hunspell before it loads the new ones. A checker
 * whose files are missing accepts every word and suggests nothing.
 */
#include "words/hunspellchecker.h"

#include "common/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <hunspell/hunspell.hxx>
#include <map>

namespace wl
{

namespace
{
SpellChecker *g_testChecker = nullptr;
QString g_testFolder;

QString dictionaryFile(english::Variant v, const char *suffix)
{
    // Example: UK with ".aff" gives "/usr/share/hunspell/en_GB.aff" when no test folder is set.
    const QString folder =
        g_testFolder.isEmpty() ? QStringLiteral("/usr/share/hunspell") : g_testFolder;
    return QDir(folder).filePath(english::code(v) + QLatin1String(suffix));
}
constexpr int kMaxSuggestions = 8;
constexpr qint64 kMaxOwnListBytes = 16 * 1024 * 1024;
} // namespace

HunspellChecker::HunspellChecker(const QString &affPath, const QString &dicPath)
{
    // m_hunspell then stays null, so isAvailable() is false.
    if (!QFileInfo(affPath).isFile() || !QFileInfo(dicPath).isFile())
        return;
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(),
                                            QFile::encodeName(dicPath).constData());
    // For a dictionary that is not UTF-8, encode() and decode() convert words through Latin-1.
    m_utf8 = QString::fromStdString(m_hunspell->get_dict_encoding())
                 .compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

HunspellChecker::~HunspellChecker() = default;

std::string HunspellChecker::encode(const QString &word) const
{
    return m_utf8 ? word.toStdString() : word.toLatin1().toStdString();
}

QString HunspellChecker::decode(const std::string &word) const
{
    return m_utf8 ? QString::fromStdString(word) : QString::fromLatin1(word);
}

void HunspellChecker::setOwnWordList(const QString &path)
{
    if (path == m_ownList)
        return;
    // Words of the previous child stay known to this session of Hunspell only until they are
    // removed again here.
    if (m_hunspell) {
        for (const QString &w : std::as_const(m_ownWords))
            m_hunspell->remove(encode(w));
    }
    m_ownList = path;
    m_ownWords.clear();
    QByteArray bytes;
    // An empty path, or a read that fails, leaves the child with no own words.
    if (path.isEmpty() || !safefile::readRegular(path, kMaxOwnListBytes, &bytes))
        return;
    const QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray line : lines) {
        // Trimming also drops a trailing "\r", so a list saved with Windows line ends still
        // matches.
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const QString word = QString::fromUtf8(line);
        m_ownWords.append(word);
        if (m_hunspell)
            m_hunspell->add(encode(word));
    }
}

bool HunspellChecker::isCorrect(const QString &word)
{
    // The own list is checked first, as an exact match with case.
    if (!m_hunspell || m_ownWords.contains(word))
        return true;
    return m_hunspell->spell(encode(word));
}

QStringList HunspellChecker::suggestions(const QString &word)
{
    QStringList out;
    if (!m_hunspell)
        return out;
    for (const std::string &s : m_hunspell->suggest(encode(word))) {
        out.append(decode(s));
        // Only the first kMaxSuggestions are kept, in Hunspell's order.
        if (out.size() == kMaxSuggestions)
            break;
    }
    return out;
}

void HunspellChecker::addWord(const QString &word)
{
    if (word.isEmpty() || m_ownWords.contains(word))
        return;
    m_ownWords.append(word);
    if (m_hunspell)
        m_hunspell->add(encode(word));
    if (m_ownList.isEmpty())
        return;
    QFile file(m_ownList);
    // If the file cannot be opened, the word is still known until the own list changes.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(word.toUtf8() + '\n');
}

SpellChecker *HunspellChecker::shared(const QString &ownWordList, english::Variant wanted,
                                      QString *note)
{
    if (g_testChecker)
        return g_testChecker;
    const auto installed = [](english::Variant v) {
        return QFileInfo(dictionaryFile(v, ".aff")).isFile() &&
               QFileInfo(dictionaryFile(v, ".dic")).isFile();
    };
    const std::optional<english::Variant> used = english::pickDictionary(wanted, installed);
    if (!used)
        return nullptr;
    // note is written only when another dictionary stands in; otherwise it keeps what the caller
    // put there.
    if (note && *used != wanted)
        *note = QCoreApplication::translate("wl::HunspellChecker",
                                            "The %1 dictionary is not installed: checking "
                                            "with %2.")
                    .arg(english::displayName(wanted), english::displayName(*used));
    static std::map<QString, std::unique_ptr<HunspellChecker>> checkers;
    const QString aff = dictionaryFile(*used, ".aff");
    // The map is keyed by the .aff path. Every child who uses the same dictionary shares one
    // checker, and only the own list is swapped.
    std::unique_ptr<HunspellChecker> &checker = checkers[aff];
    if (!checker)
        checker = std::make_unique<HunspellChecker>(aff, dictionaryFile(*used, ".dic"));
    if (!checker->isAvailable())
        return nullptr;
    checker->setOwnWordList(ownWordList);
    return checker.get();
}

void HunspellChecker::setSharedForTesting(SpellChecker *checker)
{
    g_testChecker = checker;
}

void HunspellChecker::setDictionaryFolderForTesting(const QString &folder)
{
    g_testFolder = folder;
}

} // namespace wl
