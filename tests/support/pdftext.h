/*
 * Reads a PDF back through poppler's command-line tools. readPdf runs pdftotext -bbox, splits its
 * XHTML output at each page end and uses two regular expressions to pick out the page size and
 * each word with its box. renderPdfPage runs pdftoppm for a single page into a temporary folder
 * and loads the PNG. Both give an empty result when the tool fails to finish within 30 seconds or
 * exits with a nonzero code. PdfPage::find and has compare whole words exactly.
 */
#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

// A PDF read back with poppler's tools: the words of each page with their boxes (pdftotext
// -bbox), and a page drawn as a picture (pdftoppm).
struct PdfWord {
    QString text;
    QRectF box; // points from the page's top left
};

struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;

    QList<PdfWord> find(const QString &text) const
    {
        QList<PdfWord> out;
        for (const PdfWord &w : words)
            if (w.text == text)
                out << w;
        return out;
    }
    bool has(const QString &text) const { return !find(text).isEmpty(); }
};

inline QList<PdfPage> readPdf(const QString &pdf)
{
    QProcess p;
    // The "-" output argument sends the XHTML to standard output, which is read whole after the
    // process ends.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<PdfPage> pages;
    // The patterns are static, so they are compiled once and reused by every call.
    static const QRegularExpression pageRe(
        QString::fromUtf8(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordRe(QString::fromUtf8(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // Each chunk holds at most one page; the text after the last closing page tag has no page tag,
    // so the check below skips it.
    for (const QString &chunk : html.split(QStringLiteral("</page>"))) {
        const auto pm = pageRe.match(chunk);
        if (!pm.hasMatch())
            continue;
        PdfPage page;
        page.size = QSizeF(pm.captured(1).toDouble(), pm.captured(2).toDouble());
        auto it = wordRe.globalMatch(chunk);
        while (it.hasNext()) {
            const auto m = it.next();
            QString text = m.captured(5);
            // The entities are undone with &amp; last, so "&amp;lt;" becomes "&lt;" and not "<".
            text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
            text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            // The box runs from the (xMin, yMin) corner to the (xMax, yMax) corner.
            page.words.append(
                {text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                              QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        pages << page;
    }
    return pages;
}

// Page `page` (from 1) drawn at 72 dots per inch, so a pixel is a point.
inline QImage renderPdfPage(const QString &pdf, int page)
{
    // The folder is deleted when the function returns; by then QImage has already read the file.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess p;
    // Passing the same page to -f and -l draws just that page, and -singlefile leaves the page
    // number out of the name, so the file is prefix plus ".png".
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
             QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png"));
}
