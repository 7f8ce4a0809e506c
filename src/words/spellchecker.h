#pragma once

#include <QString>
#include <QStringList>

namespace wl
{

// A spelling service: which words it doubts and what it suggests instead.
class SpellChecker
{
public:
    virtual ~SpellChecker() = default;
    virtual bool isCorrect(const QString &word) = 0;
    virtual QStringList suggestions(const QString &word) = 0;
    // Accepts the word from now on and keeps it in the child's own word list.
    virtual void addWord(const QString &word) = 0;
};

} // namespace wl
