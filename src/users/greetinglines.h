#pragma once

#include <QDate>
#include <QList>
#include <QString>

// What the introduction character says when it greets a child: the rules of the greeting,
// apart from the character that performs them.
namespace wl
{

struct CharacterStep {
    enum Kind { Play, Speak };
    Kind kind;
    QString text;
    friend bool operator==(const CharacterStep &, const CharacterStep &) = default;
};

// A draw 0 <= r < 1 turned into a choice 1..count: the whole part of count x r, plus 1.
int choiceFromRandom(float r, int count);

// The days from `from` to `to`; 0 when either date is unknown.
qint64 daysBetween(const QDate &from, const QDate &to);

// The update question comes up when the last check lies more than 30 days back.
bool updateQuestionDue(const QDate &lastCheck, const QDate &today);
QString updateQuestionLine(qint64 days);

// The greeting after the move and show: the first-visit welcome when `firstVisit` is exactly
// "true", otherwise the returning greeting with remark r1 (1..7), the day line for `days`
// (chosen by r2, 1..6; none when days <= 0) and the confirmation naming `name` twice.
QList<CharacterStep> greetingSteps(const QString &firstVisit, qint64 days, int r1, int r2,
                                   const QString &name, const QString &characterName);

} // namespace wl
