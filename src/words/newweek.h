#pragma once

#include "words/weekwriter.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <algorithm>

class QLineEdit;

namespace wl
{

class MainScreen;
class RandomSource;
class RoleCharacters;
struct Session;

// Entering a new week of words and sentences, and the two File commands that open the word
// bank in the text editor.
class NewWeek : public QObject
{
    Q_OBJECT
public:
    NewWeek(MainScreen &screen, RoleCharacters &roles, Session &session, QObject *parent);

    void CMDNEW_Click();
    void CMDNEXT_Click();
    void CMDDONE_Click();
    void WORDTEXT_Click();
    void SENTEXT_Click();
    void mnuwords_Click();
    void mnueditsen_Click();

    // The number of the pair being entered: 1 at the start of a week.
    int entryNumber() const { return m_entry; }
    // The bank holds this many pairs; the entry stops taking more once it is full.
    static constexpr int kMaxPairs = 99;

    void setRandomSource(RandomSource *rng);

    // Pairs from a word list, stored one by one as the Enter button stores a typed pair (the
    // same tidying and spelling check), as far as the week has room. Returns how many were
    // stored; what the child had typed in the boxes stays there.
    int storePairs(const QList<QPair<QString, QString>> &pairs);
    // Room left this week.
    int pairsLeft() const { return std::max(0, kMaxPairs - (m_entry - 1)); }

signals:
    // The week's words are stored (the entry ended with Start): the test begins.
    void wordsSaved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Stores the pair in the boxes; on failure tells the parent which file and why.
    bool storePair();
    // The text of a box as it is stored: line ends pasted into it become spaces.
    static QString boxText(const QLineEdit *box);
    void remind(const QString &line);
    void editBankFile(bool sentences);

    MainScreen &m_screen;
    RoleCharacters &m_roles;
    Session &m_session;
    QLineEdit *m_wordBox = nullptr;
    QLineEdit *m_sentenceBox = nullptr;
    RandomSource *m_rng;
    int m_entry = 1;
    wordbank::WeekWriter m_week;
};

} // namespace wl
