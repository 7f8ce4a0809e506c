/*
 * Runs the new-week entry screen. The introduction character greets the child, and then each Next
 * spell-checks the word and sentence boxes and adds the pair to the week being built. This goes on
 * until Done, or until kMaxPairs pairs are held. m_entry is the number of the next pair, starting
 * at 1, so m_entry - 1 is the count stored; Done writes it to the session. CMDNEW_Click() must run
 * first because it begins and prepares the week, and every later store goes through storePair().
 * storePairs() sends imported pairs through the same boxes and checks.
 */
#include "words/newweek.h"

#include "characters/rolecharacters.h"
#include "characters/sayingscommands.h"
#include "common/randomsource.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "settings/session.h"
#include "settings/settingdefs.h"
#include "ui/mainscreen.h"
#include "ui/msgbox.h"
#include "words/hunspellchecker.h"
#include "words/spellcheckdialog.h"
#include "words/usernames.h"
#include "words/wordbank.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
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
    // "   " counts as blank, just like "".
    return text.trimmed().isEmpty();
}

QString capitalFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    // A character outside the basic plane takes two code units, so both are upper-cased together.
    // Example: "the cat" becomes "The cat".
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first);
}

QString spellCheck(QWidget *parent, const QString &text)
{
    const QString user = ProgramState::instance().currentUser;
    // An unsafe folder gives an empty path, so no own words are loaded or written for this child.
    const QString ownList = wordbank::userFolderIsSafe(user)
                                ? wordbank::userFolder(user) + QStringLiteral("/ownwords.txt")
                                : QString();
    // The child's own English; a dictionary that is not installed gives way to the nearest.
    const english::Variant wanted =
        english::chosen(setting::readText(setting::English), QLocale::system().name());
    QString note;
    // note is filled only when a nearer dictionary stands in. The checker can be null when no
    // English dictionary is installed; both are passed on to SpellCheckText as they are.
    SpellChecker *checker = HunspellChecker::shared(ownList, wanted, &note);
    return SpellCheckText(text, checker, parent, note);
}

} // namespace

NewWeek::NewWeek(MainScreen &screen, RoleCharacters &roles, Session &session, QObject *parent)
    : QObject(parent), m_screen(screen), m_roles(roles), m_session(session), m_rng(&programRandom())
{
    connect(m_screen.CMDNEW(), &QPushButton::clicked, this, &NewWeek::CMDNEW_Click);
    connect(m_screen.CMDNEXT(), &QPushButton::clicked, this, &NewWeek::CMDNEXT_Click);
    connect(m_screen.CMDDONE(), &QPushButton::clicked, this, &NewWeek::CMDDONE_Click);
    // Enter in the word box moves on to the sentence. Enter in the sentence box acts as Next only
    // while Next is shown.
    connect(m_screen.WORDTEXT(), &QLineEdit::returnPressed, this,
            [this] { m_screen.SENTEXT()->setFocus(); });
    connect(m_screen.SENTEXT(), &QLineEdit::returnPressed, this, [this] {
        if (m_screen.CMDNEXT()->isVisible())
            CMDNEXT_Click();
    });
    m_wordBox = m_screen.WORDTEXT();
    m_sentenceBox = m_screen.SENTEXT();
    // The boxes themselves are filtered, so a click in either one clears its text.
    m_wordBox->installEventFilter(this);
    m_sentenceBox->installEventFilter(this);
}

void NewWeek::setRandomSource(RandomSource *rng)
{
    // Null brings back the program's own source, so m_rng is never null.
    m_rng = rng ? rng : &programRandom();
}

bool NewWeek::eventFilter(QObject *watched, QEvent *event)
{
    // Compared with pointers kept here: while the window is being destroyed its boxes still
    // get events, and the window may no longer be reached through the screen.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_wordBox)
            WORDTEXT_Click();
        else if (watched == m_sentenceBox)
            SENTEXT_Click();
    }
    // The press is not consumed, so the box still takes focus and places the caret.
    return QObject::eventFilter(watched, event);
}

void NewWeek::WORDTEXT_Click()
{
    m_screen.WORDTEXT()->clear();
}

void NewWeek::SENTEXT_Click()
{
    // A click in the sentence box also turns Next back on.
    m_screen.CMDNEXT()->setEnabled(true);
    m_screen.SENTEXT()->clear();
}

QString NewWeek::boxText(const QLineEdit *box)
{
    QString text = box->text();
    // "\r\n" is replaced before the single characters so that one line break gives one space, not
    // two. Example: "big\r\ndog" becomes "big dog".
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void NewWeek::CMDNEW_Click()
{
    ProgramState &state = ProgramState::instance();
    m_roles.UnloadChars();
    processPendingEvents();
    m_roles.LoadIntroChar();
    m_screen.Screensize();
    // Numbering restarts at 1 for each new week.
    m_entry = 1;
    state.interrupt = 0;
    processPendingEvents();
    state.helpTopic = 5;

    // Last week's words stay until the first new pair is stored, so a week that cannot be
    // saved loses nothing; check now that it can be, before the child types anything.
    m_week.begin(wordbank::hasBank(state.currentUser) ? wordbank::userFolder(state.currentUser)
                                                      : QString());
    // begin() gets an empty folder when the child has no bank yet. If prepare() fails, the
    // character is unloaded and CMDNEW and CMDOLD come back, with CMDOLD enabled only when the
    // session has saved words.
    if (!m_week.prepare()) {
        m_roles.UnloadChars();
        msgBox(m_screen.screenWindow(), QStringLiteral("Words cannot be saved"),
               QStringLiteral("A new week cannot be started: %1.\n\nLast week's words are kept.")
                   .arg(m_week.error()),
               QMessageBox::Ok, QMessageBox::Warning);
        m_screen.CMDNEW()->show();
        m_screen.CMDOLD()->setEnabled(m_session.savedWordCount > 0);
        m_screen.CMDOLD()->show();
        return;
    }

    m_screen.Label1()->show();
    m_screen.Label2()->show();
    m_screen.Label1()->setText(QStringLiteral("ENTER YOUR FIRST SPELLING WORD."));
    m_screen.Label2()->setText(QStringLiteral("ENTER A SENTENSE BELOW, AND MAKE SURE YOU USE YOUR "
                                              "SPELLING WORD IN THE SENTENSE."));
    m_screen.CMDOLD()->setEnabled(false);
    m_screen.CMDOLD()->hide();
    m_screen.CMDNEW()->hide();
    for (QLineEdit *box : {m_screen.WORDTEXT(), m_screen.SENTEXT()}) {
        box->setEnabled(true);
        box->show();
    }
    m_screen.WORDTEXT()->setFocus();

    CharacterRef &ch = m_roles.introChar;
    ch.MoveTo(m_screen.fromCentre(-65, -65));
    ch.Show();
    ch.Play(QStringLiteral("Wave"));
    ch.Speak(QStringLiteral("Hey there ") + state.currentUser + QStringLiteral(", I'm ") +
             state.roles.intro);
    ch.Speak(QStringLiteral(
        "I'll be here to help you enter your spelling words in to the computer bank."));
    // lastRequest holds the last spoken line, before LookDown plays.
    m_roles.lastRequest =
        ch.Speak(QStringLiteral("Enter your first spelling word \\pau=100\\ in the space "
                                "below Me, then enter a sentence with your spelling word in "
                                "it."));
    ch.Play(QStringLiteral("LookDown"));
    ch.Hide();
    m_screen.CMDDONE()->show();
    m_screen.CMDNEXT()->show();
    m_screen.CMDNEXT()->setEnabled(true);
    // Done stays off until a pair has been stored.
    m_screen.CMDDONE()->setEnabled(false);
}

void NewWeek::remind(const QString &line)
{
    CharacterRef &ch = m_roles.introChar;
    // StopAll drops whatever the character was still doing, so the reminder is heard at once.
    ch.StopAll();
    ch.Show();
    ch.Speak(line);
    ch.Hide();
}

bool NewWeek::storePair()
{
    // The tidied text goes into the box, the spelling check may change it, and the box shows
    // what is stored.
    const auto check = [this](QLineEdit *box, const QString &tidied) {
        // The box shows the tidied text while the spelling dialog runs.
        box->setText(tidied);
        const QString checked = spellCheck(m_screen.screenWindow(), tidied);
        const QString text = checked != tidied ? checked : tidied;
        box->setText(text);
        return text;
    };
    // The word is lower-cased. The sentence is lower-cased and then given a capital first letter,
    // so "THE Cat" becomes "The cat".
    const QString word = check(m_screen.WORDTEXT(), boxText(m_screen.WORDTEXT()).toLower());
    const QString sentence =
        check(m_screen.SENTEXT(), capitalFirst(boxText(m_screen.SENTEXT()).toLower()));
    // On failure, the message tells whether anything of this week is stored: with size 0 the old
    // week is untouched.
    if (m_week.add(word, sentence))
        return true;
    m_roles.introChar.StopAll();
    msgBox(m_screen.screenWindow(), QStringLiteral("Words not saved"),
           QStringLiteral("The spelling word \"%1\" and its sentence could not be saved: "
                          "%2.\n\n%3")
               .arg(word, m_week.error(),
                    m_week.size() == 0 ? QStringLiteral("Last week's words are kept.")
                                       : QStringLiteral("The words entered before it are kept.")),
           QMessageBox::Ok, QMessageBox::Warning);
    return false;
}

void NewWeek::CMDNEXT_Click()
{
    ProgramState &state = ProgramState::instance();
    // A reminder puts the focus in the box it is about, so the child can type it at once.
    if (isBlank(boxText(m_screen.WORDTEXT()))) {
        remind(QStringLiteral("You forgot to tell me your spelling word."));
        m_screen.WORDTEXT()->setFocus();
        return;
    }
    if (isBlank(boxText(m_screen.SENTEXT()))) {
        remind(QString::fromLatin1(kSentenceReminder));
        m_screen.SENTEXT()->setFocus();
        return;
    }
    if (m_entry > kMaxPairs) { // the bank is full; the boxes are shut, but Enter may still come
        remind(QStringLiteral("That's all the words I can hold. Press start to begin the test."));
        return;
    }
    m_screen.CMDDONE()->setEnabled(true);
    m_roles.introChar.StopAll();
    m_screen.Screensize();
    m_screen.Label1()->show();
    m_screen.Label2()->show();
    state.interrupt = 0;

    // The screen has already been reset above, and then Done's state follows the pairs actually
    // held.
    if (!storePair()) { // the boxes keep the pair, so it can be tried again
        m_screen.CMDDONE()->setEnabled(m_week.size() > 0);
        return;
    }

    // Measured before m_entry grows. When the pair just stored is number kMaxPairs, the closing
    // line replaces the random one and the boxes are shut.
    const bool full = m_entry >= kMaxPairs;
    CharacterRef &ch = m_roles.introChar;
    ch.Show();
    ch.Play(QStringLiteral("Blink"));
    ch.Speak(QStringLiteral("Spelling word number ") + QString::number(m_entry) +
             QStringLiteral(" is, ") + m_screen.WORDTEXT()->text());
    ++m_entry;
    ch.Play(QStringLiteral("Alert"));

    m_rng->reseed();
    // The draw r from next() becomes the whole part of 5 x r + 1, clamped to 1..5. Example: r =
    // 0.5 gives 3.5, whole part 3, which is the "Great!" line.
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
    m_roles.lastRequest = rest;
    ch.Hide();

    m_screen.WORDTEXT()->clear();
    m_screen.SENTEXT()->clear();
    // After the last pair, m_entry is kMaxPairs + 1 and the label keeps its old number.
    if (m_entry <= kMaxPairs)
        m_screen.Label1()->setText(QStringLiteral("ENTER SPELLING WORD # ") +
                                   QString::number(m_entry));
    if (full) {
        m_screen.WORDTEXT()->setEnabled(false);
        m_screen.SENTEXT()->setEnabled(false);
        m_screen.CMDNEXT()->setEnabled(false);
        m_screen.CMDDONE()->setFocus();
    } else {
        m_screen.WORDTEXT()->setFocus(); // the next word is typed straight away, without the mouse
    }
}

int NewWeek::storePairs(const QList<QPair<QString, QString>> &pairs)
{
    // The child's typed text is saved here and put back afterwards, because each imported pair
    // passes through the same boxes and spelling check as a typed one.
    const QString typedWord = m_screen.WORDTEXT()->text();
    const QString typedSentence = m_screen.SENTEXT()->text();
    int stored = 0;
    for (const auto &pair : pairs) {
        // Storing stops once the week is full; the remaining pairs are not stored.
        if (m_entry > kMaxPairs)
            break;
        m_screen.WORDTEXT()->setText(pair.first);
        m_screen.SENTEXT()->setText(pair.second);
        // Storing stops at the first pair that fails, and that pair is not counted.
        if (!storePair()) // the parent has been told; the pairs before it stay stored
            break;
        ++m_entry;
        ++stored;
    }
    m_screen.WORDTEXT()->setText(typedWord);
    m_screen.SENTEXT()->setText(typedSentence);
    // When nothing was stored, the screen and the character are left as they were.
    if (stored == 0)
        return 0;
    ProgramState::instance().interrupt = 0;
    m_screen.CMDDONE()->setEnabled(true);
    // m_entry has already grown here, so the week is full once it passes kMaxPairs. Example: with
    // room for one pair and three pairs imported, one is stored and the boxes shut.
    const bool full = m_entry > kMaxPairs;
    if (!full)
        m_screen.Label1()->setText(QStringLiteral("ENTER SPELLING WORD # ") +
                                   QString::number(m_entry));
    m_screen.WORDTEXT()->setEnabled(!full);
    m_screen.SENTEXT()->setEnabled(!full);
    m_screen.CMDNEXT()->setEnabled(!full);
    {
        CharacterRef &ch = m_roles.introChar;
        ch.StopAll();
        ch.Show();
        ch.Play(QStringLiteral("Blink"));
        ch.Speak(stored == 1 ? QStringLiteral("I added one word from your list.")
                             : QStringLiteral("I added ") + QString::number(stored) +
                                   QStringLiteral(" words from your list."));
        ch.Speak(full ? QStringLiteral("That's all the words I can hold. Press start to begin "
                                       "the test.")
                      : QStringLiteral("Enter another word, or press start to begin the test."));
        m_roles.lastRequest = ch.Play(QStringLiteral("Restpose"));
        ch.Hide();
    }
    (full ? static_cast<QWidget *>(m_screen.CMDDONE()) : m_screen.WORDTEXT())->setFocus();
    return stored;
}

void NewWeek::CMDDONE_Click()
{
    ProgramState &state = ProgramState::instance();
    const bool haveWord = !isBlank(boxText(m_screen.WORDTEXT()));
    // A word without a sentence blocks Done. A sentence without a word is cleared with the boxes
    // and not stored.
    if (haveWord && isBlank(boxText(m_screen.SENTEXT()))) {
        remind(QString::fromLatin1(kSentenceReminder));
        m_screen.SENTEXT()->setFocus();
        return;
    }
    // A typed pair is stored first if there is room. If storing fails, Done stops and the pair
    // stays in the boxes.
    if (haveWord && m_entry <= kMaxPairs && !storePair())
        return;
    m_roles.introChar.StopAll();
    m_screen.Screensize();
    state.interrupt = 0;
    for (QLineEdit *box : {m_screen.WORDTEXT(), m_screen.SENTEXT()}) {
        box->hide();
        box->clear();
        // The boxes are enabled again for the next week, because a full week disabled them.
        box->setEnabled(true);
    }
    m_screen.CMDNEXT()->hide();
    m_screen.CMDDONE()->hide();
    // Example: after three pairs m_entry is 4, so the saved count is 3.
    m_session.savedWordCount = m_entry - 1;
    emit wordsSaved();
}

void NewWeek::editBankFile(bool sentences)
{
    const QString user = ProgramState::instance().currentUser;
    // A child without a bank gives the editor an empty file list.
    editInTextEditor(m_screen, m_roles,
                     wordbank::hasBank(user) ? QStringList{sentences ? wordbank::sensPath(user)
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
