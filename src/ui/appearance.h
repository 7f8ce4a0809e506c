#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>

// The look of Wordlark's windows in one place: fonts, colours and the program's own pointer.
namespace wl::look
{

// The green of the entry and answer boxes, with white text.
inline const QColor kBoxGreen{0x00, 0x80, 0x00};

// A rounded, clear hand made for beginning readers (Andika, then Comic Neue) for the boxes a
// child types into and for the on-screen keyboard.
QFont childFont(double pointSize, bool bold = false);
// The same hand at the largest size up to `pointSize` whose line still fits `maxHeight` pixels
// inside a box, so that a big answer box never cuts its letters off.
QFont fittedChildFont(double pointSize, int maxHeight, bool bold = false);
// A Times-like serif for headings and the about box.
QFont serifFont(double pointSize, bool bold = false, bool italic = false);

// Style sheet of a green box with white text.
QString greenBoxStyle(const QString &selector);

// The pointer used over the picture buttons and the entry boxes: a yellow pencil.
QCursor pencilCursor();

} // namespace wl::look
