#pragma once

#include <QString>

namespace wl
{

// The maker's web address: the product key's `WebAddress` value, or the built-in address when
// it is missing or is not an http(s) address.
QString makerWebAddress();
// Opens the maker's web page in the user's default browser.
void openMakerWebPage();

} // namespace wl
