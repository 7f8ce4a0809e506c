#pragma once

#include <QObject>
#include <QStringList>

namespace wl
{

class MainScreen;

// Tools > Print practice sheet and Save practice sheet as PDF: the week's words of the
// signed-in child on a "look, say, cover, write, check" sheet.
class SheetCommands : public QObject
{
    Q_OBJECT
public:
    SheetCommands(MainScreen &screen, QObject *parent);

    void mnusheet_Click();
    void mnusheetpdf_Click();
    // The words the sheet shows; empty (and the user told) when there are none.
    QStringList sheetWords();

private:
    MainScreen &m_screen;
};

} // namespace wl
