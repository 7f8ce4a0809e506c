/*
 * Turns a SheetDrawer into printed or PDF pages. printSheet and savePdf set up the device with the
 * default paper and 15 mm margins, let the user, or a test's chooser, pick a printer or path, then
 * go through printWith or writePdf to drawOn. drawOn opens the painter, scales it so that one unit
 * is one point, and hands the drawer a PageCanvas. Failures come back from drawOn as text and
 * become message boxes at the command level. The two choosers are function-local statics shared by
 * all calls; while they are empty, the real dialogs are shown.
 */
#include "sheets/sheetoutput.h"

#include "ui/msgbox.h"

#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace wl::sheets
{

namespace
{
// A static local is created on first use and stays empty until a test sets it.
std::function<bool(QPrinter &)> &printerChooser()
{
    static std::function<bool(QPrinter &)> chooser;
    return chooser;
}
std::function<QString(const QString &)> &fileChooser()
{
    static std::function<QString(const QString &)> chooser;
    return chooser;
}
} // namespace

void setPrinterChooserForTesting(std::function<bool(QPrinter &)> chooser)
{
    printerChooser() = std::move(chooser);
}

void setFileChooserForTesting(std::function<QString(const QString &suggested)> chooser)
{
    fileChooser() = std::move(chooser);
}

QPageSize defaultPaper()
{
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
               ? QPageSize(QPageSize::Letter)
               : QPageSize(QPageSize::A4);
}

QFont sheetFont(int points, bool bold)
{
    QFont f;
    f.setFamilies(
        {QStringLiteral("Andika"), QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
    // Pixel size equals point size here because drawOn scales the painter to 72 units per inch.
    f.setPixelSize(points); // the painter measures in points
    f.setBold(bold);
    return f;
}

QString drawOn(QPagedPaintDevice &device, const SheetDrawer &draw)
{
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("The printer could not be started.");
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Point);
    // Example: a 300 dpi PDF writer gives 300 / 72, about 4.17 device pixels per point.
    const qreal scale = device.logicalDpiX() / 72.0;
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    PageCanvas canvas{painter, area.size(), [&device] { return device.newPage(); }};
    draw(canvas);
    if (!painter.end())
        return QStringLiteral("The printer stopped before the sheet was finished.");
    // Only a QPrinter reports a printer state; a PDF writer skips this check.
    if (auto *printer = dynamic_cast<QPrinter *>(&device);
        printer && printer->printerState() == QPrinter::Error)
        return QStringLiteral("The printer reported an error.");
    return {};
}

QString writePdf(const QString &path, const QPageSize &paper, const SheetDrawer &draw)
{
    QPdfWriter writer(path);
    writer.setPageSize(paper);
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setCreator(QStringLiteral("Wordlark"));
    writer.setResolution(300);
    QString error = drawOn(writer, draw);
    // Any drawing failure is replaced by a message naming the file, so the user sees where the
    // write failed.
    if (!error.isEmpty())
        error =
            QStringLiteral("The file %1 could not be written.").arg(QDir::toNativeSeparators(path));
    return error;
}

bool printWith(QWidget *parent, QPrinter &printer, const SheetDrawer &draw)
{
    const QString error = drawOn(printer, draw);
    if (error.isEmpty())
        return true;
    // Names the output file when printing to a file, otherwise the printer; it is appended in
    // parentheses only when non-empty.
    const QString where = printer.outputFileName().isEmpty()
                              ? printer.printerName()
                              : QDir::toNativeSeparators(printer.outputFileName());
    msgBox(parent, QStringLiteral("Print"),
           error + (where.isEmpty() ? QString() : QStringLiteral(" (") + where + QLatin1Char(')')),
           QMessageBox::Ok, QMessageBox::Warning);
    return false;
}

void printSheet(QWidget *parent, const QString &title, const SheetDrawer &draw)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(defaultPaper());
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(title);
    // A test chooser returning false acts like cancelling the dialog: nothing is printed and no
    // message is shown.
    if (printerChooser()) {
        if (!printerChooser()(printer))
            return;
    } else {
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("dlgPrint"));
        dialog.setWindowTitle(title);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    printWith(parent, printer, draw);
}

void savePdf(QWidget *parent, const QString &suggestedName, const SheetDrawer &draw)
{
    const QString suggested = QDir::home().filePath(suggestedName);
    const QString path =
        fileChooser()
            ? fileChooser()(suggested)
            : QFileDialog::getSaveFileName(parent, QStringLiteral("Save as PDF"), suggested,
                                           QStringLiteral("PDF files (*.pdf)"));
    // An empty path means the dialog was cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    const QString error = writePdf(path, defaultPaper(), draw);
    if (!error.isEmpty())
        msgBox(parent, QStringLiteral("Save as PDF"), error, QMessageBox::Ok, QMessageBox::Warning);
}

} // namespace wl::sheets
