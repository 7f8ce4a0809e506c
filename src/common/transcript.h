#pragma once

#include <QString>

// WORDLARK_TRANSCRIPT names a file to which the program appends one line for each character
// request as it is made and one for each message box shown. UTF-8, fields separated by a tab;
// tabs and line ends inside a field become a space.
//   <ms since start> \t <window> \t <character id> \t <operation> \t <argument> [\t failed]
//   <ms since start> \t MessageBox \t <title> \t <text> \t <button pressed>
namespace wl::transcript
{

bool enabled();
void request(const QString &window, const QString &characterId, const QString &operation,
             const QString &argument = QString(), bool failed = false);
void messageBox(const QString &title, const QString &text, const QString &button);
// For tests: write to this file instead of WORDLARK_TRANSCRIPT (empty: back to the environment).
void setFileForTesting(const QString &path);

} // namespace wl::transcript
