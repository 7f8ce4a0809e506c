#pragma once

#include "ui/childdialog.h"

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace wl
{

// The roles dialog: which character plays each of the four roles for the signed-in child.
// While it is open the main window is hidden; however it closes, the main window comes back.
class frmOptions : public ChildDialog
{
    Q_OBJECT
public:
    explicit frmOptions(QWidget *mainWindow);

    // c of the duplicate check: for every ordered pair of buttons (a button with itself
    // included) with equal captions that are both selected, one. Four different characters
    // give 4; every pair of roles sharing a character adds 2.
    static int duplicateCount(const std::array<QString, 16> &captions,
                              const std::array<bool, 16> &selected);

    void OKButton_Click();
    void CancelButton_Click();

    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
    std::array<QRadioButton *, 16> Check1{};
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

private:
    void showCurrentChoice();
};

} // namespace wl
