#pragma once

#include "words/textwords.h"

#include <QDialog>
#include <QSet>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace wl
{

class SpellChecker;

// The spelling check of an entered word or sentence, in the manner of a word processor: each
// doubtful word is shown in its sentence with suggestions; Change puts the chosen spelling in,
// Ignore passes over the word, Add accepts it from now on (the child's own word list). Closing
// keeps the text as it stands.
class SpellCheckDialog : public QDialog
{
    Q_OBJECT
public:
    // `note`, when there is one, is shown above the word (a dictionary standing in for another).
    SpellCheckDialog(const QString &text, SpellChecker *checker, QWidget *parent = nullptr,
                     const QString &note = QString());

    QString text() const { return m_text; }
    bool finished() const { return m_current < 0; }
    QString currentWord() const;

    void change();
    void ignore();
    void addToWords();

    QLabel *lblNote = nullptr;
    QLabel *lblWord = nullptr;
    QTextBrowser *txtSentence = nullptr;
    QLineEdit *txtChangeTo = nullptr;
    QListWidget *lstSuggestions = nullptr;
    QPushButton *cmdChange = nullptr;
    QPushButton *cmdIgnore = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    // Moves to the next doubtful word from `from`; closes the dialog when there is none.
    void findNext(qsizetype from);
    void showCurrent();

    QString m_text;
    SpellChecker *m_checker;
    QSet<QString> m_ignored;
    WordSpan m_span;
    qsizetype m_current = -1;
};

// The spelling check of one text: an empty text comes back empty; without a checker, or when
// every word is known, the text comes back unchanged without a dialog; otherwise the dialog
// runs and its text comes back (the original text if the result would be empty).
QString SpellCheckText(const QString &text, SpellChecker *checker, QWidget *parent,
                       const QString &note = QString());

} // namespace wl
