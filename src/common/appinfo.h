#pragma once

#include <QString>

// Program-wide texts derived from the version record.
namespace wl
{

// Major, ".", minor and revision with no separator between the last two: 4.1.5 gives "4.15".
QString versionText();
// "4.1.5": major, minor and revision each separated by a dot, as the splash and about box show.
QString dottedVersion();
// The first three characters of the product name and ".ini".
QString productIniFileName();
// "Software\Vantorel Inc\Wordlark"
QString productKey();
// The product key, "\" and the child's name.
QString userKey(const QString &userName);

} // namespace wl
