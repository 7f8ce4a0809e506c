#pragma once

#include <QFont>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace wl::sheets
{

// Draws the pages of a sheet. The painter measures in points (1/72 inch) from the top left of
// the printable area, which is `page` points large; `newPage` starts the next page and returns
// false when the device cannot.
struct PageCanvas {
    QPainter &painter;
    QSizeF page;
    std::function<bool()> newPage;
};
using SheetDrawer = std::function<void(PageCanvas &)>;

// Letter where the system's measurement is American, A4 elsewhere.
QPageSize defaultPaper();

// Draws the sheet on a device already set up (a printer or a PDF writer). Returns why it
// failed, or an empty text.
QString drawOn(QPagedPaintDevice &device, const SheetDrawer &draw);
// Writes the sheet to a PDF file on the given paper. Returns why it failed, or an empty text.
QString writePdf(const QString &path, const QPageSize &paper, const SheetDrawer &draw);
// Prints on a printer chosen already; a failure is told in a message box. True when printed.
bool printWith(QWidget *parent, QPrinter &printer, const SheetDrawer &draw);

// The commands: the print dialog, then printing; or a file dialog, then a PDF. Either tells
// the user in a message box when it fails.
void printSheet(QWidget *parent, const QString &title, const SheetDrawer &draw);
void savePdf(QWidget *parent, const QString &suggestedName, const SheetDrawer &draw);

// Tests: stand-ins for the print dialog (set up the printer, true to print) and for the file
// dialog (the path chosen, empty to cancel). Empty functions bring the dialogs back.
void setPrinterChooserForTesting(std::function<bool(QPrinter &)> chooser);
void setFileChooserForTesting(std::function<QString(const QString &suggested)> chooser);

// The child-friendly type of the sheets, `points` tall on the page.
QFont sheetFont(int points, bool bold = false);

} // namespace wl::sheets
