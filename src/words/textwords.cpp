/*
 * Splits a text into word spans: runs of letters, marks or surrogate halves. A straight or curly
 * apostrophe counts as part of a word only when a word character follows it.
 */
#include "words/textwords.h"

namespace wl
{

namespace
{
bool isWordChar(const QString &t, qsizetype i)
{
    const QChar c = t.at(i);
    return c.isLetter() || c.isMark() || c.isSurrogate();
}

bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}
} // namespace

QList<WordSpan> wordSpans(const QString &text)
{
    QList<WordSpan> spans;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (!isWordChar(text, i)) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        // An apostrophe is taken together with the word character after it, so "don't" is one span
        // of 5, while "dogs'" ends before its apostrophe.
        while (i < n) {
            if (isWordChar(text, i))
                ++i;
            else if (isApostrophe(text.at(i)) && i + 1 < n && isWordChar(text, i + 1))
                i += 2;
            else
                break;
        }
        spans.append({start, i - start});
    }
    return spans;
}

} // namespace wl
