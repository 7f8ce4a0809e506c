// The main window's own commands: the toolbar, the Options and Help menus, the on-screen
// keyboard and the settings of the current child.
#include "app/frmabout.h"
#include "app/frmmain.h"
#include "characters/rolecharacters.h"
#include "characters/sayings.h"
#include "characters/speechengine.h"
#include "common/appinfo.h"
#include "common/dates.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "settings/settingdefs.h"
#include "ui/editorlaunch.h"
#include "ui/helpviewer.h"
#include "ui/keyboardframe.h"
#include "ui/webpage.h"
#include "words/wordbank.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace wl
{

namespace
{

// Each path is opened in list order; an empty list opens nothing.
void openInEditors(const QStringList &paths)
{
    for (const QString &path : paths)
        openInEditor(path);
}

// Only the stored values 0 and 1 move the mark: 0 clears it, 1 sets it, and any other value, say
// 2, leaves the item as it was.
void applyMark(QAction *item, qint16 flag)
{
    if (flag == 0)
        item->setChecked(false);
    else if (flag == 1)
        item->setChecked(true);
}

} // namespace

// Reads the signed-in child's stored choices into the shared ProgramState, then brings the window
// into line with them: full screen, easy-read, English, the three Options marks and the toolbar.
void frmMain::GetUserValues()
{
    ProgramState &st = ProgramState::instance();
    st.toolbarFlag = setting::readFlag(setting::Toolbar);
    st.jokesFlag = setting::readFlag(setting::Jokes);
    st.helpFlag = setting::readFlag(setting::Help);
    st.introsFlag = setting::readFlag(setting::Intros);
    // Each child's own choice of a full screen; the window follows it when the child signs in.
    const bool fullScreen = setting::readFlag(setting::FullScreen) == 1;
    ui.mnufullscreen->setChecked(fullScreen);
    // XOR flips only the full-screen bit and keeps any other state bits. It runs only when the
    // window differs from the choice, so it never toggles the window out of the state that was
    // asked for.
    if (fullScreen != isFullScreen())
        setWindowState(windowState() ^ Qt::WindowFullScreen);
    // setEasyRead returns early when the look already matches, so a sign-in with an unchanged
    // choice does not rescale the window.
    setEasyRead(setting::readFlag(setting::EasyRead) == 1);
    setEnglish(english::chosen(setting::readText(setting::English), QLocale::system().name()));

    // Text that does not parse gives an invalid date, and updateCheckDate keeps its earlier value.
    const QDate udate = textToDate(setting::readText(setting::Udate));
    if (udate.isValid())
        st.updateCheckDate = udate;

    st.newsDate = setting::readText(setting::Pdate);
    st.lastSeenText = setting::readText(setting::Ldate);
    st.firstVisit = setting::readText(setting::First);
    st.roles.start = setting::readText(setting::StartChar);
    st.roles.intro = setting::readText(setting::IntroChar);
    st.roles.ask = setting::readText(setting::AskChar);
    st.roles.check = setting::readText(setting::CheckChar);

    processPendingEvents();

    // Only non-empty text that parses replaces lastSeenDate; otherwise the earlier date stays.
    if (!st.lastSeenText.isEmpty()) {
        const QDate d = textToDate(st.lastSeenText);
        if (d.isValid())
            st.lastSeenDate = d;
    }

    applyMark(ui.mnujoke, st.jokesFlag);
    applyMark(ui.mnucharhelp, st.helpFlag);
    applyMark(ui.mnuintroon, st.introsFlag);

    // A flag of 0 means shown and 1 means hidden. ShowToolbar and HideToolbar write the flag back,
    // so this rewrites the value just read. Any other value leaves the toolbar as it stands.
    if (st.toolbarFlag == 0)
        ShowToolbar();
    else if (st.toolbarFlag == 1)
        HideToolbar();
}

// The choice is stored per child through setting::writeFlag, so GetUserValues applies it again at
// the child's next sign-in.
void frmMain::mnufullscreen_Click(bool on)
{
    ui.mnufullscreen->setChecked(on);
    if (on != isFullScreen())
        setWindowState(windowState() ^ Qt::WindowFullScreen);
    setting::writeFlag(setting::FullScreen, on ? 1 : 0);
}

void frmMain::setEnglish(english::Variant v)
{
    // mnuenglishItems is sized by kVariants, so item i is the mark for variant i, and only the
    // item matching v ends up checked.
    for (size_t i = 0; i < ui.mnuenglishItems.size(); ++i)
        ui.mnuenglishItems[i]->setChecked(english::kVariants[i] == v);
    SpeechEngine::setEnglishVoice(english::speechVoice(v));
}

void frmMain::mnuenglish_Click(english::Variant v)
{
    setEnglish(v);
    // The variant is stored as its code text, which GetUserValues hands back to english::chosen.
    setting::writeText(setting::English, english::code(v));
}

void frmMain::mnueasyread_Click(bool on)
{
    // setEasyRead restyles first, and the choice is stored only after that, as 1 or 0.
    setEasyRead(on);
    setting::writeFlag(setting::EasyRead, on ? 1 : 0);
}

// ---- Toolbar --------------------------------------------------------------------------------

void frmMain::HideToolbar()
{
    // Without the toolbar the banner moves to the top and Image2 sits 56 design units lower.
    // ShowToolbar moves both 56 units further down to make room for the toolbar row.
    ui.Image1->move(ui.Image1->x(), 0);
    ui.Image2->move(ui.Image2->x(), layout::scaled(56, m_scale));
    // tbar1 has no button at index 9, so its slot is null and is skipped.
    for (QToolButton *b : ui.tbar1)
        if (b)
            b->setVisible(false);
    // A checked mnuhide stands for a hidden toolbar. applyScale reads this mark to place the
    // pictures, so it must change together with the buttons.
    ui.mnuhide->setChecked(true);
    ProgramState::instance().toolbarFlag = 1;
    setting::writeFlag(setting::Toolbar, 1);
}

void frmMain::ShowToolbar()
{
    ui.Image1->move(ui.Image1->x(), layout::scaled(56, m_scale));
    ui.Image2->move(ui.Image2->x(), layout::scaled(112, m_scale));
    for (QToolButton *b : ui.tbar1)
        if (b)
            b->setVisible(true);
    ui.mnuhide->setChecked(false);
    ProgramState::instance().toolbarFlag = 0;
    setting::writeFlag(setting::Toolbar, 0);
}

void frmMain::mnuhide_Click()
{
    // A checked mark shows the toolbar and an unchecked one hides it. Either call then sets the
    // mark to match the new state.
    if (ui.mnuhide->isChecked())
        ShowToolbar();
    else
        HideToolbar();
}

// Shared first step of most toolbar commands. The characters are unloaded and the screen is
// cleared, then queued events run, help returns to topic 1 and the interrupt flag is raised.
void frmMain::commonPrelude()
{
    m_roles->UnloadChars();
    ScreenClear();
    processPendingEvents();
    ProgramState::instance().helpTopic = 1;
    ProgramState::instance().interrupt = 1; // a test in progress stops at its next step
}

// index is the toolbar button's position. Index 9 has no button, and indexes 7 and 10 skip
// commonPrelude, so the screen stays as it was.
void frmMain::toolbarClick(int index)
{
    switch (index) {
    case 0:
        commonPrelude();
        // Start over also disables the toolbar buttons before handing over to the procedure.
        HideMenu();
        emit startOverChosen();
        break;
    case 1:
        commonPrelude();
        emit newWeekChosen();
        break;
    case 2:
        commonPrelude();
        emit beginTestChosen();
        break;
    case 8:
        commonPrelude();
        // Shows all three game pictures with their frames. Help topic 7 replaces the 1 that
        // commonPrelude set.
        for (int i = 0; i < int(ui.cmdgame.size()); ++i) {
            ui.cmdgame[i]->show();
            ui.Shape1[i]->show();
        }
        ProgramState::instance().helpTopic = 7;
        break;
    case 3:
        commonPrelude();
        {
            // Only a name that stays inside Users/ ever becomes a path to open.
            const QString user = ProgramState::instance().currentUser;
            // The word and sentence files open only when the child has a word bank; otherwise the
            // screen is just cleared.
            if (wordbank::hasBank(user))
                openInEditors({wordbank::wordsPath(user), wordbank::sensPath(user)});
        }
        break;
    case 4:
        commonPrelude();
        // Opens the four sayings lists (jokes, correct, wrong and introductions) for editing.
        openInEditors({sayingsPath(SayingsList::Jokes), sayingsPath(SayingsList::Correct),
                       sayingsPath(SayingsList::Wrong), sayingsPath(SayingsList::Introductions)});
        break;
    case 5:
        commonPrelude();
        m_roles->mnuchar_Click();
        break;
    case 6:
        commonPrelude();
        mnuexit_Click();
        break;
    case 7:
        mnuhelpcontent_Click();
        break;
    case 10:
        openWebPage();
        break;
    default:
        break;
    }
}

// ---- Options --------------------------------------------------------------------------------

void frmMain::optionToggle(QAction *item, qint16 &flag, const setting::Def &value, bool wasChecked)
{
    // The mark and the flag both take the opposite of wasChecked: a checked item becomes unchecked
    // with flag 0. The flag is stored at once.
    item->setChecked(!wasChecked);
    flag = wasChecked ? 0 : 1;
    setting::writeFlag(value, flag);
}

// ---- Help, web page, about box ----------------------------------------------------------------

void frmMain::mnuhelpcontent_Click()
{
    openHelp(1);
}

void frmMain::openHelp(int topic)
{
    showHelp(topic, this);
}

void frmMain::openWebPage()
{
    openMakerWebPage();
}

void frmMain::mnuvisit_Click()
{
    // Clears like commonPrelude, but leaves the help topic and the interrupt flag unchanged.
    m_roles->UnloadChars();
    ScreenClear();
    processPendingEvents();
    openWebPage();
}

void frmMain::mnuabout_Click()
{
    m_roles->UnloadChars();
    ScreenClear();
    processPendingEvents();
    // The main window is hidden while the about box shows. The box has this window as its parent,
    // so Qt deletes it together with the window.
    hide();
    auto *about = new frmAbout(this);
    about->show();
}

// ---- On-screen keyboard -----------------------------------------------------------------------

void frmMain::frmkey_Click()
{
    // Switches the keyboard between its closed and open heights; keyboardOpen tells the two apart
    // by the height alone.
    const bool wasOpen = keyboardOpen();
    const auto px = [this](int v) { return layout::scaled(v, m_scale); };
    ui.frmkey->resize(ui.frmkey->width(),
                      px(wasOpen ? layout::kKeyboardClosedHeight : layout::kKeyboardOpenHeight));
    ui.frmkey->setCaption(wasOpen ? tr("Show Keyboard") : tr("Hide Keyboard"));
    // Design offsets from the centre of the content height. Opening moves the buttons to 50, the
    // answer box to -25 and the keyboard to 135. Closing moves them back to 125, 50 and 150.
    const int buttonsOffset = wasOpen ? 125 : 50;
    const int H = centralWidget()->height();
    const auto top = [H, &px](QWidget *w, int offset) {
        w->move(w->x(), layout::centred(H, w->height(), px(offset)));
    };
    top(ui.CMDRPT, buttonsOffset);
    top(ui.CMDCON2, buttonsOffset);
    top(ui.TESTWORD, wasOpen ? 50 : -25);
    top(ui.frmkey, wasOpen ? 150 : 135);
}

void frmMain::cmdalpha_Click(int index)
{
    // 22 deletes a letter, 34 clears the box and 11 acts as Enter. Any other index in 0..34
    // appends that key's caption, and indexes outside that range do nothing.
    switch (index) {
    case 22: // Delete
        // The check keeps chopped from being called on an empty box.
        if (!ui.TESTWORD->text().isEmpty())
            ui.TESTWORD->setText(ui.TESTWORD->text().chopped(1));
        break;
    case 34: // Clear: as a click in the answer box
        ui.TESTWORD->clear();
        break;
    case 11: // Enter: as the Enter key in the answer box
        // Enter does nothing while CMDCON2 is disabled.
        if (ui.CMDCON2->isEnabled())
            ui.CMDCON2->click();
        break;
    default:
        if (index >= 0 && index < int(ui.cmdalpha.size()))
            ui.TESTWORD->setText(ui.TESTWORD->text() + ui.cmdalpha[index]->text());
        break;
    }
}

} // namespace wl
