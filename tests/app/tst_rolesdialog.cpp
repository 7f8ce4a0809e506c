// The roles dialog: which buttons show the stored choice, the duplicate check, and what OK,
// Cancel and closing store and bring back.
#include "appfixture.h"
#include "characters/frmoptions.h"
#include "common/appinfo.h"
#include "settings/programstate.h"
#include "settings/settings.h"
#include "ui/msgbox.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace wl;

namespace
{

const char *const kValues[4] = {"StartChar", "IntroChar", "AskChar", "CheckChar"};

QString storedRole(int role)
{
    QVariant out;
    store::ReadSetting(QStringLiteral("HKLM"), userKey(ProgramState::instance().currentUser),
                       QString::fromLatin1(kValues[role]), QStringLiteral("S"),
                       QStringLiteral("(none)"), out);
    return out.toString();
}

void storeRole(int role, const QString &name)
{
    store::WriteSetting(QStringLiteral("HKLM"), userKey(ProgramState::instance().currentUser),
                        QString::fromLatin1(kValues[role]), QStringLiteral("S"), name);
}

// The button of a role's frame showing a character, by caption.
QRadioButton *button(frmOptions &d, int role, const QString &caption)
{
    const int first = role * 4;
    for (int i = first; i < first + 4; ++i)
        if (d.Check1[i]->text() == caption)
            return d.Check1[i];
    return nullptr;
}

} // namespace

class RolesDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void buttonsStandInTheirIndexOrder();
    void duplicateCount_data();
    void duplicateCount();
    void okStoresFourDifferentCharacters();
    void okRefusesACharacterInTwoRoles();
    void cancelStoresNothing();
    void storedNameInOtherCaseSelectsNothing();
    void cancelWhileTheErrorBoxIsOpen();

private:
    void answerBoxes();
    QStringList m_messages;
};

void RolesDialog::initTestCase()
{
    testing::makeAppFolder(QStringLiteral("home"));
    answerBoxes();
}

void RolesDialog::answerBoxes()
{
    setMessageBoxAnswererForTesting(
        [this](const QString &title, const QString &text, QMessageBox::StandardButtons) {
            m_messages << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
}

void RolesDialog::init()
{
    answerBoxes();
    testing::freshChild();
    m_messages.clear();
}

void RolesDialog::buttonsStandInTheirIndexOrder()
{
    QWidget main;
    frmOptions d(&main);
    d.setAttribute(Qt::WA_DeleteOnClose, false); // it lives on this stack
    // Frame by frame, top to bottom (Genie, Robby, Merlin, Peedy).
    const int order[4][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {11, 10, 9, 8}, {12, 13, 14, 15}};
    const char *const frames[4] = {"Introduction character", "Word input character",
                                   "Testing character", "Congradulate character"};
    const char *const captions[4] = {"Genie", "Robby", "Merlin", "Peedy"};
    for (int f = 0; f < 4; ++f) {
        for (int k = 0; k < 4; ++k) {
            QRadioButton *b = d.Check1[order[f][k]];
            QCOMPARE(b->text(), QString::fromLatin1(captions[k]));
            QCOMPARE(qobject_cast<QGroupBox *>(b->parentWidget())->title(),
                     QString::fromLatin1(frames[f]));
            QCOMPARE(b->y(), (360 + 240 * k) / 15);
        }
    }
    // Defaults: each role shows its own character.
    for (int f = 0; f < 4; ++f)
        QVERIFY(button(d, f, QString::fromLatin1(captions[f]))->isChecked());
    QCOMPARE(d.windowTitle(), QStringLiteral("About Vantorel Inc's Wordlark, V4.15"));
}

void RolesDialog::duplicateCount_data()
{
    QTest::addColumn<QStringList>("choice"); // the character chosen for each role, "" for none
    QTest::addColumn<int>("count");
    QTest::newRow("four different") << QStringList{"Genie", "Robby", "Merlin", "Peedy"} << 4;
    QTest::newRow("one pair") << QStringList{"Genie", "Genie", "Merlin", "Peedy"} << 6;
    QTest::newRow("two pairs") << QStringList{"Genie", "Genie", "Peedy", "Peedy"} << 8;
    QTest::newRow("all the same") << QStringList{"Robby", "Robby", "Robby", "Robby"} << 16;
    QTest::newRow("one frame empty") << QStringList{"Genie", "", "Merlin", "Peedy"} << 3;
}

void RolesDialog::duplicateCount()
{
    QFETCH(QStringList, choice);
    QFETCH(int, count);
    QWidget main;
    frmOptions d(&main);
    d.setAttribute(Qt::WA_DeleteOnClose, false); // it lives on this stack
    for (int role = 0; role < 4; ++role) {
        if (choice[role].isEmpty()) {
            // An exclusive group cannot be emptied by a click; clear it the way a stored
            // unknown name leaves it.
            QButtonGroup *group = d.Check1[role * 4]->group();
            group->setExclusive(false);
            for (int i = role * 4; i < role * 4 + 4; ++i)
                d.Check1[i]->setChecked(false);
            group->setExclusive(true);
        } else {
            button(d, role, choice[role])->setChecked(true);
        }
    }
    std::array<QString, 16> captions;
    std::array<bool, 16> selected{};
    for (int i = 0; i < 16; ++i) {
        captions[i] = d.Check1[i]->text();
        selected[i] = d.Check1[i]->isChecked();
    }
    QCOMPARE(frmOptions::duplicateCount(captions, selected), count);
}

void RolesDialog::okStoresFourDifferentCharacters()
{
    QWidget main;
    frmOptions d(&main);
    d.setAttribute(Qt::WA_DeleteOnClose, false); // it lives on this stack
    d.show();
    button(d, 0, QStringLiteral("Peedy"))->setChecked(true);
    button(d, 3, QStringLiteral("Genie"))->setChecked(true);
    d.OKButton->click();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE((QStringList{storedRole(0), storedRole(1), storedRole(2), storedRole(3)}),
             (QStringList{"Peedy", "Robby", "Merlin", "Genie"}));
    QCOMPARE(ProgramState::instance().roles.start, QStringLiteral("Peedy"));
    QVERIFY(!d.isVisible());
    QVERIFY(main.isVisible()); // closing brings the main window back
}

void RolesDialog::okRefusesACharacterInTwoRoles()
{
    QWidget main;
    frmOptions d(&main);
    d.setAttribute(Qt::WA_DeleteOnClose, false); // it lives on this stack
    d.show();
    button(d, 1, QStringLiteral("Genie"))->setChecked(true);
    d.OKButton->click();
    QCOMPARE(m_messages,
             QStringList{"Error|You can only have each character performing 1 task each, please "
                         "select again"});
    QVERIFY(d.isVisible());
    QCOMPARE(storedRole(1), QStringLiteral("(none)"));
    QCOMPARE(ProgramState::instance().roles.intro, QStringLiteral("Robby"));
}

void RolesDialog::cancelStoresNothing()
{
    storeRole(0, QStringLiteral("Merlin"));
    storeRole(2, QStringLiteral("Genie"));
    QWidget main;
    frmOptions d(&main);
    d.setAttribute(Qt::WA_DeleteOnClose, false); // it lives on this stack
    d.show();
    button(d, 0, QStringLiteral("Robby"))->setChecked(true);
    button(d, 1, QStringLiteral("Merlin"))->setChecked(true);
    d.CancelButton->click();
    QVERIFY(!d.isVisible());
    QVERIFY(main.isVisible());
    QCOMPARE(storedRole(0), QStringLiteral("Merlin"));
    QCOMPARE(storedRole(1), QStringLiteral("(none)"));
    // The roles keep the names read when the dialog opened.
    QCOMPARE(ProgramState::instance().roles.start, QStringLiteral("Merlin"));
    QCOMPARE(ProgramState::instance().roles.ask, QStringLiteral("Genie"));
}

void RolesDialog::storedNameInOtherCaseSelectsNothing()
{
    storeRole(0, QStringLiteral("genie"));
    QWidget main;
    frmOptions d(&main);
    d.setAttribute(Qt::WA_DeleteOnClose, false); // it lives on this stack
    for (int i = 0; i < 4; ++i)
        QVERIFY(!d.Check1[i]->isChecked());
    // Nothing picked for that role: OK writes the stored name back unchanged.
    d.OKButton->click();
    QCOMPARE(storedRole(0), QStringLiteral("genie"));
    QCOMPARE(storedRole(1), QStringLiteral("Robby"));
}

// A screen reader presses Cancel while the "Error" box is open (modality does not stop it): the
// dialog closes and is deleted once the box's loop has returned, never under the running box.
void RolesDialog::cancelWhileTheErrorBoxIsOpen()
{
    QWidget main;
    QPointer<frmOptions> d = new frmOptions(&main); // deletes itself on closing
    d->show();
    button(*d, 1, QStringLiteral("Genie"))->setChecked(true);
    setMessageBoxAnswererForTesting({}); // a real box with its own event loop
    // Once the box is up, Cancel is pressed the way a screen reader presses it.
    QPointer<QMessageBox> box;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        box = d ? d->findChild<QMessageBox *>() : nullptr;
        if (!box || !box->isVisible())
            return;
        poll.stop();
        QAccessibleInterface *cancel = QAccessible::queryAccessibleInterface(d->CancelButton);
        QVERIFY(cancel && cancel->actionInterface());
        cancel->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    poll.start(10);
    d->OKButton->click();
    answerBoxes();
    QVERIFY(!poll.isActive()); // the box was up when Cancel was pressed
    QVERIFY(d && !d->isVisible());
    QVERIFY(main.isVisible());
    QCOMPARE(storedRole(1), QStringLiteral("(none)"));
    QTRY_VERIFY(!d);
    QVERIFY(!box);
}

QTEST_MAIN(RolesDialog)
#include "tst_rolesdialog.moc"
