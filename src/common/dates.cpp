/*
 * Converts dates to and from the system locale's short format, and supplies today's date, which
 * tests can pin.
 */
#include "common/dates.h"

#include <QLocale>

namespace wl
{

namespace
{
QDate g_today;
}

QString dateToText(const QDate &date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QDate textToDate(const QString &text)
{
    const QLocale locale = QLocale::system();
    QDate d = locale.toDate(text.trimmed(), QLocale::ShortFormat);
    // This applies only when the format has no four-digit year: a parsed 1925 becomes 2025, while
    // 1985 stays.
    if (d.isValid() && d.year() < 1930 &&
        !locale.dateFormat(QLocale::ShortFormat).contains(QLatin1String("yyyy")))
        d = d.addYears(100); // two-digit years mean this century
    return d;
}

QDate today()
{
    return g_today.isValid() ? g_today : QDate::currentDate();
}

void setTodayForTesting(const QDate &date)
{
    g_today = date;
}

} // namespace wl
