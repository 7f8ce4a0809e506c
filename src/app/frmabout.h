#pragma once

#include "ui/childdialog.h"

class QLabel;
class QPushButton;

namespace wl
{

// The about box. While it is open the main window is hidden; however it closes, the main
// window is shown again.
class frmAbout : public ChildDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *mainWindow);

    QLabel *Image3 = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *lblCopyright = nullptr;
    QLabel *Label9 = nullptr; // the web link
    QLabel *lblDisclaimer = nullptr;
    QPushButton *cmdOK = nullptr;

    void Label9_Click();

protected:
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
};

} // namespace wl
