#include "words/newweek.h"

#include "app/frmmain.h"
#include "characters/rolecharacters.h"
#include "characters/sayingscommands.h"
#include "common/randomsource.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "spelltest/testrun.h"
#include "users/usernames.h"
#include "words/hunspellchecker.h"
#include "words/spellcheckdialog.h"
#include "words/wordbank.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wl
{

namespace
{

const char kSentenceReminder[] =
    "Enter a sentense below, and make sure you use your spelling word in the sentense.";

// Only spaces (or nothing) counts as an empty box, so that a word is never stored without
// its sentence or the other way round.
bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

QString capitalFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first);
}

QString spellCheck(frmMain *w, const QString &text)
{
    const QString user = ProgramState::instance().currentUser;
    const QString ownList = isSafeUserName(user)
                                ? wordbank::userFolder(user) + QStringLiteral("/ownwords.txt")
                                : QString();
    return SpellCheckText(text, HunspellChecker::shared(ownList), w);
}

} // namespace

NewWeek::NewWeek(frmMain *w) : QObject(w), w(w), m_rng(&programRandom())
{
    connect(w->CMDNEW, &QPushButton::clicked, this, &NewWeek::CMDNEW_Click);
    connect(w->CMDNEXT, &QPushButton::clicked, this, &NewWeek::CMDNEXT_Click);
    connect(w->CMDDONE, &QPushButton::clicked, this, &NewWeek::CMDDONE_Click);
    connect(w->WORDTEXT, &QLineEdit::returnPressed, this, [this] { this->w->SENTEXT->setFocus(); });
    connect(w->SENTEXT, &QLineEdit::returnPressed, this, [this] {
        if (this->w->CMDNEXT->isVisible())
            CMDNEXT_Click();
    });
    connect(w->mnuwords, &QAction::triggered, this, &NewWeek::mnuwords_Click);
    connect(w->mnueditsen, &QAction::triggered, this, &NewWeek::mnueditsen_Click);
    m_wordBox = w->WORDTEXT;
    m_sentenceBox = w->SENTEXT;
    m_wordBox->installEventFilter(this);
    m_sentenceBox->installEventFilter(this);
}

void NewWeek::setRandomSource(RandomSource *rng)
{
    m_rng = rng ? rng : &programRandom();
}

bool NewWeek::eventFilter(QObject *watched, QEvent *event)
{
    // Compared with pointers kept here: while the window is being destroyed its boxes still
    // get events, and the window may no longer be reached through w.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_wordBox)
            WORDTEXT_Click();
        else if (watched == m_sentenceBox)
            SENTEXT_Click();
    }
    return QObject::eventFilter(watched, event);
}

void NewWeek::WORDTEXT_Click()
{
    w->WORDTEXT->clear();
}

void NewWeek::SENTEXT_Click()
{
    w->CMDNEXT->setEnabled(true);
    w->SENTEXT->clear();
}

QString NewWeek::boxText(const QLineEdit *box)
{
    QString text = box->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void NewWeek::CMDNEW_Click()
{
    ProgramState &state = ProgramState::instance();
    if (w->roles)
        w->roles->UnloadChars();
    processPendingEvents();
    if (w->roles)
        w->roles->LoadIntroChar();
    w->Screensize();
    m_entry = 1;
    state.interrupt = 0;
    processPendingEvents();
    state.helpTopic = 5;

    wordbank::startEmptyBank(state.currentUser);
    if (isSafeUserName(state.currentUser)) // the words typed now must have a place to go
        QDir().mkpath(wordbank::userFolder(state.currentUser));

    w->Label1->show();
    w->Label2->show();
    w->Label1->setText(QStringLiteral("ENTER YOUR FIRST SPELLING WORD."));
    w->Label2->setText(QStringLiteral("ENTER A SENTENSE BELOW, AND MAKE SURE YOU USE YOUR "
                                      "SPELLING WORD IN THE SENTENSE."));
    w->CMDOLD->setEnabled(false);
    w->CMDOLD->hide();
    w->CMDNEW->hide();
    for (QLineEdit *box : {w->WORDTEXT, w->SENTEXT}) {
        box->setEnabled(true);
        box->show();
    }
    w->WORDTEXT->setFocus();

    if (w->roles) {
        CharacterRef &ch = w->roles->introChar;
        ch.MoveTo(w->centreX - 65, w->centreY - 65);
        ch.Show();
        ch.Play(QStringLiteral("Wave"));
        ch.Speak(QStringLiteral("Hey there ") + state.currentUser + QStringLiteral(", I'm ") +
                 state.roles.intro);
        ch.Speak(QStringLiteral(
            "I'll be here to help you enter your spelling words in to the computer bank."));
        w->roles->lastRequest =
            ch.Speak(QStringLiteral("Enter your first spelling word \\pau=100\\ in the space "
                                    "below Me, then enter a sentence with your spelling word in "
                                    "it."));
        ch.Play(QStringLiteral("LookDown"));
        ch.Hide();
    }
    w->CMDDONE->show();
    w->CMDNEXT->show();
    w->CMDNEXT->setEnabled(true);
    w->CMDDONE->setEnabled(false);
}

void NewWeek::remind(const QString &line)
{
    if (!w->roles)
        return;
    CharacterRef &ch = w->roles->introChar;
    ch.StopAll();
    ch.Show();
    ch.Speak(line);
    ch.Hide();
}

void NewWeek::storePair()
{
    const QString user = ProgramState::instance().currentUser;
    // The tidied text goes into the box, the spelling check may change it, and the box shows
    // what was stored.
    const auto store = [this](QLineEdit *box, const QString &tidied, const QString &path) {
        box->setText(tidied);
        const QString checked = spellCheck(w, tidied);
        const QString text = checked != tidied ? checked : tidied;
        wordbank::appendEntry(path, text);
        box->setText(text);
    };
    store(w->WORDTEXT, boxText(w->WORDTEXT).toLower(), wordbank::wordsPath(user));
    store(w->SENTEXT, capitalFirst(boxText(w->SENTEXT).toLower()), wordbank::sensPath(user));
}

void NewWeek::CMDNEXT_Click()
{
    ProgramState &state = ProgramState::instance();
    // A reminder puts the focus in the box it is about, so the child can type it at once.
    if (isBlank(boxText(w->WORDTEXT))) {
        remind(QStringLiteral("You forgot to tell me your spelling word."));
        w->WORDTEXT->setFocus();
        return;
    }
    if (isBlank(boxText(w->SENTEXT))) {
        remind(QString::fromLatin1(kSentenceReminder));
        w->SENTEXT->setFocus();
        return;
    }
    if (m_entry > kMaxPairs) { // the bank is full; the boxes are shut, but Enter may still come
        remind(QStringLiteral("That's all the words I can hold. Press start to begin the test."));
        return;
    }
    w->CMDDONE->setEnabled(true);
    if (w->roles)
        w->roles->introChar.StopAll();
    w->Screensize();
    w->Label1->show();
    w->Label2->show();
    state.interrupt = 0;

    storePair();

    const bool full = m_entry >= kMaxPairs;
    CharacterRef dummy;
    CharacterRef &ch = w->roles ? w->roles->introChar : dummy;
    ch.Show();
    ch.Play(QStringLiteral("Blink"));
    ch.Speak(QStringLiteral("Spelling word number ") + QString::number(m_entry) +
             QStringLiteral(" is, ") + w->WORDTEXT->text());
    ++m_entry;
    ch.Play(QStringLiteral("Alert"));

    m_rng->reseed();
    const int choice = std::clamp(int(5.0 * double(m_rng->next()) + 1.0), 1, 5);
    const QString n = QString::number(m_entry);
    const QString orStart = QStringLiteral(", or press start to begin the test.");
    QString line;
    switch (choice) {
    case 1:
        line = QStringLiteral("Now please enter spelling word number ") + n + orStart;
        break;
    case 2:
        line = QStringLiteral("Ok now lets enter spelling word number ") + n + orStart;
        break;
    case 3:
        line =
            QStringLiteral("Great! next spelling word please, or press start to begin the test.");
        break;
    case 4:
        line = QStringLiteral("Enter spelling word number ") + n + orStart;
        break;
    default:
        line = QStringLiteral("That was a tough one, enter spelling word number ") + n + orStart;
        break;
    }
    if (full)
        line = QStringLiteral("That's all the words I can hold. Press start to begin the test.");
    ch.Speak(line);
    const AgentRequest rest = ch.Play(QStringLiteral("Restpose"));
    if (w->roles)
        w->roles->lastRequest = rest;
    ch.Hide();

    w->WORDTEXT->clear();
    w->SENTEXT->clear();
    if (m_entry <= kMaxPairs)
        w->Label1->setText(QStringLiteral("ENTER SPELLING WORD # ") + QString::number(m_entry));
    if (full) {
        w->WORDTEXT->setEnabled(false);
        w->SENTEXT->setEnabled(false);
        w->CMDNEXT->setEnabled(false);
        w->CMDDONE->setFocus();
    } else {
        w->WORDTEXT->setFocus(); // the next word is typed straight away, without the mouse
    }
}

void NewWeek::CMDDONE_Click()
{
    ProgramState &state = ProgramState::instance();
    const bool haveWord = !isBlank(boxText(w->WORDTEXT));
    if (haveWord && isBlank(boxText(w->SENTEXT))) {
        remind(QString::fromLatin1(kSentenceReminder));
        w->SENTEXT->setFocus();
        return;
    }
    if (haveWord && m_entry <= kMaxPairs)
        storePair();
    if (w->roles)
        w->roles->introChar.StopAll();
    w->Screensize();
    state.interrupt = 0;
    for (QLineEdit *box : {w->WORDTEXT, w->SENTEXT}) {
        box->hide();
        box->clear();
        box->setEnabled(true);
    }
    w->CMDNEXT->hide();
    w->CMDDONE->hide();
    state.savedWordCount = m_entry - 1;
    if (w->testRun)
        w->testRun->STARTQUIZ();
}

void NewWeek::editBankFile(bool sentences)
{
    const QString user = ProgramState::instance().currentUser;
    editInTextEditor(w, isSafeUserName(user) ? QStringList{sentences ? wordbank::sensPath(user)
                                                                     : wordbank::wordsPath(user)}
                                             : QStringList{});
}

void NewWeek::mnuwords_Click()
{
    editBankFile(false);
}

void NewWeek::mnueditsen_Click()
{
    editBankFile(true);
}

} // namespace wl
