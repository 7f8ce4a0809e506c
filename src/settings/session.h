#pragma once

#include <QString>
#include <QStringList>

namespace wl
{

// What one visit to the program is about: the week's words and sentences of the signed-in
// child and the news bulletin waiting to be spoken. The main window owns one; the procedures
// read and write it instead of the window.
struct Session {
    QStringList words;     // the week's words, as stored (List1)
    QStringList sentences; // the sentence of each word (List3)
    QString newsText;      // the news bulletin for the greeting (Text2)
};

} // namespace wl
