/*
 * Shows the pairs an import understood as a table with a tick in each word cell, lists the
 * rejected lines with their line number and reason, and puts a summary line above both. Ticking or
 * unticking a row runs updateSummary() again. It counts the ticked rows through acceptedPairs()
 * and turns Add off when nothing is ticked or the week has no room. acceptedPairs() maps each
 * ticked row back to the pair at the same index in the stored result, so the rows keep the order
 * in which they were filled.
 */
#include "words/importpreview.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wl
{

ImportPreview::ImportPreview(const wordimport::ImportResult &result, int room, QWidget *parent)
    : QDialog(parent), m_result(result), m_room(room)
{
    setObjectName(QStringLiteral("dlgImportPreview"));
    setAccessibleName(tr("Word list preview"));
    setWindowTitle(tr("Import a word list"));
    resize(680, 520);

    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setAccessibleName(tr("What the list gave"));
    lblSummary->setWordWrap(true);

    auto *pairsLabel =
        new QLabel(tr("&Words and sentences understood (untick to leave one out):"), this);
    pairsLabel->setObjectName(QStringLiteral("lblPairs"));
    pairsLabel->setAccessibleName(tr("Words and sentences understood"));
    // One row per understood pair, with one column for the word and one for the sentence.
    lstPairs = new QTableWidget(int(result.pairs.size()), 2, this);
    lstPairs->setObjectName(QStringLiteral("lstPairs"));
    lstPairs->setAccessibleName(tr("Words and sentences understood"));
    pairsLabel->setBuddy(lstPairs);
    lstPairs->setHorizontalHeaderLabels({tr("Word"), tr("Sentence")});
    lstPairs->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lstPairs->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lstPairs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstPairs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstPairs->setTabKeyNavigation(false); // Tab goes on to the next control; arrows move in it
    for (int i = 0; i < int(result.pairs.size()); ++i) {
        auto *word = new QTableWidgetItem(result.pairs.at(i).word);
        // The word cell can be ticked and selected but not edited. The sentence cell keeps its
        // default flags, and NoEditTriggers above keeps it from being edited too.
        word->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        word->setCheckState(Qt::Checked);
        lstPairs->setItem(i, 0, word);
        lstPairs->setItem(i, 1, new QTableWidgetItem(result.pairs.at(i).sentence));
    }
    // Space on a selected row ticks or unticks it, so the list works without a mouse.
    connect(lstPairs, &QTableWidget::itemChanged, this, &ImportPreview::updateSummary);

    auto *rejectedLabel = new QLabel(tr("&Lines not understood (not added):"), this);
    rejectedLabel->setObjectName(QStringLiteral("lblRejected"));
    rejectedLabel->setAccessibleName(tr("Lines not understood"));
    lstRejected = new QTableWidget(int(result.rejectedLines.size()), 3, this);
    lstRejected->setObjectName(QStringLiteral("lstRejected"));
    lstRejected->setAccessibleName(tr("Lines not understood"));
    rejectedLabel->setBuddy(lstRejected);
    lstRejected->setHorizontalHeaderLabels({tr("Line"), tr("Text"), tr("Why")});
    lstRejected->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lstRejected->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lstRejected->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    lstRejected->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRejected->setTabKeyNavigation(false);
    lstRejected->verticalHeader()->hide();
    for (int i = 0; i < int(result.rejectedLines.size()); ++i) {
        const wordimport::RejectedLine &r = result.rejectedLines.at(i);
        lstRejected->setItem(i, 0, new QTableWidgetItem(QString::number(r.line)));
        lstRejected->setItem(i, 1, new QTableWidgetItem(r.text));
        lstRejected->setItem(i, 2, new QTableWidgetItem(r.reason));
    }
    // With no rejected lines, the label and table are hidden and the pairs table takes the space.
    const bool anyRejected = !result.rejectedLines.isEmpty();
    rejectedLabel->setVisible(anyRejected);
    lstRejected->setVisible(anyRejected);

    auto *buttons = new QDialogButtonBox(this);
    cmdAddPairs = buttons->addButton(tr("&Add the words"), QDialogButtonBox::AcceptRole);
    cmdAddPairs->setObjectName(QStringLiteral("cmdAddPairs"));
    cmdAddPairs->setAccessibleName(tr("Add the ticked words to this week"));
    cmdCancelImport = buttons->addButton(QDialogButtonBox::Cancel);
    cmdCancelImport->setObjectName(QStringLiteral("cmdCancelImport"));
    cmdCancelImport->setAccessibleName(tr("Cancel the import"));
    // Enter in the dialog presses Add.
    cmdAddPairs->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);
    layout->addWidget(pairsLabel);
    // Stretch factors 3 and 2 divide spare height between the two tables.
    layout->addWidget(lstPairs, 3);
    layout->addWidget(rejectedLabel);
    layout->addWidget(lstRejected, 2);
    layout->addWidget(buttons);
    lstPairs->setFocus();
    updateSummary();
}

QList<QPair<QString, QString>> ImportPreview::acceptedPairs() const
{
    QList<QPair<QString, QString>> out;
    // Row i is pair i: the rows are filled in result order and nothing here sorts them.
    for (int i = 0; i < lstPairs->rowCount(); ++i)
        if (lstPairs->item(i, 0)->checkState() == Qt::Checked)
            out.append({m_result.pairs.at(i).word, m_result.pairs.at(i).sentence});
    return out;
}

void ImportPreview::updateSummary()
{
    const int ticked = int(acceptedPairs().size());
    // %n passes the count to the translation so it can choose singular or plural.
    QString text = tr("%n word(s) understood", nullptr, int(m_result.pairs.size()));
    if (!m_result.rejectedLines.isEmpty())
        text += tr(", %n line(s) not understood", nullptr, int(m_result.rejectedLines.size()));
    text += QLatin1Char('.');
    // Example: 12 pairs, 10 ticked, room 8. Since 10 > 8, the sentence about room for 8 more words
    // is added after the counts.
    if (ticked > m_room)
        text += QLatin1Char(' ') + tr("This week has room for %n more word(s): only the first "
                                      "ones ticked are added.",
                                      nullptr, m_room);
    // The result's own problem text, if any, ends the summary.
    if (!m_result.problem.isEmpty())
        text += QLatin1Char(' ') + m_result.problem;
    lblSummary->setText(text);
    // With room 0, Add stays off even when rows are ticked, and only Cancel is left to press.
    cmdAddPairs->setEnabled(ticked > 0 && m_room > 0);
}

} // namespace wl
