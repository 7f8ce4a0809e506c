/*
 * Drives the New Week entry screen of a PeopleFixture window through its click handlers and the
 * keyboard. It then checks the spoken requests, the labels, the focus and the exact bytes written
 * to words.dat and sens.dat. Before each test, init builds a new fixture, resets ProgramState and
 * signs a child in whose folder already holds a one-line words.dat, so a check can tell whether
 * last week's list was kept or replaced. FakeChecker is installed as the shared spell checker,
 * except in the tests that build HunspellChecker objects or clear the shared one to use real
 * dictionaries. The enter helper fills both boxes and presses Next, the step most tests repeat.
 */
#include "peoplefixture.h"

#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "words/hunspellchecker.h"
#include "words/newweek.h"
#include "words/openwords.h"
#include "words/spellcheckdialog.h"
#include "words/spellchecker.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

using namespace wl;
using wl::testing::PeopleFixture;

namespace
{
// Knows every word except those it is told to doubt; remembers added words.
class FakeChecker : public SpellChecker
{
public:
    // Words that isCorrect rejects. addWord takes a word off this set, so a word added during a
    // check is accepted from then on.
    QSet<QString> doubtful;
    // Every word passed to addWord, in call order, so a test can see which words the dialog asked
    // the checker to learn.
    QStringList added;
    bool isCorrect(const QString &word) override { return !doubtful.contains(word); }
    QStringList suggestions(const QString &word) override
    {
        // Only this one misspelling has suggestions. The dialog is expected to put the first of
        // them, the, into its change box.
        return word == QLatin1String("teh") ? QStringList{"the", "ten"} : QStringList{};
    }
    void addWord(const QString &word) override
    {
        added << word;
        doubtful.remove(word);
    }
};
} // namespace

// Each test slot runs between init and cleanup, so every test starts from a new fixture and a
// reset program state.
class TestNewWeek : public QObject
{
    Q_OBJECT
    std::unique_ptr<PeopleFixture> f;
    // A member rather than a local, so it lives at least as long as the pointer to it that init
    // hands to HunspellChecker and cleanup takes back.
    FakeChecker checker;

    // Sets both boxes with setText, which sends no key events, and presses Next through its
    // handler. The window need not be shown for this, so focus is not exercised here.
    void enter(const QString &word, const QString &sentence)
    {
        f->w->WORDTEXT()->setText(word);
        f->w->SENTEXT()->setText(sentence);
        f->w->flow().newWeek().CMDNEXT_Click();
    }

private slots:
    // The fixture comes first, because the child's folder and the old words.dat are made under the
    // fixture's path.
    void init()
    {
        f = std::make_unique<PeopleFixture>();
        HunspellChecker::setSharedForTesting(&checker);
        // Assigning a default-constructed state clears anything an earlier test changed, such as
        // the user that noChildSignedIn clears.
        ProgramState::instance() = ProgramState();
        ProgramState::instance().currentUser = QStringLiteral("Zoe");
        QVERIFY(QDir().mkpath(f->path(QStringLiteral("Users/Zoe"))));
        QFile old(f->path(QStringLiteral("Users/Zoe/words.dat")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The single old entry is what the checks compare against to see that last week's list is
        // still there.
        old.write("old\r\n");
    }
    void cleanup()
    {
        // Taking the fake checker back leaves no shared checker installed between tests; the next
        // init installs it again.
        HunspellChecker::setSharedForTesting(nullptr);
        f.reset();
    }

    void twoPairs()
    {
        f->w->flow().newWeek().CMDNEW_Click();
        // Last week's words stay until the first new pair is stored.
        QCOMPARE(f->fileBytes(QStringLiteral("Users/Zoe/words.dat")), QByteArray("old\r\n"));
        QCOMPARE(f->w->Label1()->text(), QStringLiteral("ENTER YOUR FIRST SPELLING WORD."));
        QVERIFY(!f->w->CMDDONE()->isEnabled());
        // Expected requests are written as action|text strings and must appear in this order.
        QVERIFY(f->saidInOrder({"Play|Wave", "Speak|Hey there Zoe, I'm Robby"}));

        // The expected file bytes below show the word stored in lower case. The sentence is stored
        // with its first letter capitalised and the rest in lower case.
        enter(QStringLiteral("Cat"), QStringLiteral("the Cat sat"));
        // Done stays disabled until a pair has been stored, then becomes enabled.
        QVERIFY(f->w->CMDDONE()->isEnabled());
        QCOMPARE(f->w->Label1()->text(), QStringLiteral("ENTER SPELLING WORD # 2"));
        // Both boxes are emptied after a stored pair, ready for the next word.
        QVERIFY(f->w->WORDTEXT()->text().isEmpty() && f->w->SENTEXT()->text().isEmpty());
        QVERIFY(
            f->saidInOrder({"Play|Blink", "Speak|Spelling word number 1 is, cat", "Play|Alert"}));

        // Pasted line ends never split a pair across lines.
        enter(QStringLiteral("DOG"), QStringLiteral("a dog RAN\nfast\r\nhome"));
        // The old line is gone and each entry ends in CR LF. The three-line sentence was joined
        // into one line with spaces, so words and sentences stay paired line for line.
        QCOMPARE(f->fileBytes(QStringLiteral("Users/Zoe/words.dat")), QByteArray("cat\r\ndog\r\n"));
        QCOMPARE(f->fileBytes(QStringLiteral("Users/Zoe/sens.dat")),
                 QByteArray("The cat sat\r\nA dog ran fast home\r\n"));
        // entryNumber is the number of the next pair: two pairs were stored, so it reads 3.
        QCOMPARE(f->w->flow().newWeek().entryNumber(), 3);
    }

    // A child who types and presses Enter, never touching the mouse, enters pair after pair.
    void keyboardOnlyEntry()
    {
        // The window must be shown for focusWidget and the simulated key clicks to reach the
        // boxes.
        f->w->show();
        f->w->flow().newWeek().CMDNEW_Click();
        for (const char *text : {"cat", "the cat sat", "dog", "a dog ran"}) {
            // After each Return, focus must already sit in the next box to fill: word, then
            // sentence, then the next word.
            QWidget *box = f->w->focusWidget();
            QVERIFY(box == f->w->WORDTEXT() || box == f->w->SENTEXT());
            QTest::keyClicks(box, QString::fromLatin1(text));
            // Return alone has to move on and, after a sentence, store the pair, or the file
            // checks below fail.
            QTest::keyClick(box, Qt::Key_Return);
        }
        QCOMPARE(f->fileBytes(QStringLiteral("Users/Zoe/words.dat")), QByteArray("cat\r\ndog\r\n"));
        QCOMPARE(f->fileBytes(QStringLiteral("Users/Zoe/sens.dat")),
                 QByteArray("The cat sat\r\nA dog ran\r\n"));
    }

    // Each row leaves one box empty or all spaces. It gives the reminder that must be spoken and
    // says whether the word box should take the focus afterwards.
    void blankBoxesStoreNothing_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("wordBoxFocused"); // the reminder's box takes the focus
        const QString forgot = QStringLiteral("Speak|You forgot to tell me your spelling word.");
        // The spelling inside this string must match the spoken text exactly.
        const QString noSentence = QStringLiteral("Speak|Enter a sentense below, and make sure you "
                                                  "use your spelling word in the sentense.");
        QTest::newRow("empty word") << ""
                                    << "A cat." << forgot << true;
        QTest::newRow("word of spaces") << "   "
                                        << "A cat." << forgot << true;
        QTest::newRow("empty sentence") << "cat"
                                        << "" << noSentence << false;
        QTest::newRow("sentence of one space") << "cat"
                                               << " " << noSentence << false;
    }

    void blankBoxesStoreNothing()
    {
        // Runs once per row of blankBoxesStoreNothing_data.
        QFETCH(QString, word);
        QFETCH(QString, sentence);
        QFETCH(QString, line);
        QFETCH(bool, wordBoxFocused);
        f->w->show();
        f->w->flow().newWeek().CMDNEW_Click();
        // Focus in the other box than the one the reminder is about.
        (wordBoxFocused ? f->w->SENTEXT() : f->w->WORDTEXT())->setFocus();
        enter(word, sentence);
        // The reminder is framed by a stop, a show and a hide request, in that order.
        QVERIFY(f->saidInOrder({"StopAll|", "Show|", line, "Hide|"}));
        // Focus moves to the box the reminder is about, away from where it was set just before.
        QCOMPARE(f->w->focusWidget(), wordBoxFocused ? f->w->WORDTEXT() : f->w->SENTEXT());
        // Nothing reached the file and the counter did not move, so a blank pair leaves the old
        // week and Done as they were.
        QCOMPARE(f->fileBytes(QStringLiteral("Users/Zoe/words.dat")), QByteArray("old\r\n"));
        QCOMPARE(f->w->flow().newWeek().entryNumber(), 1);
        QVERIFY(!f->w->CMDDONE()->isEnabled());
    }

    // A pair that cannot be stored is never confirmed: the parent is told which file and why,
    // the boxes keep the pair, and the files keep what they held.
    void pairThatCannotBeStored()
    {
        // The pair is entered after New, so the files are expected to change only when a pair is
        // stored.
        f->w->flow().newWeek().CMDNEW_Click();
        const QString sens = f->path(QStringLiteral("Users/Zoe/sens.dat"));
        QVERIFY(QDir().mkpath(sens)); // a folder in its place: fails for root as well
        // Clearing the transcript makes the request check below see only what this attempt asked
        // for.
        f->clearTranscript();
        enter(QStringLiteral("Cat"), QStringLiteral("A cat."));
        // The spoken confirmation, which starts with Spelling word, must not be requested for a
        // pair that was not stored.
        QVERIFY(!f->requests().join(QLatin1Char('\n')).contains(QStringLiteral("Spelling word")));
        // Exactly one question reports the failure. Its text names the file, gives the reason and
        // says the old words remain.
        QCOMPARE(f->questions.size(), 1);
        QVERIFY2(f->questions[0].startsWith(QStringLiteral("Words not saved|")) &&
                     f->questions[0].contains(QStringLiteral("sens.dat: it is a folder")) &&
                     f->questions[0].contains(QStringLiteral("Last week's words are kept.")),
                 qPrintable(f->questions[0]));
        QCOMPARE(f->fileBytes(QStringLiteral("Users/Zoe/words.dat")), QByteArray("old\r\n"));
        // The word box still holds the word, now in lower case, so pressing Next again retries the
        // same pair.
        QCOMPARE(f->w->WORDTEXT()->text(), QStringLiteral("cat"));
        QCOMPARE(f->w->flow().newWeek().entryNumber(), 1);
        QVERIFY(!f->w->CMDDONE()->isEnabled());

        // Once the folder is fixed, the same pair goes in.
        QVERIFY(QDir(sens).removeRecursively());
        // Next is pressed without retyping; the pair left in the boxes by the failed attempt is
        // stored this time.
        f->w->flow().newWeek().CMDNEXT_Click();
        QVERIFY(f->saidInOrder({"Speak|Spelling word number 1 is, cat"}));
        QCOMPARE(f->fileBytes(QStringLiteral("Users/Zoe/words.dat")), QByteArray("cat\r\n"));
        QCOMPARE(f->fileBytes(QStringLiteral("Users/Zoe/sens.dat")), QByteArray("A cat.\r\n"));
    }

    // An imported list stops at the first pair that cannot be stored, and says so once.
    void importStopsAtAPairThatCannotBeStored()
    {
        f->w->flow().newWeek().CMDNEW_Click();
        QVERIFY(QDir().mkpath(f->path(QStringLiteral("Users/Zoe/sens.dat"))));
        // storePairs returns how many pairs went in. The first pair fails here, so the list stops
        // at 0 and asks one question.
        const int stored =
            f->w->flow().newWeek().storePairs({{QStringLiteral("cat"), QStringLiteral("A cat.")},
                                               {QStringLiteral("dog"), QStringLiteral("A dog.")}});
        QCOMPARE(stored, 0);
        QCOMPARE(f->questions.size(), 1);
        QCOMPARE(f->fileBytes(QStringLiteral("Users/Zoe/words.dat")), QByteArray("old\r\n"));
        QCOMPARE(f->w->flow().newWeek().entryNumber(), 1);
    }

    void newWeekWithoutAFolder()
    {
        // Users is replaced by an ordinary file, so no child folder can exist under it.
        QVERIFY(QDir(f->path(QStringLiteral("Users"))).removeRecursively());
        QFile users(f->path(QStringLiteral("Users")));
        QVERIFY(users.open(QIODevice::WriteOnly));
        users.close();
        // New is pressed with the folder fault already in place.
        f->w->flow().newWeek().CMDNEW_Click();
        QCOMPARE(f->questions.size(), 1);
        QVERIFY2(f->questions[0].contains(QStringLiteral("is a file, not a folder")),
                 qPrintable(f->questions[0]));
        // After the failure, the entry boxes and Next stay hidden and New stays visible, so the
        // screen never switches to entry.
        QVERIFY(f->w->WORDTEXT()->isHidden() && f->w->CMDNEXT()->isHidden());
        QVERIFY(!f->w->CMDNEW()->isHidden());
    }

    void startWithWordButNoSentence()
    {
        f->w->flow().newWeek().CMDNEW_Click();
        enter(QStringLiteral("cat"), QStringLiteral("A cat."));
        f->clearTranscript();
        // A second word is typed with no sentence, and Done is pressed instead of Next.
        f->w->WORDTEXT()->setText(QStringLiteral("dog"));
        f->w->flow().newWeek().CMDDONE_Click();
        // The same reminder as for a blank sentence on Next is spoken.
        QVERIFY(f->saidInOrder({"Speak|Enter a sentense below, and make sure you use your spelling "
                                "word in the sentense."}));
        // The unfinished pair is not stored; only the first pair is in the file.
        QCOMPARE(f->fileBytes(QStringLiteral("Users/Zoe/words.dat")), QByteArray("cat\r\n"));
        // No test: the entry screen stays as it was.
        QVERIFY(!f->w->WORDTEXT()->isHidden() && !f->w->CMDDONE()->isHidden());
        QCOMPARE(f->w->WORDTEXT()->text(), QStringLiteral("dog"));
    }

    // With no child signed in, what New Week stores is what Start and the games load, and the
    // next New Week starts that bank afresh.
    void noChildSignedIn()
    {
        // An empty currentUser means no child is signed in, so the bank lives directly in Users.
        ProgramState::instance().currentUser.clear();
        f->w->flow().newWeek().CMDNEW_Click();
        enter(QStringLiteral("cat"), QStringLiteral("the cat sat"));
        // OpenWords loads into the window's session from the same files the entry just wrote.
        OpenWords(f->w->session());
        QCOMPARE(f->w->session().savedWordCount, 1);
        QCOMPARE(f->w->session().words, QStringList{"cat"});
        QCOMPARE(f->w->session().sentences, QStringList{"The cat sat"});
        // A second New Week must replace the Users-level bank rather than extend it, and must
        // leave the child's own words.dat untouched.
        f->w->flow().newWeek().CMDNEW_Click();
        enter(QStringLiteral("dog"), QStringLiteral("a dog ran"));
        QCOMPARE(f->fileBytes(QStringLiteral("Users/words.dat")), QByteArray("dog\r\n"));
        QCOMPARE(f->fileBytes(QStringLiteral("Users/Zoe/words.dat")), QByteArray("old\r\n"));
    }

    void stopsAfter99Pairs()
    {
        f->w->flow().newWeek().CMDNEW_Click();
        // The label and line counts below expect kMaxPairs to be 99.
        for (int i = 1; i <= NewWeek::kMaxPairs; ++i)
            enter(QStringLiteral("word%1").arg(i), QStringLiteral("Sentence %1.").arg(i));
        // The label stays at 99 instead of moving on, and the word box and Next are disabled once
        // the limit is reached.
        QCOMPARE(f->w->Label1()->text(), QStringLiteral("ENTER SPELLING WORD # 99"));
        QVERIFY(!f->w->WORDTEXT()->isEnabled() && !f->w->CMDNEXT()->isEnabled());
        QVERIFY(f->requests().contains(
            "Speak|That's all the words I can hold. Press start to begin the test."));
        // enter still sets the text and calls the Next handler directly, so the handler itself
        // must refuse the extra pair.
        enter(QStringLiteral("extra"), QStringLiteral("One too many."));
        QCOMPARE(f->w->Label1()->text(), QStringLiteral("ENTER SPELLING WORD # 99"));
        const QByteArray words = f->fileBytes(QStringLiteral("Users/Zoe/words.dat"));
        // Each of the 99 stored pairs is one CR LF line in each file.
        QCOMPARE(words.count("\r\n"), 99);
        QCOMPARE(f->fileBytes(QStringLiteral("Users/Zoe/sens.dat")).count("\r\n"), 99);
        QVERIFY(!words.contains("extra"));
    }

    void spellingDialog()
    {
        // Three doubtful words. The one with an apostrophe checks that an apostrophe inside a word
        // keeps it whole.
        checker.doubtful = {QStringLiteral("teh"), QStringLiteral("wrod"), QStringLiteral("Zoe's")};
        SpellCheckDialog dialog(QStringLiteral("teh cat, teh wrod and Zoe's hat"), &checker,
                                nullptr);
        // The dialog starts at the first doubtful word, offers both suggestions and fills the
        // change box with the first.
        QCOMPARE(dialog.currentWord(), QStringLiteral("teh"));
        QCOMPARE(dialog.lstSuggestions->count(), 2);
        QCOMPARE(dialog.txtChangeTo->text(), QStringLiteral("the"));
        // change replaces only the occurrence under review, so the second teh is the next current
        // word.
        dialog.change();
        QCOMPARE(dialog.text(), QStringLiteral("the cat, teh wrod and Zoe's hat"));
        dialog.ignore(); // ignores this word for the rest of the check
        QCOMPARE(dialog.currentWord(), QStringLiteral("wrod"));
        dialog.txtChangeTo->setText(QStringLiteral("word"));
        // After ignore skipped the second teh, wrod is changed to the text typed into the change
        // box.
        dialog.change();
        QCOMPARE(dialog.currentWord(), QStringLiteral("Zoe's"));
        // addToWords hands the word to the checker. No doubtful word is left after it, so the
        // check is finished.
        dialog.addToWords();
        QVERIFY(dialog.finished());
        QCOMPARE(checker.added, QStringList{"Zoe's"});
        // The ignored teh is still in the text; only the changed words differ from the input.
        QCOMPARE(dialog.text(), QStringLiteral("the cat, teh word and Zoe's hat"));

        // Nothing doubtful or no checker: the text comes back as it was, no dialog.
        QCOMPARE(SpellCheckText(QStringLiteral("a cat"), &checker, nullptr),
                 QStringLiteral("a cat"));
        // With a null checker the text is returned untouched, misspelling and all.
        QCOMPARE(SpellCheckText(QStringLiteral("teh"), nullptr, nullptr), QStringLiteral("teh"));
        // An empty text comes back empty.
        QCOMPARE(SpellCheckText(QString(), &checker, nullptr), QString());
    }

    void hunspellOwnWords()
    {
        // Paths that do not exist leave the checker unavailable; construction itself does not
        // fail.
        HunspellChecker missing(QStringLiteral("/nonexistent.aff"),
                                QStringLiteral("/nonexistent.dic"));
        QVERIFY(!missing.isAvailable());
        HunspellChecker en(QStringLiteral("/usr/share/hunspell/en_US.aff"),
                           QStringLiteral("/usr/share/hunspell/en_US.dic"));
        // The test is skipped, not failed, where the system dictionary is absent.
        if (!en.isAvailable())
            QSKIP("the English dictionary is not installed");
        QVERIFY(en.isCorrect(QStringLiteral("sentence")));
        QVERIFY(!en.isCorrect(QStringLiteral("sentense")));
        QVERIFY(en.suggestions(QStringLiteral("sentense")).contains(QStringLiteral("sentence")));
        const QString own = f->path(QStringLiteral("Users/Zoe/ownwords.txt"));
        // The own-word list is a file in the child's folder. The second checker below reads the
        // same file and accepts the added word, so addWord must have written it there.
        en.setOwnWordList(own);
        en.addWord(QStringLiteral("Wordlark"));
        QVERIFY(en.isCorrect(QStringLiteral("Wordlark")));
        HunspellChecker again(QStringLiteral("/usr/share/hunspell/en_US.aff"),
                              QStringLiteral("/usr/share/hunspell/en_US.dic"));
        again.setOwnWordList(own);
        QVERIFY(again.isCorrect(QStringLiteral("Wordlark")));
    }

    // The child's stored English picks the dictionary that checks a new pair; a missing one
    // gives way to the nearest, with a note in the dialog.
    void childsEnglishPicksTheDictionary()
    {
        // Both dictionaries must exist, because the test links them into an empty folder one at a
        // time.
        for (const char *code : {"en_US", "en_GB"})
            for (const char *ext : {".aff", ".dic"})
                if (!QFileInfo::exists(QStringLiteral("/usr/share/hunspell/%1%2").arg(code, ext)))
                    QSKIP("the US and British dictionaries are not both installed");
        // The real shared checker is needed here, so the fake is taken out.
        HunspellChecker::setSharedForTesting(nullptr);
        QTemporaryDir folder;
        // Installs a dictionary by linking its two files into the temporary folder the checker is
        // pointed at.
        const auto install = [&](const char *code) {
            for (const char *ext : {".aff", ".dic"})
                QVERIFY(QFile::link(QStringLiteral("/usr/share/hunspell/%1%2").arg(code, ext),
                                    folder.filePath(QStringLiteral("%1%2").arg(code, ext))));
        };
        HunspellChecker::setDictionaryFolderForTesting(folder.path());
        // The scope guard resets the dictionary folder even when a failed check returns early.
        const auto restore =
            qScopeGuard([] { HunspellChecker::setDictionaryFolderForTesting({}); });

        // No English dictionary at all: nothing to check with, and no failure.
        QString note;
        // With the folder still empty, shared returns no checker rather than failing.
        QVERIFY(!HunspellChecker::shared(QString(), english::Variant::UK, &note));

        // Enters a British pair and gives the note of the dialog it raised, if one came up;
        // the dialog is closed as soon as it shows.
        const auto enterBritish = [&](const char *stored) -> std::optional<QString> {
            setting::writeText(setting::English, QString::fromLatin1(stored));
            std::optional<QString> seen;
            QTimer closer;
            // The dialog is modal, so enter does not return while it is open. A repeating timer is
            // the only way to reach it, and it closes the dialog once it shows.
            connect(&closer, &QTimer::timeout, [&] {
                if (auto *d = qobject_cast<SpellCheckDialog *>(QApplication::activeModalWidget())) {
                    // An empty string records a dialog whose note was hidden; nullopt records that
                    // no dialog came up.
                    seen = d->lblNote->isHidden() ? QString() : d->lblNote->text();
                    d->reject();
                }
            });
            closer.start(20);
            f->w->flow().newWeek().CMDNEW_Click();
            enter(QStringLiteral("colour"), QStringLiteral("The colour of the centre"));
            return seen;
        };

        install("en_US");
        // Only the American dictionary exists, so a British child is checked with it. The dialog
        // that doubts colour carries a note naming both variants.
        const std::optional<QString> standIn = enterBritish("en_GB");
        QVERIFY(standIn.has_value());
        QVERIFY2(standIn->contains(QStringLiteral("British English")) &&
                     standIn->contains(QStringLiteral("American English")),
                 qPrintable(*standIn));

        install("en_GB");
        // With the British dictionary present, colour and centre are correct, so no dialog appears
        // and the pair is stored.
        QCOMPARE(enterBritish("en_GB"), std::optional<QString>());
        QCOMPARE(f->fileBytes(QStringLiteral("Users/Zoe/words.dat")), QByteArray("colour\r\n"));
        // Australia has no dictionary here: British spelling stands in, so no dialog either.
        QCOMPARE(enterBritish("en_AU"), std::optional<QString>());
        // An American child is checked with the American dictionary, which doubts the British
        // spellings. The dialog appears with its note hidden.
        QCOMPARE(enterBritish("en_US"), std::optional<QString>(QString()));
    }
};

QTEST_MAIN(TestNewWeek)
#include "tst_newweek.moc"
