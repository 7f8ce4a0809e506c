#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>

// The look of Wordlark's windows in one place: fonts, colours and the program's own pointer.
namespace wl::look
{

// The green of the entry and answer boxes, with white text.
inline const QColor kBoxGreen{0x00, 0x80, 0x00};

// Easy-read letters: the child's hand, the headings and the speech balloons switch to a face
// made for dyslexic readers (OpenDyslexic), set a little wider apart. Off until a child who
// chose it signs in.
void setEasyRead(bool on);
bool easyRead();

// A rounded, clear hand made for beginning readers (Andika, then Comic Neue) for the boxes a
// child types into and for the on-screen keyboard; the easy-read face when that is on.
QFont childFont(double pointSize, bool bold = false);
// The same hand at the largest size up to `pointSize` whose line still fits `maxHeight` pixels
// inside a box, so that a big answer box never cuts its letters off.
QFont fittedChildFont(double pointSize, int maxHeight, bool bold = false);
// A Times-like serif for headings and the about box.
QFont serifFont(double pointSize, bool bold = false, bool italic = false);
// The main window's headings: the bold serif, or the easy-read face.
QFont headingFont(double pointSize);

// `f` drawn `s` times as big (a window whose content grows with it).
QFont scaledFont(const QFont &f, double s);

// Style sheet of a green box with white text.
QString greenBoxStyle(const QString &selector);

// The pointer used over the picture buttons and the entry boxes: a yellow pencil.
QCursor pencilCursor();

} // namespace wl::look
