// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/data_file_selection.h"

#include <QFileInfo>

#include "core/file_names.h"
#include "core/save_file.h"
#include "records/file_fields.h"
#include "records/investment_file.h"
#include "records/number_text.h"

// Settles which data file start-up opens and whether a chosen name may serve as one.
// OpenDataFileAtStartUp takes its path from StartUpDataFilePath, opens it, counts the records only
// if that succeeded, and then picks at most one message. The name check stands apart from this
// path: it is handed just the name and reports the first rule broken, which
// IsAcceptableDataFileName reduces to yes or no.
QString DataFileStatusLine(const QString& path, int recordCount, bool afterSelection) {
    const QString head = QStringLiteral(" Active Data File: ") + path.trimmed();
    if (recordCount == 0 && !afterSelection)
        return head + QStringLiteral("  No Data Exists In This File");
    return head + QStringLiteral(" with ") + NumberText(recordCount) +
           (afterSelection ? QStringLiteral(" records ") : QStringLiteral(" records"));
}

// A directory with the remembered name fails isFile() as well, so it too leads to the sample. The
// sample's own existence is not tested here.
QString StartUpDataFilePath(const QString& activeDataFile, const QString& programDir) {
    // A name holding a NUL (a damaged settings file) names no file at all.
    if (!activeDataFile.contains(QChar(0)) && QFileInfo(activeDataFile).isFile())
        return activeDataFile;
    return JoinPath(programDir, QStringLiteral("Sample.Wat"));
}

DataFileOpening OpenDataFileAtStartUp(InvestmentFile& file, const QString& activeDataFile,
                                      const QString& programDir) {
    DataFileOpening opening;
    opening.activeDataFile = StartUpDataFilePath(activeDataFile, programDir);

    opening.result = file.OpenActiveDataFile(opening.activeDataFile);
    opening.recordCount = opening.result ? file.CountRecords() : 0;
    // Built before recordCount is set to 0 for an unconverted file, so the line keeps the count as
    // it was read.
    opening.statusLine = DataFileStatusLine(opening.activeDataFile, opening.recordCount);
    if (!opening.result)
        return opening;

    // An unconverted file is excluded here so that it gets the conversion message below, even if
    // its count is 0.
    if (opening.recordCount == 0 && !file.HoldsUnconvertedRecords()) {
        opening.message = {QStringLiteral("Your Current Data File contains no Data.  You may want "
                                          "to select a different data file."),
                           QStringLiteral("Tallyport - Data File Information"),
                           MessageStyle::OK | MessageStyle::IconInformation};
        return opening;
    }
    if (file.HoldsUnconvertedRecords()) {
        opening.message = UnconvertedFileMessage();
        opening.recordCount = 0;
    }
    return opening;
}

Message UnconvertedFileMessage() {
    return {QStringLiteral("A file conversion error has occoured.  Please select a new investment "
                           "data file."),
            QStringLiteral("File Conversion Error"), MessageStyle::OK | MessageStyle::IconStop};
}

DataFileNameProblem CheckDataFileName(const QString& name) {
    if (NameLostInDecoding(name))
        return DataFileNameProblem::Unreadable;
    // Long names are fine on Linux; the settings field holds 80 characters
    // of Windows-1252, and a path it cannot hold would be lost at the next
    // start.
    if (name.size() > 80)
        return DataFileNameProblem::TooLong;
    if (!IsStorableText(name))
        return DataFileNameProblem::NotStorable;
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return DataFileNameProblem::NoFolder;
    // The name starts after the last slash, so a dot or extension in a folder name has no
    // influence.
    const QString fileName = name.mid(slash + 1);
    const QString extension = fileName.right(4).toUpper();
    if (extension != QLatin1String(".DAT") && extension != QLatin1String(".WAT") &&
        extension != QLatin1String(".XAT"))
        return DataFileNameProblem::Extension;
    // The extension takes four characters, so five is the shortest full name: "/data/.wat" stops
    // here, "/data/a.wat" passes.
    if (fileName.size() < 5)
        return DataFileNameProblem::NoName;
    return DataFileNameProblem::None;
}

bool IsAcceptableDataFileName(const QString& name) {
    return CheckDataFileName(name) == DataFileNameProblem::None;
}
