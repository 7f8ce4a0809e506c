#pragma once

// For the sign-in and new-week tests: a real main window on the offscreen platform
// with its own application folder, its transcript and answered message boxes.

#include "app/frmmain.h"
#include "app/screenflow.h"
#include "common/timescale.h"
#include "common/transcript.h"
#include "ui/msgbox.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace wl::testing
{

class PeopleFixture
{
public:
    PeopleFixture()
    {
        qputenv("WORDLARK_HOME", home.path().toUtf8());
        setTimeScaleForTesting(0.01);
        transcript::setFileForTesting(home.filePath(QStringLiteral("transcript.txt")));
        setMessageBoxAnswererForTesting(
            [this](const QString &title, const QString &text, QMessageBox::StandardButtons) {
                questions << title + QLatin1Char('|') + text;
                return answer;
            });
        w = std::make_unique<frmMain>();
    }
    ~PeopleFixture()
    {
        w.reset();
        setMessageBoxAnswererForTesting({});
        transcript::setFileForTesting(QString());
    }

    QString path(const QString &relative) const { return home.filePath(relative); }

    // The main window's character requests as "Op|argument", oldest first.
    QStringList requests() const
    {
        QStringList out;
        QFile f(path(QStringLiteral("transcript.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &line : f.readAll().split('\n')) {
            const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
            if (fields.size() >= 5 && fields[1] == QLatin1String("frmMain"))
                out << fields[3] + QLatin1Char('|') + fields[4];
        }
        return out;
    }
    void clearTranscript() { QFile::remove(path(QStringLiteral("transcript.txt"))); }

    // Whether `expected` occur in this order among the requests (others may come between).
    bool saidInOrder(const QStringList &expected) const
    {
        const QStringList all = requests();
        qsizetype at = 0;
        for (const QString &e : expected) {
            at = all.indexOf(e, at);
            if (at < 0) {
                qWarning() << "missing" << e << "in" << all;
                return false;
            }
            ++at;
        }
        return true;
    }

    QByteArray fileBytes(const QString &relative) const
    {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir home;
    std::unique_ptr<frmMain> w;
    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::No;
};

} // namespace wl::testing
