#pragma once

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

    // The checker the new-week entry uses: en_US from /usr/share/hunspell, made once. Null when
    // the dictionary is not installed. Tests can put another in its place.
    static SpellChecker *shared(const QString &ownWordList);
    static void setSharedForTesting(SpellChecker *checker); // null: the real one again

private:
    std::string encode(const QString &word) const;
    QString decode(const std::string &word) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
    QString m_ownList;
    QStringList m_ownWords;
};

} // namespace wl
