// SPDX-License-Identifier: GPL-3.0-or-later
#include "utilities/equipment_figures.h"

#include <QRegularExpression>

#include "records/format_picture.h"
#include "records/number_text.h"

namespace {

// The sign selects the wording: -1 gives "Present", 4 gives "Type 4" and 0 gives "(none)".
// NumberText supplies the blank before a positive number, which is why "Type" has none.
QString Presence(int value) {
    if (value < 0)
        return QStringLiteral("Present");
    if (value > 0)
        return QStringLiteral("Type") + NumberText(value);
    return QStringLiteral("(none)");
}

QString Percent(qint64 part, qint64 whole) {
    // An empty whole counts as 0 percent, which avoids dividing by zero for a drive that reports
    // no size. The factor 100.0 comes first, so the division is done in floating point: 250 of
    // 1000 is 25.0.
    const double percent = whole > 0 ? 100.0 * static_cast<double>(part) / whole : 0.0;
    return QStringLiteral(" (") + FormatPicture(percent, QStringLiteral("##0.0")) +
           QStringLiteral("%)");
}

QString Count(qint64 value) {
    return FormatPicture(value, QStringLiteral("#,##########"));
}

// Splits major * 100 + minor again, padding the minor part to two digits: 622 becomes "6.22" and
// 605 becomes "6.05", not "6.5".
QString VersionText(int version) {
    return QString::number(version / 100) + u'.' +
           QStringLiteral("%1").arg(version % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString DisketteSizeText(int type) {
    switch (type) {
    case 1:
        return QStringLiteral("  ( 360K  5 1/4 inch )");
    case 2:
        return QStringLiteral("  ( 1.2M  5 1/4 inch )");
    case 3:
        return QStringLiteral("  ( 720K  3 1/2 inch )");
    case 4:
        return QStringLiteral("  ( 1.4M  3 1/2 inch )");
    default:
        return {};
    }
}

QStringList HardwareReportLines(const HardwareFacts& facts) {
    QStringList lines;
    // The speed is a whole-number division that drops the remainder, so a figure of 9900 reads as
    // 101. A processor type of 486 prints as "80486".
    lines << QStringLiteral(" CPU Type        : 80") + QString::number(facts.processorType) +
                 QStringLiteral(" Running at about ") + QString::number(facts.speedFigure / 98) +
                 QStringLiteral(" (Mhz)");
    lines << QStringLiteral(" DOS Version     : ") + VersionText(facts.dosVersion);
    // An unknown date drops the whole line, so the number of report lines varies and callers
    // cannot rely on fixed positions.
    if (!facts.biosDate.isEmpty())
        lines << QStringLiteral(" ROM BIOS dated  : ") + facts.biosDate;
    lines << QStringLiteral(" Math Coprocessor: ") +
                 (facts.coprocessor < 0   ? QStringLiteral("Present and Responding")
                  : facts.coprocessor > 0 ? QStringLiteral("Listed but not responding")
                                          : QStringLiteral("(none)"));
    lines << QStringLiteral(" Mouse           : ") +
                 (facts.mouse ? QStringLiteral("Present") : QStringLiteral("(none)"));
    lines << QStringLiteral(" Hard Drive 1    : ") + Presence(facts.hardDrive1);
    lines << QStringLiteral(" Hard Drive 2    : ") + Presence(facts.hardDrive2);
    // The size text belongs to a diskette's type, never to a hard drive's.
    auto diskette = [](int type) {
        // Type 4 gives "Type 4" followed by its size text. A negative value gives just "Present",
        // as no size is known without a type.
        return Presence(type) + (type > 0 ? DisketteSizeText(type) : QString());
    };
    lines << QStringLiteral(" Diskette 1      : ") + diskette(facts.diskette1);
    lines << QStringLiteral(" Diskette 2      : ") + diskette(facts.diskette2);
    // The labels followed by NumberText end right at the colon because the number brings its own
    // leading blank; the labels followed by plain text carry the blank themselves.
    lines << QStringLiteral(" Serial Ports    :") + NumberText(facts.serialPorts);
    lines << QStringLiteral(" Parallel Ports  :") + NumberText(facts.parallelPorts);
    lines << QStringLiteral(" PS2/MCA Bus     : ") +
                 (facts.ps2Bus ? QStringLiteral("Yes") : QStringLiteral("No"));
    lines << QStringLiteral(" Base Memory     :") + NumberText(facts.baseMemoryKB) +
                 QStringLiteral("kB");
    lines << QStringLiteral(" Extra Memory    :") + NumberText(facts.extraMemoryKB) +
                 QStringLiteral("kB");
    lines << QStringLiteral(" Display Size    :") + NumberText(facts.displayWidth) +
                 QStringLiteral(" by") + NumberText(facts.displayHeight);
    lines << QStringLiteral(" Display Mode    :") + NumberText(facts.displayMode);
    if (facts.videoMemoryKB != 0)
        lines << QStringLiteral(" KB Video Memory :") + NumberText(facts.videoMemoryKB);
    return lines;
}

// Writes the letter in lower case, such as "c: /home". DriveOfText reads this text back, so the
// letter and colon must stay its first two characters.
QString DriveListText(const DriveEntry& drive) {
    return QString(drive.letter.toLower()) + QStringLiteral(": ") + drive.mountPoint;
}

// Only the first two characters count; whatever follows the colon, such as the mount point, is
// ignored. Both letters are raised to upper case, so "c: /home" and "C:" find the same drive. If
// two entries share a letter, the first one wins.
std::optional<DriveEntry> DriveOfText(const QString& text, const QList<DriveEntry>& drives) {
    if (text.size() < 2 || text.at(1) != u':')
        return std::nullopt;
    const QChar letter = text.at(0).toUpper();
    for (const DriveEntry& drive : drives)
        if (drive.letter.toUpper() == letter)
            return drive;
    return std::nullopt;
}

// The context is appended as it is, so it has to start with its own blank: error 5 without a text
// and " while reading" give "Error # 5 while reading".
QString ErrorMessageText(const QueryError& error, const QString& context) {
    const QString reason = error.text.isEmpty()
                               ? QStringLiteral("Error # ") + QString::number(error.number)
                               : error.text;
    return reason + context;
}

QStringList DriveReportLines(QChar letter, const DriveStatistics& s, QChar defaultDrive) {
    const QString drive = QString(letter.toUpper()) + u':';
    // Used space is derived from the other two figures, so used and free always add up to the
    // total shown.
    const qint64 used = s.totalBytes - s.freeBytes;
    // A sector size of 0 gives 0 sectors per cluster instead of a division by zero. With 4096-byte
    // clusters and 512-byte sectors the result is 8.
    const qint64 sectorsPerCluster = s.sectorSize > 0 ? s.clusterSize / s.sectorSize : 0;
    const QChar defaultLetter = defaultDrive.toUpper();
    // The media byte is cut to its low 8 bits and printed as two upper-case hex digits, so 10
    // shows as "0A". The default drive's number counts from A as 1, which makes C number 3; this
    // holds only for a letter from A to Z.
    return {
        QStringLiteral(" Information for Drive ") + drive,
        QString(),
        QStringLiteral(" Actual Drive : ") + drive,
        QStringLiteral(" Volume Name  : ") + s.volumeName,
        QString(),
        QStringLiteral(" Total Bytes  : ") + Count(s.totalBytes),
        QStringLiteral(" Bytes Used   : ") + Count(used) + Percent(used, s.totalBytes),
        QStringLiteral(" Bytes Free   : ") + Count(s.freeBytes) +
            Percent(s.freeBytes, s.totalBytes),
        QStringLiteral(" Data Sectors : ") + Count(s.dataSectors),
        QStringLiteral(" Data Clusters: ") + Count(s.dataClusters),
        QString(),
        QStringLiteral(" Media ID Byte: ") +
            QStringLiteral("%1").arg(s.mediaId & 0xFF, 2, 16, QLatin1Char('0')).toUpper(),
        QStringLiteral(" Sector Size  :") + NumberText(s.sectorSize),
        QStringLiteral(" Cluster Size :") + NumberText(s.clusterSize),
        QStringLiteral(" Sec/Cluster  :") + NumberText(sectorsPerCluster),
        QString(),
        QStringLiteral(" Default Drive Number: ") +
            QString::number(defaultLetter.unicode() - u'A' + 1),
        QStringLiteral(" Default Drive Letter:  ") + defaultLetter,
    };
}

// A path that already ends in a separator is returned unchanged, so the root "/" does not become
// "//". An empty text becomes "/".
QString WithTrailingSeparator(const QString& directory) {
    return directory.endsWith(u'/') ? directory : directory + u'/';
}

QStringList DirectoryListLines(const QString& directory, const QList<DirectoryEntry>& entries) {
    QStringList lines;
    // The count covers every entry, directories included, although the line calls them files; the
    // total at the end adds up the sizes of the files alone.
    lines << WithTrailingSeparator(directory) + QStringLiteral(" --") +
                 NumberText(static_cast<int>(entries.size())) + QStringLiteral(" files...");
    lines << QString();
    qint64 total = 0;
    for (const DirectoryEntry& entry : entries) {
        const QString size = entry.directory
                                 ? QStringLiteral("<DIRECTORY>")
                                 : FormatPicture(entry.size, QStringLiteral("#,#######"));
        // The letters are added in a fixed order without gaps, so a hidden, read-only directory
        // shows "RHD" and a plain file shows nothing.
        QString attributes;
        if (entry.readOnly)
            attributes += u'R';
        if (entry.hidden)
            attributes += u'H';
        if (entry.directory)
            attributes += u'D';
        // Padding does not shorten: a name longer than 24 characters is shown in full and pushes
        // the rest of its line to the right. The size column's 11 characters are exactly the
        // length of "<DIRECTORY>".
        lines << entry.name.leftJustified(24) + u' ' + size.rightJustified(11) + u' ' +
                     FormatPicture(entry.modified, QStringLiteral("mm-dd-yyyy")) + u' ' +
                     FormatPicture(entry.modified, QStringLiteral("hh:mm")) + u' ' + attributes;
        if (!entry.directory)
            total += entry.size;
    }
    lines << QString(12, u' ') + FormatPicture(total, QStringLiteral("#,########")) +
                 QStringLiteral(" bytes");
    return lines;
}

QStringList DirectoryTreeLines(const QString& start, const QStringList& directories) {
    const int count = static_cast<int>(directories.size());
    QStringList lines;
    // The start directory is itself in the list, so a count of 1 means it has no subdirectories to
    // report, and the heading leaves the number out.
    if (count <= 1)
        lines << QStringLiteral("Directory Tree for ") + start;
    else
        lines << NumberText(count) + QStringLiteral(" directories found in ") + start;
    // True from exactly TreeDirectoryLimit entries on. A list that reached the limit may have been
    // cut off there, and the count alone cannot tell whether more directories exist, hence "may".
    if (count > TreeDirectoryLimit - 1)
        lines << QStringLiteral("More Directorys may exist as specified");
    lines << QString();
    lines << directories;
    return lines;
}

QStringList SearchResultLines(const QString& drive, const SearchResult& result) {
    const int count = static_cast<int>(result.files.size());
    QStringList lines;
    // As in the tree, reaching the limit is enough: 999 files get the "Found" heading, 1000 get
    // the warning that others may exist.
    if (count > SearchMatchLimit - 1) {
        lines << QStringLiteral(" Max of number of") + NumberText(count) +
                     QStringLiteral(" were found.  ");
        lines << QStringLiteral(" Other Files may exist that match this specification");
    } else {
        lines << QStringLiteral(" Found") + NumberText(count) + QStringLiteral(" files on drive ") +
                     drive;
    }
    // Independent of the limit above, so a search that filled up and also met an unreadable folder
    // shows both notes.
    if (result.stoppedEarly)
        lines << QStringLiteral(" ... more files may remain to be found");
    lines << QString();
    lines << result.files;
    return lines;
}

SearchRequest SearchRequestOf(const QString& text, QChar defaultDrive) {
    const QString trimmed = text.trimmed();
    if (trimmed.size() >= 2 && trimmed.at(1) == u':')
        return {QString(trimmed.at(0).toUpper()) + u':', trimmed.mid(2)};
    return {QString(defaultDrive.toUpper()) + u':', trimmed};
}

bool NameMatchesPattern(const QString& name, const QString& pattern) {
    // Every character but the wildcards is literal: a pattern is never a
    // regular expression or a path.
    QString expression;
    for (const QChar c : pattern) {
        if (c == u'*')
            expression += QStringLiteral(".*");
        else if (c == u'?')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(c));
    }
    // Anchoring makes the pattern cover the whole name; without it "*.W" would also take "a.wat".
    // The dot option lets the wildcards match a line break, which a file name may contain on some
    // systems.
    const QRegularExpression re(QRegularExpression::anchoredPattern(expression),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    // If this match fails, the name may still pass without the pattern's final ".*": "WATER" fails
    // "W*.*" but passes "W*". Each such retry shortens the pattern by two characters, so the
    // recursion ends.
    if (re.match(name).hasMatch())
        return true;
    // As on DOS, "W*.*" takes a name without an extension too.
    return pattern.endsWith(QStringLiteral(".*")) && !name.contains(u'.') &&
           NameMatchesPattern(name, pattern.chopped(2));
}

QStringList EnvironmentLines(const EnvironmentFacts& facts, const QDateTime& now) {
    QStringList lines;
    // Tells an unreadable environment from an empty one: without a list the whole block is
    // skipped, while an empty list still adds its blank line.
    if (facts.entries) {
        lines << QString();
        for (const QString& entry : *facts.entries)
            lines << u' ' + entry;
    }
    lines << QString();
    // Time and date are both taken from the one moment passed in, so they cannot fall on different
    // sides of midnight.
    lines << QStringLiteral(" The System Time is: ") +
                 FormatPicture(now, QStringLiteral("hh:mm am/pm"));
    lines << QStringLiteral(" The System Date is: ") +
                 FormatPicture(now, QStringLiteral("mmm dd,yyyy"));
    lines << QStringLiteral(" You are running Windows Version: ") +
                 VersionText(facts.systemVersion);
    lines << QStringLiteral(" Your Main Windows Directory is:  ") + facts.systemDirectory;
    lines << QStringLiteral(" The Windows System Directory is: ") + facts.librariesDirectory;
    return lines;
}

// With C mounted at "/home", "C:\tallypt" becomes "/home/tallypt". Callers must tell an absent
// result, meaning an unknown drive letter, from an empty string, which is what blank input gives.
std::optional<QString> ResolveDrivePath(const QString& text, const QList<DriveEntry>& drives) {
    const QString trimmed = text.trimmed();
    // Text without a letter and colon in front is returned before any backslash is replaced, since
    // a backslash can be an ordinary character in a file name on systems that separate with "/".
    if (trimmed.size() < 2 || trimmed.at(1) != u':' || !trimmed.at(0).isLetter())
        return trimmed;
    const std::optional<DriveEntry> drive = DriveOfText(trimmed, drives);
    if (!drive)
        return std::nullopt;
    QString rest = trimmed.mid(2);
    rest.replace(u'\\', u'/');
    // Leading separators are dropped because the mount point brings its own, so "C:tallypt" and
    // "C:\tallypt" lead to the same path.
    while (rest.startsWith(u'/'))
        rest.remove(0, 1);
    QString path = WithTrailingSeparator(drive->mountPoint) + rest;
    // Makes "C:\" come out as "/home" rather than "/home/". The length test protects a drive
    // mounted at "/", whose path would otherwise end up empty.
    if (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString DirectoryInputPrompt() {
    return QStringLiteral("Enter a valid directory, complete with Dos Path.") + LineBreak +
           LineBreak + QStringLiteral("Directory Contents and information will be displayed...");
}

QString TreeInputPrompt() {
    return QStringLiteral("This routine will display a standard Directory Tree.") + LineBreak +
           LineBreak + QStringLiteral("Enter the path to the starting directory...");
}

// The drive is shown in upper case, the same form SearchRequestOf gives it when the user's text
// names none.
QString SearchInputPrompt(QChar defaultDrive) {
    return QStringLiteral("Input Search String to locate all files on the drive specified, that "
                          "match file specifications below.") +
           LineBreak + LineBreak + QStringLiteral("Sample File Specifications:") + LineBreak +
           QStringLiteral("C:*.Wat or W*.*.") + LineBreak +
           QStringLiteral("The Default Drive is: ") + defaultDrive.toUpper();
}

// The message functions below all build on this one, so a change of title or style here reaches
// each of them.
Message EquipmentMessage(const QString& text) {
    return {text, EquipmentTexts::MessageTitle, MessageStyle::OK | MessageStyle::IconExclamation};
}

Message InvalidDriveMessage() {
    return EquipmentMessage(QStringLiteral("The Drive Specified is not valid!"));
}

Message DirectoryNotFoundMessage() {
    return EquipmentMessage(QStringLiteral("Directory not found..."));
}

Message EmptyDirectoryMessage() {
    return EquipmentMessage(QStringLiteral("The Specified Directory is empty"));
}

Message UnrecognizedPathMessage() {
    return EquipmentMessage(QStringLiteral("Unrecognized path..."));
}

Message NoMatchingFilesMessage(const QString& drive) {
    return EquipmentMessage(QStringLiteral("No matching files found on drive ") + drive);
}

Message NoEnvironmentMessage() {
    return EquipmentMessage(
        QStringLiteral("The Environment Data could not be located on your System."));
}
