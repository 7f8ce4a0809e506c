// What parents and teachers use, on the real windows: a word list imported into a new week,
// the progress window, and the printed sheets read back from their PDF files.
#include "spelltestdriver.h"
#include "testfiles.h"

#include "app/frmmain.h"
#include "app/screenflow.h"
#include "games/search/frmsearch.h"
#include "games/search/lettergrid.h"
#include "pdftext.h"
#include "progress/frmprogress.h"
#include "progress/progressrecord.h"
#include "settings/programstate.h"
#include "sheets/sheetoutput.h"
#include "words/hunspellchecker.h"
#include "words/importpreview.h"
#include "words/spellcheckdialog.h"
#include "words/spellchecker.h"
#include "words/wordbank.h"
#include "words/wordlistimporter.h"

#include <QAbstractSeries>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QXYSeries>

using namespace wl;
using wl::testing::page;
using wl::testing::writeFile;

namespace
{
// Counts every word except "teh" as correctly spelled and always suggests "the", so the import's
// spelling check turns "teh" into "the"; added words are ignored.
class FakeChecker : public SpellChecker
{
public:
    bool isCorrect(const QString &word) override { return word != QLatin1String("teh"); }
    QStringList suggestions(const QString &) override { return {QStringLiteral("the")}; }
    void addWord(const QString &) override {}
};

QStringList entries(const QString &path)
{
    return wordbank::readEntries(path);
}

// Answers the dialogs that come up while `work` runs: the import preview (ticks as it is, then
// `previewAnswer`) and the spelling check (takes the first suggestion).
struct DialogAnswerer {
    // Chooses which preview button is clicked: add the pairs, or cancel the import.
    bool addPairs = true;
    int previewsSeen = 0;
    // Both stay -1 until a preview has been answered.
    int pairRows = -1, rejectedRows = -1;
    // Polls every 5 ms; the dialogs are modal and block the click that opened them, so the timer
    // fires inside their event loop and answers from there.
    QTimer timer;

    explicit DialogAnswerer(QWidget *owner)
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this, owner] {
            if (auto *preview = owner->findChild<ImportPreview *>()) {
                if (!preview->isVisible() || preview->property("answered").toBool())
                    return;
                // Marks this preview so later ticks leave it alone while it is still closing.
                preview->setProperty("answered", true);
                ++previewsSeen;
                pairRows = preview->lstPairs->rowCount();
                rejectedRows = preview->lstRejected->rowCount();
                (addPairs ? preview->cmdAddPairs : preview->cmdCancelImport)->click();
            } else if (auto *check = owner->findChild<SpellCheckDialog *>()) {
                // Each tick while the spelling dialog is visible takes the first suggestion.
                if (check->isVisible())
                    check->change();
            }
        });
        // Runs until the answerer goes out of scope and its timer is destroyed.
        timer.start();
    }
};
} // namespace

// Works through one frmMain owned by a driver, with one shared fake spelling checker and a scratch
// folder for files written and read back.
class TestParentsE2E : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void wordListsFromSchool();
    void progressWindow();
    void practiceSheetFromTheToolsMenu();
    void wordSearchSheet();

private:
    // Owns the driver; w points into it and is valid only while d lives.
    std::unique_ptr<SpellTestDriver> d;
    frmMain *w = nullptr;
    FakeChecker checker;
    QString scratch;
};

void TestParentsE2E::initTestCase()
{
    // Falls back to the system temp folder when the variable is unset.
    scratch = qEnvironmentVariable("WORDLARK_TEST_SCRATCH", QDir::tempPath());
    SpellTestDriver::prepare(scratch, 0.01);
    d = std::make_unique<SpellTestDriver>();
    w = d->window();
    // The checker must outlive every test, so it is a member of this object.
    HunspellChecker::setSharedForTesting(&checker);
}

void TestParentsE2E::cleanupTestCase()
{
    // The hooks are cleared before the driver is destroyed.
    HunspellChecker::setSharedForTesting(nullptr);
    sheets::setPrinterChooserForTesting({});
    sheets::setFileChooserForTesting({});
    WordListImporter::setFileChooserForTesting({});
    d.reset();
}

void TestParentsE2E::init()
{
    d->setOptions(0, 0);
    // Cleared so spoken() and questions() hold only this test's requests.
    d->clearTranscript();
    // A test that left another window open may have hidden the main window.
    if (!w->isVisible())
        w->show();
}

void TestParentsE2E::wordListsFromSchool()
{
    // Button 1 of the toolbar is New Week.
    page(*w).tbar1(1)->click(); // New Week
    QVERIFY(!w->WORDTEXT()->isHidden());
    QPushButton *import = w->findChild<QPushButton *>(QStringLiteral("cmdImport"));
    QPushButton *paste = w->findChild<QPushButton *>(QStringLiteral("cmdPaste"));
    QVERIFY(import && paste);
    QVERIFY(!import->isHidden() && !paste->isHidden());
    QVERIFY(!import->accessibleName().isEmpty() && !paste->accessibleName().isEmpty());
    // Neither button may cover the word box.
    QVERIFY(!import->geometry().intersects(w->WORDTEXT()->geometry()));
    QVERIFY(!paste->geometry().intersects(w->WORDTEXT()->geometry()));

    const QString list = scratch + QStringLiteral("/list.csv");
    // A heading row, a comma pair with a lower-case sentence, a tab pair in capitals, "sun" with
    // no sentence and a quoted pair whose sentence holds a comma and "teh".
    QVERIFY(writeFile(list, "Word,Sentence\r\ncat, the cat sat.\r\nDOG\tThe Dog ran.\r\nsun\r\n"
                            "\"ice cream\",\"I like teh ice cream, yes.\"\r\n"));
    // Returns the list path without showing a file dialog.
    WordListImporter::setFileChooserForTesting([list] { return list; });
    {
        DialogAnswerer answer(w);
        import->click();
        QCOMPARE(answer.previewsSeen, 1);
        QCOMPARE(answer.pairRows, 3);
        // Three pairs are kept: cat, DOG and the quoted pair.
        QCOMPARE(answer.rejectedRows, 2); // the heading and sun without its sentence
    }
    // Stored as typed pairs are: lower case, a capital to start the sentence, spelling checked.
    const QString folder = SpellTestDriver::userFolder();
    // DOG is lower-cased and "teh" became "the" through FakeChecker.
    QCOMPARE(entries(folder + "/words.dat"), (QStringList{"cat", "dog", "ice cream"}));
    QCOMPARE(entries(folder + "/sens.dat"),
             (QStringList{"The cat sat.", "The dog ran.", "I like the ice cream, yes."}));
    // Three words are stored, so the next one entered is number 4.
    QCOMPARE(w->Label1()->text(), QStringLiteral("ENTER SPELLING WORD # 4"));
    QVERIFY(w->CMDDONE()->isEnabled());
    QVERIFY(d->spoken().contains(QStringLiteral("I added 3 words from your list.")));

    // The clipboard, the same way; a cancelled preview adds nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("moon\tThe moon is round.\nstar\n"));
    {
        DialogAnswerer answer(w);
        paste->click();
        // "moon" is a pair and "star" alone is rejected.
        QCOMPARE(answer.pairRows, 1);
        QCOMPARE(answer.rejectedRows, 1);
        // The second paste is cancelled, so moon is stored only once.
        answer.addPairs = false;
        paste->click();
        QCOMPARE(answer.previewsSeen, 2);
    }
    QCOMPARE(entries(folder + "/words.dat"), (QStringList{"cat", "dog", "ice cream", "moon"}));
    QCOMPARE(w->Label1()->text(), QStringLiteral("ENTER SPELLING WORD # 5"));

    // A file that is no word list is refused with a message, and nothing changes.
    QVERIFY(writeFile(list, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
    import->click();
    // The last question shown is the refusal.
    QCOMPARE(d->questions().last(), QStringLiteral("This is not a text file."));
    // Still the four words from before.
    QCOMPARE(entries(folder + "/words.dat").size(), 4);

    // The typed pairs go on where the list ended.
    QTest::keyClicks(w->WORDTEXT(), QStringLiteral("star"));
    QTest::keyClicks(w->SENTEXT(), QStringLiteral("a star shines."));
    w->CMDNEXT()->click();
    // The first letter of the typed sentence is capitalised on storing.
    QCOMPARE(entries(folder + "/sens.dat").last(), QStringLiteral("A star shines."));
    // The typed word follows the four from the lists, so it is number 5.
    QVERIFY(d->spoken().contains(QStringLiteral("Spelling word number 5 is, star")));
}

void TestParentsE2E::progressWindow()
{
    // Three weekly records starting three weeks ago; week 0 scores 1 of 3, week 1 scores 2 of 3
    // and week 2 scores 3 of 3, and dog is missed in weeks 0 and 1.
    const QString ann = progress::progressPath(QStringLiteral("Ann"));
    QFile::remove(ann);
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-21);
    for (int week = 0; week < 3; ++week) {
        progress::TestRecord r;
        r.when = start.addDays(7 * week);
        r.answers = {{"cat", "The cat.", "cat", true},
                     {"dog", "The dog.", week == 2 ? "dog" : "dgo", week == 2},
                     {"sun", "The sun.", "sun", week != 0}};
        QVERIFY(progress::appendRecord(ann, r));
    }
    QFile f(ann);
    QVERIFY(f.open(QIODevice::Append));
    // An unfinished last line must be reported as damaged, not stop the reading.
    f.write("{\"when\":\"2026"); // a crash mid-write
    f.close();
    // Ben's folder exists with no progress file, giving a second child who has no tests.
    QDir().mkpath(wordbank::userFolder(QStringLiteral("Ben")));
    QFile::remove(progress::progressPath(QStringLiteral("Ben")));

    page(*w).menu("mnuprogress")->trigger();
    auto *window = w->findChild<frmProgress *>();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window, 30000)); // the chart's first show is slow
    QCOMPARE(window->child(), QStringLiteral("Ann"));
    // The first series is read again on each call, as the chart changes with the child picked.
    const auto points = [window] {
        const auto *series =
            qobject_cast<QXYSeries *>(window->chtScores->chart()->series().first());
        return series->points();
    };
    QCOMPARE(points().size(), 3);
    // Week 0: one right out of three gives 100/3.
    QCOMPARE(points().at(0).y(), 100.0 / 3);
    QCOMPARE(points().at(2).y(), 100.0);
    QVERIFY(window->lblEmpty->isHidden());
    QCOMPARE(window->lstMissed->item(0, 0)->text(), QStringLiteral("dog"));
    // dog is the most missed word, missed twice.
    QCOMPARE(window->lstMissed->item(0, 1)->text(), QStringLiteral("2"));
    QVERIFY(window->lblNotice->text().contains(QStringLiteral("1 damaged line")));

    const QString csv = scratch + QStringLiteral("/ann.csv");
    QVERIFY(window->exportCsvTo(csv));
    QFile out(csv);
    QVERIFY(out.open(QIODevice::ReadOnly));
    // Four newlines are expected from the three readable records.
    QCOMPARE(out.readAll().count('\n'), 4);
    // Export into a folder that does not exist fails, and a message about the file is shown.
    QVERIFY(!window->exportCsvTo(scratch + QStringLiteral("/no/such/folder/x.csv")));
    QVERIFY(d->questions().last().startsWith(QStringLiteral("The file")));

    // Another child, picked with the keyboard: no tests, an empty chart with a note.
    window->cboChild->setFocus();
    // Down moves the combo box to the next child, Ben.
    QTest::keyClick(window->cboChild, Qt::Key_Down);
    QCOMPARE(window->child(), QStringLiteral("Ben"));
    QCOMPARE(points().size(), 0);
    QVERIFY(!window->lblEmpty->isHidden());
    QVERIFY(window->lblEmpty->text().startsWith(QStringLiteral("No tests yet for Ben")));
    QCOMPARE(window->lstMissed->rowCount(), 0);
    // Nothing to export for a child without tests.
    QVERIFY(!window->cmdExport->isEnabled());

    // The command again brings the same window forward.
    page(*w).menu("mnuprogress")->trigger();
    // Still one progress window.
    QCOMPARE(w->findChildren<frmProgress *>().size(), 1);
    QVERIFY(!window->cmdClose->accessibleName().isEmpty());
    QTest::keyClick(window, Qt::Key_Escape); // closes, as Close does
    // Retried until the window has been deleted.
    QTRY_COMPARE(w->findChildren<frmProgress *>().size(), 0);
}

void TestParentsE2E::practiceSheetFromTheToolsMenu()
{
    d->writeBank({"cat", "dog", "rainbow"}, {"The cat sat.", "The dog ran.", "A rainbow."});
    const QString pdf = scratch + QStringLiteral("/practice.pdf");
    QFile::remove(pdf);
    // Sends the print to a PDF file and returns true, so printing goes on.
    sheets::setPrinterChooserForTesting([pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    page(*w).menu("mnusheet")->trigger();
    // One page holding every word of the bank.
    QList<PdfPage> pages = readPdf(pdf);
    QCOMPARE(pages.size(), 1);
    for (const char *word : {"cat", "dog", "rainbow", "Look,", "Ann"})
        QVERIFY2(pages.first().has(QString::fromLatin1(word)), word);
    // Rows in the order of the bank.
    QVERIFY(pages.first().find("cat").first().box.top() <
            pages.first().find("dog").first().box.top());

    // Save as PDF, from the same menu.
    const QString saved = scratch + QStringLiteral("/saved.pdf");
    // The suggested name is ignored; the sheet goes to the scratch file.
    sheets::setFileChooserForTesting([saved](const QString &) { return saved; });
    page(*w).menu("mnusheetpdf")->trigger();
    QVERIFY(readPdf(saved).value(0).has(QStringLiteral("rainbow")));

    // A printer that cannot print says so.
    sheets::setPrinterChooserForTesting([this](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Output into a folder that does not exist, so the printer cannot start.
        printer.setOutputFileName(scratch + QStringLiteral("/missing/folder/x.pdf"));
        return true;
    });
    page(*w).menu("mnusheet")->trigger();
    QVERIFY2(d->questions().last().startsWith(QStringLiteral("The printer could not be started")),
             qPrintable(d->questions().last()));

    // No words: the child is told, nothing is printed.
    d->writeBank({}, {});
    page(*w).menu("mnusheet")->trigger();
    QCOMPARE(d->questions().last(),
             QStringLiteral("There are no words saved to this computer, please enter them first."));
    // Later tests get the default chooser back.
    sheets::setPrinterChooserForTesting({});
}

void TestParentsE2E::wordSearchSheet()
{
    // Four short words, so the grid has words to place.
    d->writeBank({"cat", "dog", "sun", "moon"}, {"a", "b", "c", "d"});
    ProgramState::instance().introsFlag = 0;
    page(*w).menu("mnusearch")->trigger();
    frmSearch *search = nullptr;
    // The game's window is taken as the active window or, when activation lags, as any visible
    // top-level frmSearch; QTRY_VERIFY retries until one is found.
    QTRY_VERIFY((search = qobject_cast<frmSearch *>(QApplication::activeWindow())) || (search = [] {
                    for (QWidget *top : QApplication::topLevelWidgets())
                        if (auto *s = qobject_cast<frmSearch *>(top); s && s->isVisible())
                            return s;
                    return static_cast<frmSearch *>(nullptr);
                }()));
    QTRY_VERIFY(!search->FlexGrid->isHidden());
    QVERIFY(search->cmdPrint->isEnabled());
    QVERIFY(!search->cmdPrint->accessibleName().isEmpty());

    const QString pdf = scratch + QStringLiteral("/search.pdf");
    sheets::setFileChooserForTesting([pdf](const QString &) { return pdf; });
    // The save-as-PDF action is found in the print button's menu by its object name.
    QAction *save = search->cmdPrint->menu()->findChild<QAction *>(QStringLiteral("mnupdfboard"));
    QVERIFY(save);
    save->trigger();
    const QList<PdfPage> pages = readPdf(pdf);
    // Two pages: the puzzle, then the answers.
    QCOMPARE(pages.size(), 2);
    QVERIFY(!search->puzzle.placedWords.isEmpty());
    // Each word placed in the grid is listed on the first page.
    for (const QString &word : search->puzzle.placedWords)
        QVERIFY2(pages.at(0).has(word), qPrintable(word));
    QVERIFY(pages.at(1).has(QStringLiteral("Answer")));
    sheets::setFileChooserForTesting({});
    // OK leaves the game, and the main window must show again for the next test.
    search->OKButton->click();
    QTRY_VERIFY(w->isVisible());
}

QTEST_MAIN(TestParentsE2E)
#include "tst_parents.moc"
