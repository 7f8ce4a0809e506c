/*
 * Runs a spelling pass over one text. The constructor builds the widgets and jumps to the first
 * doubtful word. Change, Ignore and Add each update the text or the word lists and then call
 * findNext from just past the current word. Each search rescans the whole text, which may have
 * been edited, so positions stay valid after a replacement changes the text's length. When no
 * doubtful word is left, the dialog accepts itself.
 */
#include "words/spellcheckdialog.h"

#include "words/spellchecker.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace wl
{

namespace
{
// Gives a widget an object name, so it can be found by name, and an accessible name for screen
// readers, then returns it so that creating and naming fit in one expression.
template <typename T> T *named(T *w, const char *name, const QString &accessible)
{
    w->setObjectName(QLatin1String(name));
    w->setAccessibleName(accessible);
    return w;
}

// The first doubtful word at or after `from`, or a span of length 0.
WordSpan nextDoubtful(const QString &text, qsizetype from, SpellChecker *checker,
                      const QSet<QString> &ignored)
{
    // Spans are worked out from scratch on every call. A span that starts before `from` is skipped
    // even if it runs past it.
    for (const WordSpan &s : wordSpans(text)) {
        if (s.start < from)
            continue;
        const QString word = text.mid(s.start, s.length);
        if (!ignored.contains(word) && !checker->isCorrect(word))
            return s;
    }
    return {};
}
} // namespace

SpellCheckDialog::SpellCheckDialog(const QString &text, SpellChecker *checker, QWidget *parent,
                                   const QString &note)
    : QDialog(parent), m_text(text), m_checker(checker)
{
    setObjectName(QStringLiteral("frmSpelling"));
    setWindowTitle(tr("Spelling"));
    setAccessibleName(tr("Spelling check"));
    QFont big = font();
    big.setPointSize(14);
    setFont(big);

    lblNote = named(new QLabel(note, this), "lblNote", tr("About the dictionary"));
    lblNote->setWordWrap(true);
    lblNote->setVisible(!note.isEmpty());
    lblWord = named(new QLabel(this), "lblWord", tr("Word not found"));
    txtSentence = named(new QTextBrowser(this), "txtSentence", tr("The word in its sentence"));
    txtSentence->setMaximumHeight(110);
    auto *changeLabel = new QLabel(tr("Change &to:"), this);
    txtChangeTo = named(new QLineEdit(this), "txtChangeTo", tr("Change to"));
    changeLabel->setBuddy(txtChangeTo);
    auto *suggestLabel = new QLabel(tr("&Suggestions:"), this);
    lstSuggestions = named(new QListWidget(this), "lstSuggestions", tr("Suggestions"));
    suggestLabel->setBuddy(lstSuggestions);
    cmdChange = named(new QPushButton(tr("&Change"), this), "cmdChange", tr("Change the word"));
    cmdIgnore =
        named(new QPushButton(tr("&Ignore"), this), "cmdIgnore", tr("Leave the word as it is"));
    cmdAdd = named(new QPushButton(tr("&Add to my words"), this), "cmdAdd",
                   tr("Add the word to my own word list"));
    cmdClose =
        named(new QPushButton(tr("Close"), this), "cmdClose", tr("Close the spelling check"));
    cmdChange->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblNote, 0, 0, 1, 2);
    grid->addWidget(lblWord, 1, 0, 1, 2);
    grid->addWidget(txtSentence, 2, 0, 1, 2);
    grid->addWidget(changeLabel, 3, 0);
    grid->addWidget(txtChangeTo, 4, 0);
    grid->addWidget(suggestLabel, 5, 0);
    grid->addWidget(lstSuggestions, 6, 0);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdChange, cmdIgnore, cmdAdd, cmdClose})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 4, 1, 3, 1);

    connect(lstSuggestions, &QListWidget::currentTextChanged, txtChangeTo, &QLineEdit::setText);
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, &SpellCheckDialog::change);
    connect(cmdChange, &QPushButton::clicked, this, &SpellCheckDialog::change);
    connect(cmdIgnore, &QPushButton::clicked, this, &SpellCheckDialog::ignore);
    connect(cmdAdd, &QPushButton::clicked, this, &SpellCheckDialog::addToWords);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 380);

    // This is called last, after the connections. If no word is doubtful, accept() runs inside the
    // constructor and finished() is already true when the constructor returns.
    findNext(0);
}

QString SpellCheckDialog::currentWord() const
{
    return finished() ? QString() : m_text.mid(m_span.start, m_span.length);
}

void SpellCheckDialog::findNext(qsizetype from)
{
    m_span = nextDoubtful(m_text, from, m_checker, m_ignored);
    // A zero length marks the end, and m_current then becomes -1, which is what finished() tests.
    m_current = m_span.length > 0 ? m_span.start : -1;
    if (finished()) {
        accept();
        return;
    }
    showCurrent();
}

void SpellCheckDialog::showCurrent()
{
    const QString word = currentWord();
    lblWord->setText(tr("Not in the dictionary: %1").arg(word));
    // The text before the word and the text after it are escaped on either side of the bold red
    // word, so markup characters in the child's text show as themselves.
    const QString html = m_text.left(m_span.start).toHtmlEscaped() +
                         QStringLiteral("<b><font color=\"#c00000\">") + word.toHtmlEscaped() +
                         QStringLiteral("</font></b>") +
                         m_text.mid(m_span.start + m_span.length).toHtmlEscaped();
    txtSentence->setHtml(html);
    lstSuggestions->clear();
    const QStringList suggestions = m_checker->suggestions(word);
    lstSuggestions->addItems(suggestions);
    // With no suggestions the box starts with the word itself, so pressing Change without editing
    // leaves the text as it was.
    txtChangeTo->setText(suggestions.isEmpty() ? word : suggestions.first());
    if (!suggestions.isEmpty())
        lstSuggestions->setCurrentRow(0);
    txtChangeTo->setFocus();
}

void SpellCheckDialog::change()
{
    if (finished())
        return;
    const QString replacement = txtChangeTo->text();
    m_text.replace(m_span.start, m_span.length, replacement);
    // The search resumes after the inserted replacement, so the replacement is not checked again.
    // For example, replacing "teh" at 4 with "the" resumes the search at 7.
    findNext(m_span.start + replacement.size());
}

void SpellCheckDialog::ignore()
{
    if (finished())
        return;
    // Ignoring lasts only for this dialog: later copies of the word are passed over too, but the
    // set is not kept afterwards.
    m_ignored.insert(currentWord());
    findNext(m_span.start + m_span.length);
}

void SpellCheckDialog::addToWords()
{
    if (finished())
        return;
    // The checker accepts the word from now on, so its later copies in this text stop being
    // doubtful.
    m_checker->addWord(currentWord());
    findNext(m_span.start + m_span.length);
}

QString SpellCheckText(const QString &text, SpellChecker *checker, QWidget *parent,
                       const QString &note)
{
    if (text.isEmpty())
        return QString();
    // Checking first avoids building the dialog and showing the wait cursor when there would be
    // nothing to ask.
    if (!checker || nextDoubtful(text, 0, checker, {}).length == 0)
        return text;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SpellCheckDialog dialog(text, checker, parent, note);
    QApplication::restoreOverrideCursor(); // the dialog itself waits for the child
    if (!dialog.finished())
        dialog.exec();
    const QString result = dialog.text();
    // An empty result, such as a text whose only word was changed to nothing, gives back the
    // original text.
    return result.isEmpty() ? text : result;
}

} // namespace wl
