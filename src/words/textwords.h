#pragma once

#include <QList>
#include <QString>

namespace wl
{

// Where a word stands in a text: runs of letters, with apostrophes inside a word ("don't").
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const WordSpan &, const WordSpan &) = default;
};

QList<WordSpan> wordSpans(const QString &text);

} // namespace wl
