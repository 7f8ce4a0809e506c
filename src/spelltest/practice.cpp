/*
 * Does two jobs: it appends finished tests to the signed-in child's progress file, and it starts
 * practice of the words the child missed. mnumissed_Click clears the characters and screen, reads
 * the progress records, and either emits practiceWanted with the missed words or has the
 * introduction character explain that there is nothing to practise. Both paths touch files only
 * when the user name passes isSafeUserName. The constructor connects the games screen's button at
 * index 2 to the same handler as the menu item.
 */
#include "spelltest/practice.h"

#include "characters/characterref.h"
#include "characters/rolecharacters.h"
#include "common/waits.h"
#include "settings/programstate.h"
#include "ui/mainscreen.h"
#include "words/usernames.h"
#include "words/wordbank.h"

#include <QDir>
#include <QFrame>
#include <QPushButton>

namespace wl
{

Practice::Practice(MainScreen &screen, RoleCharacters &roles, QObject *parent)
    : QObject(parent), m_screen(screen), m_roles(roles)
{
    connect(m_screen.cmdgame(2), &QPushButton::clicked, this, &Practice::mnumissed_Click);
}

void Practice::recordTest(const progress::TestRecord &record)
{
    const QString user = ProgramState::instance().currentUser;
    if (!isSafeUserName(user))
        return;
    // The user folder is created first so that appending can create the progress file on a child's
    // first test.
    QDir().mkpath(wordbank::userFolder(user));
    QString error;
    // The child is not troubled with a full disk: the test goes on, and the parent sees in the
    // progress window that the test is missing.
    if (!progress::appendRecord(progress::progressPath(user), record, &error))
        qWarning("The progress record could not be written: %s", qPrintable(error));
}

void Practice::mnumissed_Click()
{
    ProgramState &state = ProgramState::instance();
    m_roles.UnloadChars();
    m_screen.ScreenClear();
    processPendingEvents();
    // The interrupt flag stays 1 when practice is requested and is set back to 0 only on the
    // nothing-to-practise path.
    state.interrupt = 1;

    const QString user = state.currentUser;
    // An unsafe name reads as an empty result, which leads to the "no missed words yet" speech.
    const progress::ReadResult read = isSafeUserName(user)
                                          ? progress::readRecords(progress::progressPath(user))
                                          : progress::ReadResult{};
    const QList<progress::MissedWord> missed = progress::missedWords(read.records);
    if (!missed.isEmpty()) {
        QList<testrules::TestItem> items;
        for (const progress::MissedWord &m : missed)
            items.append({m.word, m.sentence});
        emit practiceWanted(items);
        return;
    }

    // Nothing to practise: the introduction character says so, and the games stay on offer.
    state.interrupt = 0;
    state.helpTopic = 7;
    // Shows the three game buttons and their shapes again after ScreenClear hid the screen.
    for (int i = 0; i < 3; ++i) {
        m_screen.cmdgame(i)->show();
        m_screen.Shape1(i)->show();
    }
    m_roles.LoadStartChar();
    m_screen.Screensize();
    CharacterRef &ch = m_roles.startChar;
    ch.MoveTo(m_screen.fromCentre(-250, 100));
    ch.Show();
    ch.Play(QStringLiteral("Congratulate"));
    // No records at all means the child has never been tested; records with no missed words mean
    // everything missed has since been spelled.
    if (read.records.isEmpty())
        ch.Speak(QStringLiteral("There are no missed words yet, ") + user +
                 QStringLiteral(". Take a spelling test first, and I'll keep any tricky words "
                                "here for you to practise."));
    else
        ch.Speak(QStringLiteral("Good news, ") + user +
                 QStringLiteral("! You have no missed words to practise. Keep up the great "
                                "spelling!"));
    ch.Play(QStringLiteral("RestPose"));
    ch.Hide();
}

} // namespace wl
