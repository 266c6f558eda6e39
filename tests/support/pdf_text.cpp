// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

bool PdfToTextAvailable() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QList<QStringList> PdfTextPages(const QString& pdf, double pitch) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QStringLiteral("-fixed"), QString::number(pitch),
                   QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // A program that cannot start, one still running after 60 seconds and a failing exit code all
    // end in the empty list.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    // Every page ends with a form feed.
    if (text.endsWith(u'\f'))
        text.chop(1);
    QList<QStringList> pages;
    // With the last form feed gone, the split gives one part a page, and a blank page in between
    // keeps its place in the list.
    for (const QString& page : text.split(u'\f')) {
        QStringList lines = page.split(u'\n');
        // The newline that ends the last line leaves one empty part; just that one goes, so blank
        // lines above it stay.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        pages << lines;
    }
    return pages;
}

namespace {

int LeadingBlanks(const QString& text) {
    int n = 0;
    while (n < text.size() && text.at(n) == u' ')
        ++n;
    return n;
}

} // namespace

QStringList TextLinesWithoutMargin(const QStringList& pdfLines, const QString& firstExpected) {
    QStringList lines;
    for (const QString& line : pdfLines)
        if (!line.trimmed().isEmpty())
            lines << line;
    if (lines.isEmpty())
        return lines;
    // If the first line shows 10 blanks where 2 are expected, the margin is 8. A line with only 5
    // blanks then loses those 5 and none of its text.
    const int margin = LeadingBlanks(lines.first()) - LeadingBlanks(firstExpected);
    for (QString& line : lines) {
        line = line.mid(std::min(margin, LeadingBlanks(line)));
        while (line.endsWith(u' '))
            line.chop(1);
    }
    return lines;
}

QList<PdfWord> PdfWords(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Page starts and words are matched in one pass, in document order, so the running page count
    // is the page of the word at hand.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                       "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    // The first page tag raises this to 0.
    int page = -1;
    for (const QRegularExpressionMatch& match : tag.globalMatch(html)) {
        if (match.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        const QPointF from(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF to(match.captured(3).toDouble(), match.captured(4).toDouble());
        QString text = match.captured(5);
        // The ampersand must come last: "&amp;lt;" stands for the text "&lt;", and decoding it
        // first would turn that into "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words << PdfWord{std::max(0, page), text, QRectF(from, to)};
    }
    return words;
}
