/*
 * Builds the roles dialog by hand: four frames of four radio buttons, placed in twips, whose
 * buttons all land in the one 16-slot Check1 array by each frame's own numbering. The constructor
 * reloads the four stored role names into the program state and checks the buttons that match
 * them. OK counts equal checked captions over all 16 buttons and refuses any character shared by
 * two roles; otherwise it copies each checked caption into its role and writes all four roles back
 * to the settings. Cancel only closes.
 */
#include "characters/frmoptions.h"

#include "common/appinfo.h"
#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "ui/layoutrules.h"
#include "ui/msgbox.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace wl
{

namespace
{

// Twips to pixels through the layout rules, so every position below keeps its twip values.
int tw(int twips)
{
    return layout::twipsToPixels(twips);
}

// The four roles in order: frame, caption, stored value, the role's name in memory, and the
// button indices from top (Genie) to bottom (Peedy).
struct RoleFrame {
    const char *name;
    const char *caption;
    int left, top;
    const setting::Def &value;
    // A pointer to member, so one loop can read or write whichever of the four RoleNames fields
    // this frame stands for.
    QString RoleNames::*role;
    // The Check1 slot for each caption in kCaptions order; frame two's 7, 6, 5, 4 puts Genie at
    // slot 7 and Peedy at slot 4.
    std::array<int, 4> indices;
};
const RoleFrame kFrames[4] = {
    {"Frame1",
     "Introduction character",
     120,
     120,
     setting::StartChar,
     &RoleNames::start,
     {0, 1, 2, 3}},
    {"Frame2",
     "Word input character",
     2640,
     120,
     setting::IntroChar,
     &RoleNames::intro,
     {7, 6, 5, 4}},
    {"Frame3", "Testing character", 120, 1680, setting::AskChar, &RoleNames::ask, {11, 10, 9, 8}},
    {"Frame4",
     "Congradulate character",
     2640,
     1680,
     setting::CheckChar,
     &RoleNames::check,
     {12, 13, 14, 15}},
};
// Button captions from top to bottom; they are also the names compared with and stored in the
// roles, so changing one changes what is saved.
const char *const kCaptions[4] = {"Genie", "Robby", "Merlin", "Peedy"};

} // namespace

frmOptions::frmOptions(QWidget *mainWindow)
    : ChildDialog(mainWindow, QStringLiteral("images/about.png"), 8)
{
    setObjectName(QStringLiteral("frmOptions"));
    setFixedSize(tw(5175), tw(3735));
    // The dialog has always carried the about box's caption.
    setWindowTitle(QStringLiteral("About Vantorel Inc's Wordlark, V") + versionText());
    setAccessibleName(tr("Choose characters"));

    // Addresses of the public frame members, in the same order as kFrames.
    QGroupBox **frames[4] = {&Frame1, &Frame2, &Frame3, &Frame4};
    for (int f = 0; f < 4; ++f) {
        const RoleFrame &rf = kFrames[f];
        auto *box = new QGroupBox(tr(rf.caption), this);
        box->setObjectName(QString::fromLatin1(rf.name));
        box->setAccessibleName(tr(rf.caption));
        box->setGeometry(tw(rf.left), tw(rf.top), tw(2415), tw(1455));
        box->setStyleSheet(QStringLiteral(
            "QGroupBox { background: rgba(255,255,255,200); border: 2px solid #e0a800;"
            " border-radius: 6px; margin-top: 8px; font-weight: bold; font-size: 8pt;"
            " color: #14315e; }"
            "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"));
        *frames[f] = box;
        // The group keeps a frame's four buttons exclusive, but buttons of different frames stay
        // independent, so two roles can pick the same character until OK checks.
        auto *group = new QButtonGroup(box); // one choice per frame
        for (int k = 0; k < 4; ++k) {
            const int index = rf.indices[k];
            auto *b = new QRadioButton(QString::fromLatin1(kCaptions[k]), box);
            b->setObjectName(QStringLiteral("Check1(%1)").arg(index));
            b->setAccessibleName(
                QStringLiteral("%1: %2").arg(tr(rf.caption), QString::fromLatin1(kCaptions[k])));
            // Stacked 240 twips apart from 360 down: k = 2 sits at 840 twips.
            b->setGeometry(tw(120), tw(360 + 240 * k), tw(2175), tw(255));
            group->addButton(b);
            Check1[index] = b;
        }
    }

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setAccessibleName(tr("OK"));
    OKButton->setGeometry(tw(1200), tw(3240), tw(1215), tw(375));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(tr("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAccessibleName(tr("Cancel"));
    CancelButton->setGeometry(tw(2760), tw(3240), tw(1215), tw(375));
    connect(OKButton, &QPushButton::clicked, this, &frmOptions::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmOptions::CancelButton_Click);

    // Read the four stored names into the roles, then show them.
    RoleNames &roles = ProgramState::instance().roles;
    // Replaces whatever names were in memory with the stored ones, so the dialog opens on the
    // saved choice.
    for (const RoleFrame &rf : kFrames)
        roles.*(rf.role) = setting::readText(rf.value);
    showCurrentChoice();

    centreOnScreen();
}

void frmOptions::showCurrentChoice()
{
    const RoleNames &roles = ProgramState::instance().roles;
    for (const RoleFrame &rf : kFrames) {
        // Sorted so that the lowest slot is tried first; a stored name that matches no caption, a
        // difference of case included, leaves the whole frame unchecked.
        std::array<int, 4> sorted = rf.indices;
        std::sort(sorted.begin(), sorted.end());
        for (int index : sorted) {
            if (Check1[index]->text() == roles.*(rf.role)) { // exact, case included
                Check1[index]->setChecked(true);
                break;
            }
        }
    }
}

int frmOptions::duplicateCount(const std::array<QString, 16> &captions,
                               const std::array<bool, 16> &selected)
{
    int c = 0;
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b)
            if (captions[a] == captions[b] && selected[a] && selected[b])
                ++c;
    return c;
}

void frmOptions::OKButton_Click()
{
    std::array<QString, 16> captions;
    std::array<bool, 16> selected{};
    for (int i = 0; i < 16; ++i) {
        captions[i] = Check1[i]->text();
        selected[i] = Check1[i]->isChecked();
    }
    // With one button checked per frame the count is 4 for four different characters and at least
    // 6 once two roles share one, so 5 separates them; frames with nothing checked only lower the
    // count.
    if (duplicateCount(captions, selected) >= 5) {
        msgBox(this, QStringLiteral("Error"),
               QStringLiteral("You can only have each character performing 1 task each, please "
                              "select again"),
               QMessageBox::Ok, QMessageBox::Critical);
        return;
    }
    RoleNames &roles = ProgramState::instance().roles;
    // A frame with no checked button keeps the role read in the constructor.
    for (const RoleFrame &rf : kFrames)
        for (int index : rf.indices)
            if (selected[index])
                roles.*(rf.role) = captions[index];
    // All four are written, unchanged roles included.
    for (const RoleFrame &rf : kFrames)
        setting::writeText(rf.value, roles.*(rf.role));
    close();
}

void frmOptions::CancelButton_Click()
{
    close();
}

} // namespace wl
