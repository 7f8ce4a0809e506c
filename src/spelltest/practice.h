#pragma once

#include "progress/progressrecord.h"
#include "spelltest/testrules.h"

#include <QObject>

namespace wl
{

class MainScreen;
class RoleCharacters;

// Keeps each child's progress record and offers the practice of the words the child missed:
// Games > Missed words and the games screen's third button.
class Practice : public QObject
{
    Q_OBJECT
public:
    Practice(MainScreen &screen, RoleCharacters &roles, QObject *parent);

    void mnumissed_Click();
    // Appends a finished test to the signed-in child's record.
    void recordTest(const wl::progress::TestRecord &record);

signals:
    // The words still missed, to be tested as the test is.
    void practiceWanted(const QList<wl::testrules::TestItem> &words);

private:
    MainScreen &m_screen;
    RoleCharacters &m_roles;
};

} // namespace wl
