#pragma once

#include "words/englishvariant.h"
#include "words/spellchecker.h"

#include <memory>

class Hunspell;

namespace wl
{

// The system's English dictionary through Hunspell, plus the child's own word list: a UTF-8
// text file in the user folder, one word per line.
class HunspellChecker : public SpellChecker
{
public:
    HunspellChecker(const QString &affPath, const QString &dicPath);
    ~HunspellChecker() override;

    // Nothing to check with when the dictionary files are missing.
    bool isAvailable() const { return m_hunspell != nullptr; }
    // The child's own word list; its words are accepted. Empty: none.
    void setOwnWordList(const QString &path);

    bool isCorrect(const QString &word) override;
    QStringList suggestions(const QString &word) override;
    void addWord(const QString &word) override;

    // The checker the new-week entry uses for the child's English, from /usr/share/hunspell,
    // each dictionary made once. A missing dictionary gives the nearest installed one and says
    // so in `note`; null when no English dictionary is installed. Tests can put another in
    // its place, or another dictionary folder.
    static SpellChecker *shared(const QString &ownWordList,
                                english::Variant wanted = english::Variant::US,
                                QString *note = nullptr);
    static void setSharedForTesting(SpellChecker *checker);           // null: the real one again
    static void setDictionaryFolderForTesting(const QString &folder); // empty: the system's

private:
    std::string encode(const QString &word) const;
    QString decode(const std::string &word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
    QString m_ownList;
    QStringList m_ownWords;
};

} // namespace wl
