#pragma once

#include "mainpage.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <memory>

// Drives whole spelling tests on the real main window: a scratch application folder with our
// own small sayings lists, the child "Ann", the transcript and the message boxes captured.
class SpellTestDriver
{
public:
    struct Line {
        QString id, op, arg;
    };

    // Sets up the scratch application folder below `scratch` and the test hooks; call before
    // the first main window is made.
    static void prepare(const QString &scratch, double timeScale);

    SpellTestDriver();
    ~SpellTestDriver();

    wl::frmMain *window() const { return m_w.get(); }
    // The window's controls, menus and procedures, found as a user or a screen reader would.
    wl::testing::MainPage page() const { return wl::testing::MainPage(*m_w); }

    void writeBank(const QStringList &words, const QStringList &sentences);
    void setOptions(int jokes, int help);
    void clearTranscript();
    QList<Line> transcript() const;
    QStringList spoken(const QString &id = QString()) const; // Speak texts, in order
    QStringList questions() const { return m_questions; }

    // The toolbar's Begin Test; returns when the first word awaits its answer (or the test
    // could not start).
    void beginTest();
    QString wordAsked() const; // the word at the test position
    // Types `text` and presses the finished button (or Enter when `enter`).
    void answer(const QString &text, bool enter = false);
    // Answers every remaining word right; returns the number answered.
    int answerAllRight();

    static QString userFolder();
    static QString appHome();

private:
    std::unique_ptr<wl::frmMain> m_w;
    QStringList m_questions;
};
