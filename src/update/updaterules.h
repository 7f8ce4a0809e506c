#pragma once

#include <QString>

// The small decisions of the update check and the news bulletin, free of any network or window.
namespace wl
{

// True when the server's version text sorts after our own in a plain comparison of character
// codes: "4.16" is newer than "4.15", while "4.110" (version 4.1.10) is not, and an empty text
// never is.
bool isNewerVersion(const QString &serverVersion, const QString &ownVersion);

// True for a version text a manifest can hold: not empty, no control characters and nothing
// that was not valid text (a server that answers with random bytes gives neither).
bool isReadableVersion(const QString &version);

// True for a bare file name that can only name a file in the folder it is put in: not empty,
// no folder part ('/' or '\'), not "." or "..", no control characters and at most 255 bytes.
bool isPlainFileName(const QString &name);

// The news text as the character should read it: the speech tags the speech translation knows
// (\pau=\, \Pit=\, \Spd=\, \Chr=\, \Map=\, whose values it keeps within bounds) stay; other
// tags, backslashes outside a tag and control characters are taken out.
QString plainNewsText(const QString &text);

} // namespace wl
