/*
 * Puts the "Import..." and "Paste list" buttons beside the word box of the word entry screen and
 * sends both into one preview. The constructor builds the buttons hidden and filters the word
 * box's events, so the buttons show, hide and move with the box through place(). A click builds an
 * ImportResult, either from a file picked in the open dialog (or the test chooser) or from the
 * clipboard text. preview() then shows it in ImportPreview and hands the accepted pairs to
 * NewWeek::storePairs.
 */
#include "words/wordlistimporter.h"

#include "ui/enterclicks.h"
#include "ui/mainscreen.h"
#include "ui/msgbox.h"
#include "words/importpreview.h"
#include "words/newweek.h"

#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace wl
{

namespace
{
// A function-local static, so it exists on first use; while it is empty, cmdImport_Click opens the
// real file dialog.
std::function<QString()> &fileChooser()
{
    static std::function<QString()> chooser;
    return chooser;
}
} // namespace

void WordListImporter::setFileChooserForTesting(std::function<QString()> chooser)
{
    fileChooser() = std::move(chooser);
}

WordListImporter::WordListImporter(MainScreen &screen, NewWeek &newWeek, QObject *parent)
    : QObject(parent), m_screen(screen), m_newWeek(newWeek)
{
    // The buttons are siblings of the word box, so the box's geometry() is in the same coordinates
    // that place() uses.
    QWidget *area = m_screen.WORDTEXT()->parentWidget();
    cmdImport = new QPushButton(tr("Import..."), area);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    cmdImport->setAccessibleName(tr("Import a word list from a file"));
    cmdImport->setToolTip(tr("A text or CSV file: the word, a comma or tab, its sentence"));
    cmdPaste = new QPushButton(tr("Paste list"), area);
    cmdPaste->setObjectName(QStringLiteral("cmdPaste"));
    cmdPaste->setAccessibleName(tr("Paste a word list from the clipboard"));
    cmdPaste->setToolTip(tr("Lines copied from a spreadsheet or an e-mail: the word, a comma "
                            "or tab, its sentence"));
    for (QPushButton *b : {cmdImport, cmdPaste}) {
        // The buttons take the word box's height, so they line up with it.
        b->setFixedSize(104, m_screen.WORDTEXT()->height());
        b->setStyleSheet(QStringLiteral(
            "QPushButton { background: #fff4c9; color: #14315e; border: 2px solid #e0a800;"
            " border-radius: 8px; font-weight: bold; }"
            "QPushButton:focus { border-color: #1565c0; }"
            "QPushButton:pressed { background: #ffd54a; }"));
        // The buttons stay hidden until the word box is shown; the event filter then brings them
        // up.
        b->hide();
        keys::enterClicks(b); // the main window is no dialog: Enter needs telling
    }
    connect(cmdImport, &QPushButton::clicked, this, &WordListImporter::cmdImport_Click);
    connect(cmdPaste, &QPushButton::clicked, this, &WordListImporter::cmdPaste_Click);
    // Tab reads them where they stand: Paste list, the word box, Import.
    QWidget::setTabOrder(m_screen.WORDTEXT()->previousInFocusChain(), cmdPaste);
    QWidget::setTabOrder(m_screen.WORDTEXT(), cmdImport);
    // The buttons belong to the word entry screen: they come and go, and move, with the word
    // box.
    m_screen.WORDTEXT()->installEventFilter(this);
}

bool WordListImporter::eventFilter(QObject *watched, QEvent *event)
{
    // Only the word box is acted on, and every event is passed on rather than consumed.
    if (watched == m_screen.WORDTEXT()) {
        switch (event->type()) {
        case QEvent::Show:
            // The buttons are placed before they are shown, so they never appear at a stale
            // position.
            place();
            cmdImport->show();
            cmdPaste->show();
            break;
        case QEvent::Hide:
            cmdImport->hide();
            cmdPaste->hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            place();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WordListImporter::place()
{
    const QRect box = m_screen.WORDTEXT()->geometry();
    // QRect::right() is left + width - 1, so +13 leaves the same 12-pixel gap on the right as on
    // the left. Both buttons are top-aligned with the box.
    cmdPaste->move(box.left() - 12 - cmdPaste->width(), box.top());
    cmdImport->move(box.right() + 13, box.top());
    // The buttons are raised above sibling widgets they may overlap.
    cmdPaste->raise();
    cmdImport->raise();
}

int WordListImporter::preview(const wordimport::ImportResult &result)
{
    // With nothing to preview, the message gives the file-wide problem if there is one. A problem
    // that comes with pairs or rejected lines goes to the preview instead.
    if (result.pairs.isEmpty() && result.rejectedLines.isEmpty()) {
        msgBox(m_screen.screenWindow(), tr("Import a word list"),
               result.problem.isEmpty() ? tr("There are no words in this list.") : result.problem,
               QMessageBox::Ok, QMessageBox::Warning);
        return 0;
    }
    QPointer<ImportPreview> dialog =
        new ImportPreview(result, m_newWeek.pairsLeft(), m_screen.screenWindow());
    // exec() runs a nested event loop; if the dialog is destroyed during it, the QPointer turns
    // null and no pairs are taken.
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The dialog is deleted only after its own event loop has ended.
    const QList<QPair<QString, QString>> pairs =
        dialog ? dialog->acceptedPairs() : QList<QPair<QString, QString>>{};
    delete dialog;
    if (!accepted || !m_screen.WORDTEXT()->isVisible())
        return 0; // cancelled, or another command took the screen meanwhile
    // The count returned is whatever storePairs reports as stored.
    return m_newWeek.storePairs(pairs);
}

void WordListImporter::cmdImport_Click()
{
    const QString path =
        fileChooser() ? fileChooser()()
                      : QFileDialog::getOpenFileName(m_screen.screenWindow(),
                                                     tr("Import a word list"), QDir::homePath(),
                                                     tr("Word lists (*.txt *.csv *.tsv);;All files "
                                                        "(*)"));
    // An empty path means the dialog or the chooser was cancelled.
    if (path.isEmpty())
        return;
    preview(wordimport::readWordListFile(path));
}

void WordListImporter::cmdPaste_Click()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) {
        msgBox(m_screen.screenWindow(), tr("Paste a word list"),
               tr("The clipboard holds no text. Copy the list first: one word a line, then a "
                  "comma or a tab, then its sentence."));
        return;
    }
    // The clipboard text is re-encoded as UTF-8 with no byte-order mark, so it takes the parser's
    // UTF-8 path under the same size and line limits as a file.
    preview(wordimport::parseWordListImport(text.toUtf8()));
}

} // namespace wl
