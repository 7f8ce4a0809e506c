/*
 * Shows one child's spelling record in a window: a combo box of children, a chart of test scores
 * over time, a table of the most missed words and a notice line. Choosing a child runs showChild,
 * which reads the record file, redraws the chart, refills the table, gathers notices and enables
 * export. The empty-chart note is a label laid over the chart view and kept centred on resize
 * through an event filter. m_read holds the last read, so export writes the record being shown.
 */
#include "progress/frmprogress.h"

#include "common/apppaths.h"
#include "settings/programstate.h"
#include "ui/enterclicks.h"
#include "ui/msgbox.h"
#include "words/usernames.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSaveFile>
#include <QScatterSeries>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace wl
{

namespace
{
constexpr int kMostMissedShown = 15;

// Sets both names in one call, so each widget is created and named in a single expression.
template <typename T> T *named(T *w, const char *name, const QString &accessible)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(accessible);
    return w;
}
} // namespace

frmProgress::frmProgress(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmProgress"));
    setAccessibleName(tr("Progress"));
    setWindowTitle(tr("Wordlark progress"));
    // Closing deletes the window, so each opening builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(820, 560);

    auto *childLabel = named(new QLabel(tr("&Child:"), this), "lblChild", tr("Child"));
    cboChild = named(new QComboBox(this), "cboChild", tr("Child"));
    childLabel->setBuddy(cboChild);
    cmdExport = named(new QPushButton(tr("&Export to CSV..."), this), "cmdExport",
                      tr("Export the record to a CSV file"));
    cmdClose = named(new QPushButton(tr("Close"), this), "cmdClose", tr("Close"));

    m_chart = new QChart();
    m_chart->setTitle(tr("Test scores"));
    m_chart->legend()->hide();
    m_chart->setAnimationOptions(QChart::NoAnimation);
    // Both series belong to the chart. The line joins the scores, and the scatter marks each
    // plotted test, so a single test is still visible.
    m_line = new QLineSeries(m_chart);
    m_points = new QScatterSeries(m_chart);
    m_points->setMarkerSize(8);
    m_chart->addSeries(m_line);
    m_chart->addSeries(m_points);
    m_xAxis = new QDateTimeAxis(m_chart);
    m_xAxis->setTitleText(tr("Date of the test"));
    m_yAxis = new QValueAxis(m_chart);
    m_yAxis->setRange(0, 100);
    m_yAxis->setLabelFormat(QStringLiteral("%d%%"));
    m_yAxis->setTitleText(tr("Words right"));
    m_chart->addAxis(m_xAxis, Qt::AlignBottom);
    m_chart->addAxis(m_yAxis, Qt::AlignLeft);
    for (QAbstractSeries *s :
         {static_cast<QAbstractSeries *>(m_line), static_cast<QAbstractSeries *>(m_points)}) {
        s->attachAxis(m_xAxis);
        s->attachAxis(m_yAxis);
    }
    // The dots take the line's colour so the two series read as one.
    m_points->setColor(m_line->color());
    chtScores = named(new QChartView(m_chart, this), "chtScores", tr("Scores over the weeks"));
    chtScores->setRenderHint(QPainter::Antialiasing);
    chtScores->setMinimumSize(420, 300);

    // Over the empty chart: what will appear there, instead of an error.
    lblEmpty = named(new QLabel(chtScores), "lblEmpty", tr("No tests yet"));
    lblEmpty->setAlignment(Qt::AlignCenter);
    lblEmpty->setWordWrap(true);
    chtScores->installEventFilter(this);
    lblEmpty->setStyleSheet(QStringLiteral("QLabel { background: rgba(255,255,255,220);"
                                           " border: 1px solid #90caf9; border-radius: 8px;"
                                           " padding: 12px; font-size: 14pt; color: #14315e; }"));

    lblNotice = named(new QLabel(this), "lblNotice", tr("Notice about the record"));
    lblNotice->setWordWrap(true);
    lblNotice->setStyleSheet(QStringLiteral("color: #8d3b00;"));

    auto *missedLabel = named(new QLabel(tr("Words missed most often:"), this), "lblMissed",
                              tr("Words missed most often"));
    lstMissed = named(new QTableWidget(0, 2, this), "lstMissed", tr("Words missed most often"));
    missedLabel->setBuddy(lstMissed);
    lstMissed->setHorizontalHeaderLabels({tr("Word"), tr("Times missed")});
    lstMissed->verticalHeader()->hide();
    lstMissed->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstMissed->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lstMissed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstMissed->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstMissed->setTabKeyNavigation(false); // Tab goes on to the next control; arrows move in it
    lstMissed->setFixedWidth(240);

    auto *top = new QHBoxLayout;
    top->addWidget(childLabel);
    top->addWidget(cboChild, 1);
    top->addStretch(2);
    top->addWidget(cmdExport);
    auto *side = new QVBoxLayout;
    side->addWidget(missedLabel);
    side->addWidget(lstMissed, 1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(chtScores, 1);
    middle->addLayout(side);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblNotice, 1);
    bottom->addWidget(cmdClose);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(middle, 1);
    all->addLayout(bottom);

    connect(cboChild, &QComboBox::currentTextChanged, this, &frmProgress::showChild);
    connect(cmdExport, &QPushButton::clicked, this, &frmProgress::exportClicked);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // As the window reads: the top row, the chart and the list beside it, then Close.
    setTabOrder(cboChild, cmdExport);
    setTabOrder(cmdExport, chtScores);
    setTabOrder(chtScores, lstMissed);
    setTabOrder(lstMissed, cmdClose);
    keys::enterClicksInside(this); // a window of its own, not a dialog: Enter needs telling

    fillChildren();
}

void frmProgress::fillChildren()
{
    // Only folder names under Users that pass isSafeUserName become choices.
    QStringList names;
    for (const QString &name :
         QDir(appPath(QStringLiteral("Users"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (isSafeUserName(name))
            names << name;
    const QString current = ProgramState::instance().currentUser;
    {
        // The blocker stops addItems and setCurrentIndex from calling showChild for each change;
        // showChild is called once after the block ends.
        const QSignalBlocker block(cboChild);
        cboChild->addItems(names);
        const int at = int(names.indexOf(current));
        // An unknown or empty current user falls back to the first child. With no children the
        // text is empty, and showChild shows the no-child note.
        cboChild->setCurrentIndex(at >= 0 ? at : 0);
    }
    showChild(cboChild->currentText());
}

QString frmProgress::child() const
{
    return cboChild->currentText();
}

void frmProgress::showChild(const QString &name)
{
    // A listed name other than the current text is selected, which emits currentTextChanged and
    // calls this again with the combo box already matching. A name not in the list is shown
    // without changing the selection.
    if (cboChild->currentText() != name) {
        const int at = cboChild->findText(name);
        if (at >= 0) {
            cboChild->setCurrentIndex(at); // comes back here through the signal
            return;
        }
    }
    // A name that fails isSafeUserName reads nothing, so the chart, table and notes come out
    // empty.
    m_read = isSafeUserName(name) ? progress::readRecords(progress::progressPath(name))
                                  : progress::ReadResult{};

    // The chart shows the week's tests; practices are only the hard words, so their scores
    // would draw a misleading line. Their misses still count below.
    QList<QPointF> points;
    for (const progress::TestRecord &r : std::as_const(m_read.records))
        if (!r.practice)
            points.append(QPointF(double(r.when.toMSecsSinceEpoch()), r.scorePercent()));
    m_line->replace(points);
    m_points->replace(points);
    if (points.isEmpty()) {
        const QDateTime now = QDateTime::currentDateTime();
        // With no points the axis shows the last four weeks, so the empty chart still has dates.
        m_xAxis->setRange(now.addDays(-28), now);
    } else {
        // A day either side, so a single test still has room.
        m_xAxis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(points.first().x())).addDays(-1),
                          QDateTime::fromMSecsSinceEpoch(qint64(points.last().x())).addDays(1));
    }
    // Fewer ticks are used when there is one point or none.
    m_xAxis->setTickCount(points.size() > 1 ? 6 : 3);
    // Days and months for a school year, months and years beyond.
    const bool longSpan = m_xAxis->min().daysTo(m_xAxis->max()) > 300;
    m_xAxis->setFormat(longSpan ? QStringLiteral("MMM yyyy") : QStringLiteral("d MMM"));
    m_chart->setTitle(name.isEmpty() ? tr("Test scores") : tr("Test scores of %1").arg(name));

    lblEmpty->setVisible(points.isEmpty());
    lblEmpty->setText(name.isEmpty()
                          ? tr("No child has signed in yet.")
                          : tr("No tests yet for %1.\nEach finished spelling test adds a point "
                               "here, with the share of words spelled right.")
                                .arg(name));
    // The label's text changed above, so its size and position are worked out again.
    placeEmptyNote();

    const QList<progress::MissCount> missed =
        progress::mostMissed(m_read.records, kMostMissedShown);
    // The row count is set first, then each row is filled; the table owns the items.
    lstMissed->setRowCount(int(missed.size()));
    for (int i = 0; i < int(missed.size()); ++i) {
        lstMissed->setItem(i, 0, new QTableWidgetItem(missed.at(i).word));
        auto *count = new QTableWidgetItem(QString::number(missed.at(i).misses));
        count->setTextAlignment(Qt::AlignCenter);
        lstMissed->setItem(i, 1, count);
    }

    QStringList notes;
    if (!m_read.problem.isEmpty())
        notes << m_read.problem;
    if (m_read.onlyNewest)
        notes << tr("The record is very large; only its newest tests are shown.");
    if (m_read.skippedLines > 0)
        notes << tr("%n damaged line(s) of the record were skipped.", nullptr, m_read.skippedLines);
    lblNotice->setText(notes.join(QLatin1Char(' ')));
    // Export is enabled when any record exists, practices included, even if the chart is empty.
    cmdExport->setEnabled(!m_read.records.isEmpty());
}

void frmProgress::placeEmptyNote()
{
    // A fixed width with word wrap lets adjustSize find the height the text needs before the label
    // is centred.
    lblEmpty->setFixedWidth(320);
    lblEmpty->adjustSize();
    lblEmpty->move((chtScores->width() - lblEmpty->width()) / 2,
                   (chtScores->height() - lblEmpty->height()) / 2);
}

void frmProgress::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window, as it does a dialog.
    if (event->key() == Qt::Key_Escape) {
        // With WA_DeleteOnClose set, closing also deletes the window.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmProgress::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the chart view move the note; every event still goes on to the base filter.
    if (watched == chtScores && event->type() == QEvent::Resize)
        placeEmptyNote();
    return QWidget::eventFilter(watched, event);
}

bool frmProgress::exportCsvTo(const QString &path)
{
    QSaveFile f(path);
    const QByteArray csv = progress::toCsv(m_read.records);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
    // a short write or a failed commit therefore leaves any existing file as it was and shows the
    // error.
    if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size() || !f.commit()) {
        msgBox(this, tr("Export"),
               tr("The file %1 could not be written: %2").arg(path, f.errorString()),
               QMessageBox::Ok, QMessageBox::Warning);
        return false;
    }
    return true;
}

void frmProgress::exportClicked()
{
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export the record"),
        QDir::home().filePath(child() + QStringLiteral("-spelling.csv")), tr("CSV files (*.csv)"));
    if (!path.isEmpty())
        exportCsvTo(path);
}

} // namespace wl
