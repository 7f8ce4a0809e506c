#pragma once

#include <QString>
#include <QStringList>

namespace wl::wordbank
{

// Saves a new week into a child's folder. Each pair is written together with the pairs before
// it into new files that replace words.dat and sens.dat whole, so the files never hold a word
// without its sentence or two weeks at once, and last week's words stay until the first pair
// of the new week is safely stored.
class WeekWriter
{
public:
    // Starts an empty week for the folder; nothing is written yet.
    void begin(const QString &folder);
    // Makes the folder and checks that files can be written in it.
    bool prepare();
    // Stores one more pair. On failure the files keep what they held before and error() says
    // which file and why.
    bool add(const QString &word, const QString &sentence);
    qsizetype size() const { return m_words.size(); }
    QString error() const { return m_error; }

private:
    bool fail(const QString &path, const QString &why);
    QString m_folder;
    QStringList m_words;
    QStringList m_sentences;
    QString m_error;
};

} // namespace wl::wordbank
