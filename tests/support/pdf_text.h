// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// The text of a PDF as pdftotext (poppler-utils) reads it with its layout:
// one list of lines a page. pitch is the width of one character of the
// fixed-pitch font in points, so characters land in their columns. Empty
// when pdftotext is missing or fails.
QList<QStringList> PdfTextPages(const QString& pdf, double pitch);
bool PdfToTextAvailable();

// The lines that hold text, shifted left by the page margin: the blanks in
// front of the first line that pdftotext shows beyond those expected there.
// The lines in other fonts than the fixed-pitch one cannot keep their
// columns; compare them with QString::simplified().
QStringList TextLinesWithoutMargin(const QStringList& pdfLines, const QString& firstExpected);

// Each word of a PDF where pdftotext -bbox finds it, in points from the top
// left of its page (pages counted from 0). Empty when pdftotext is missing or
// fails.
struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;
};
QList<PdfWord> PdfWords(const QString& pdf);
