#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace wl::store
{

// A value typed on a command line as the store's type letter and its text: "S" takes the text
// as it is; "B" takes true, 1, -1 or yes and false, 0 or no; "D" a whole number that fits in
// 32 bits. Letters and words match without regard to case, blanks around a B or D value are
// ignored. No value when the text does not fit the type or the letter is none of these.
std::optional<QVariant> parseValueText(const QString &type, const QString &text);

} // namespace wl::store
