#pragma once

#include <QString>
#include <QStringList>

namespace wl
{

// What one visit to the program is about: the week's words and sentences of the signed-in
// child, the news bulletin waiting to be spoken, and where the test stands. The main window
// owns one; the procedures read and write it instead of the window.
struct Session {
    QStringList words;      // the week's words, as stored (List1)
    QStringList sentences;  // the sentence of each word (List3)
    int savedWordCount = 0; // the words in the bank when it was last read or written

    QString newsText;         // the news bulletin for the greeting (Text2)
    bool newsWaiting = false; // a fresh bulletin waits to be spoken

    // The test: the 1-based position of the word being asked and the answers judged so far.
    struct TestPosition {
        int position = 1;
        int correct = 0;
        int wrong = 0;
    } test;

    // Back to the first word with no answers counted, as every greeting leaves it.
    void resetTest() { test = TestPosition(); }
};

} // namespace wl
