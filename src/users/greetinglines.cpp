/*
 * Builds the greeting as a list of play and speak steps, and holds the date and random helpers
 * Greeting uses. greetingSteps returns a fixed script for a first visit. Otherwise it takes a
 * remark from kRemarks by r1, and by r2 a follow-up (the yesterday line, a long-absence line or
 * none) and a confirmation line. The functions read no state, so the same inputs always give the
 * same steps.
 */
#include "users/greetinglines.h"

#include <QStringList>
#include <algorithm>

namespace wl
{

namespace
{

CharacterStep play(const QString &animation)
{
    return {CharacterStep::Play, animation};
}

CharacterStep speak(const QString &text)
{
    return {CharacterStep::Speak, text};
}

// An animation played before its spoken line; the greeting picks entry r1 - 1.
struct Remark {
    const char *animation;
    const char *line;
};

const Remark kRemarks[7] = {
    {"greet", "Well hello there, nice to see you again."},
    {"wave", "Hey! Welcome back.  Ready for another round?"},
    {"startlistening", "So, how did you do on that last test?"},
    {"suggest", "I bet your teacher is wondering how you got so smart!"},
    {"explain", "If you keep spending time with us, someday soon, you'll be a genius!"},
    {"greet", "Welcome back master, it is so nice to see you again."},
    {"wave", "Why hello, sure is a great day today, isn't it?"},
};

// Picked by r2 - 1 when the last visit was exactly one day earlier.
const char *const kYesterday[6] = {
    "Glad to see your studying 2 days in a row.",
    "Hey! Your back again today, that's great.",
    "2 days in a row, your going to ace this test!",
    "Wow! You must really like us, back again so soon.",
    "You know? If you keep coming back, we're going to be very good friends.",
    "You are going to be able to spell better than your parents.",
};

// r2 from 1 to 5 gives a line that names the day count d; any other value, 6 included, gives a
// line without it.
QString longAbsence(int r2, qint64 d, const QString &n)
{
    const QString days = QString::number(d);
    switch (r2) {
    case 1:
        return QStringLiteral("I haven't seen you for ") + days +
               QStringLiteral(" days now, where have you been?");
    case 2:
        return QStringLiteral("Where have you been?  It's been ") + days +
               QStringLiteral(" days since I've seen you.");
    case 3:
        return QStringLiteral("You don't like me no more?  You've been hiding for ") + days +
               QStringLiteral(" days.");
    case 4:
        return QStringLiteral(
                   "How can you get better at your spelling when I haven't seen you in ") +
               days + QStringLiteral(" days?");
    case 5:
        return QStringLiteral("You know ") + n +
               QStringLiteral(", if we are going to be friends we are going to have to meet more "
                              "than once every ") +
               days + QStringLiteral(" days.");
    default:
        return QStringLiteral(
            "You know if you return to study more, your spelling would improve much faster!");
    }
}

// Each line asks the child to continue if the name is theirs, or to give their own otherwise; r2
// of 6 or out of range uses the default.
QString confirmation(int r2, const QString &n)
{
    const QString notYou = QStringLiteral(".  If this is not ") + n;
    const QString getStarted =
        QStringLiteral(".  Enter or select your name and we'll get started.");
    switch (r2) {
    case 1:
        return QStringLiteral("Well if this is you ") + n +
               QStringLiteral(", just click the continue button.  If this is not ") + n +
               getStarted;
    case 2:
        return QStringLiteral("Please confirm that you are ") + n + notYou + getStarted;
    case 3:
        return QStringLiteral("You know the routine ") + n +
               QStringLiteral(", just click the button to start!  If this is not ") + n +
               getStarted;
    case 4:
        return QStringLiteral("Hey!, is that you ") + n +
               QStringLiteral(", if it is click on the continue button.  If this is not ") + n +
               getStarted;
    case 5:
        return QStringLiteral("Please click continue Master ") + n + notYou + getStarted;
    default:
        return QStringLiteral("Hi there ") + n +
               QStringLiteral(", so nice to see you again.  If this is not ") + n +
               QStringLiteral(".  Please enter or select your name.");
    }
}

} // namespace

// Maps a random number in [0, 1) to 1..count. Example: r 0.5, count 7: int(3.5) + 1 = 4. The clamp
// keeps r 1.0 (7 + 1 = 8) at 7 and a negative r at 1.
int choiceFromRandom(float r, int count)
{
    return std::clamp(int(double(r) * count) + 1, 1, count);
}

qint64 daysBetween(const QDate &from, const QDate &to)
{
    // An invalid date on either side counts as 0 days, which adds no absence line.
    if (!from.isValid() || !to.isValid())
        return 0;
    return from.daysTo(to);
}

bool updateQuestionDue(const QDate &lastCheck, const QDate &today)
{
    // Strictly more than 30 days: a check 30 days ago is not due, 31 days ago is; an invalid date
    // never asks.
    return lastCheck.isValid() && today.isValid() && lastCheck.addDays(30) < today;
}

QString updateQuestionLine(qint64 days)
{
    return QStringLiteral("You have not checked for updates in ") + QString::number(days) +
           QStringLiteral(" days now, would you like to check now?");
}

QList<CharacterStep> greetingSteps(const QString &firstVisit, qint64 days, int r1, int r2,
                                   const QString &name, const QString &characterName)
{
    if (firstVisit == QLatin1String("true")) {
        return {
            speak(QStringLiteral("Hello!  I am ") + characterName),
            play(QStringLiteral("greet")),
            speak(QStringLiteral("And I am at your service.")),
            play(QStringLiteral("RestPose")),
            speak(QStringLiteral("Welcome to Vantorel's Wordlark.")),
            speak(QStringLiteral(
                "Together, we can have some fun, and learn how to spell a few words.")),
            speak(QStringLiteral("I bet together, we'll be a great team.")),
            speak(QStringLiteral("Before we start, could you tell me your Name please.")),
            play(QStringLiteral("GestureLeft")),
            speak(QStringLiteral("Enter your Name here")),
            speak(QStringLiteral("When you are finished, press the continue button.")),
            play(QStringLiteral("RestPose")),
        };
    }
    // Clamped so any choice still indexes the tables: r1 9 becomes 7, r2 0 becomes 1.
    r1 = std::clamp(r1, 1, 7);
    r2 = std::clamp(r2, 1, 6);
    const Remark &remark = kRemarks[r1 - 1];
    QList<CharacterStep> steps{play(QString::fromLatin1(remark.animation)),
                               speak(QString::fromLatin1(remark.line)),
                               play(QStringLiteral("RestPose"))};
    // Zero or negative days (a last visit dated after today) add no absence line.
    if (days == 1)
        steps.append(speak(QString::fromLatin1(kYesterday[r2 - 1])));
    else if (days > 1)
        steps.append(speak(longAbsence(r2, days, name)));
    steps.append(speak(confirmation(r2, name)));
    steps.append(play(QStringLiteral("GestureLeft")));
    return steps;
}

} // namespace wl
