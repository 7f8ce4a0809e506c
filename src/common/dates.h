#pragma once

#include <QDate>
#include <QString>

// Dates are stored as text in the system's short date format and read back with the same format.
namespace wl
{

QString dateToText(const QDate &date);
// An invalid QDate when the text is not a date in that format.
QDate textToDate(const QString &text);
QDate today();                              // injectable for tests
void setTodayForTesting(const QDate &date); // invalid date: the real clock again

} // namespace wl
