#pragma once

#include "progress/progressrecord.h"

#include <QWidget>

class QChart;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class QLabel;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QTableWidget;
class QValueAxis;

namespace wl
{

// Tools > Progress: for a parent, one child's scores over the weeks, the words missed most
// often, and the whole record as a spreadsheet file.
class frmProgress : public QWidget
{
    Q_OBJECT
public:
    explicit frmProgress(QWidget *parent = nullptr);

    // Shows the record of this child (one of the children in the list).
    void showChild(const QString &name);
    QString child() const;
    const progress::ReadResult &shown() const { return m_read; }
    // Writes the shown child's record as CSV; false (and a message box) when it cannot.
    bool exportCsvTo(const QString &path);

    // Read by tests and the benchmark.
    QComboBox *cboChild = nullptr;
    QChartView *chtScores = nullptr;
    QTableWidget *lstMissed = nullptr;
    QLabel *lblEmpty = nullptr;
    QLabel *lblNotice = nullptr;
    QPushButton *cmdExport = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placeEmptyNote();
    void fillChildren();
    void exportClicked();

    QChart *m_chart = nullptr;
    QLineSeries *m_line = nullptr;
    QScatterSeries *m_points = nullptr;
    QDateTimeAxis *m_xAxis = nullptr;
    QValueAxis *m_yAxis = nullptr;
    progress::ReadResult m_read;
};

} // namespace wl
