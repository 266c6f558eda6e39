// SPDX-License-Identifier: GPL-3.0-or-later
#include "utilities/floppy_figures.h"

#include "records/number_text.h"

namespace {

const QString FormatTitle = QStringLiteral("Format");
const QString ErrorTitle = QStringLiteral("Error!");

} // namespace

QString FloppyDriveEntry(const FloppyDriveInfo& drive) {
    static const char* const sizes[] = {" 360K", " 1.2M", " 720K", " 1.4M"};
    // Guards the index type - 1 into sizes and keeps the letter within A to Z. Number 2 with type
    // 3 gives "B:" and " 720K", the blank coming from the table.
    if (drive.type < FloppyType::K360 || drive.type > FloppyType::M144 || drive.number < 1 ||
        drive.number > 26)
        return {};
    return QChar(u'A' + (drive.number - 1)) + QStringLiteral(":") +
           QLatin1String(sizes[drive.type - 1]);
}

QStringList FloppyDriveEntries(const QList<FloppyDriveInfo>& drives) {
    QStringList entries;
    for (const FloppyDriveInfo& drive : drives) {
        // Leaving out a drive shifts those behind it, so an entry's position says nothing about
        // its drive number; DriveNumberOfEntry reads that from the letter.
        const QString entry = FloppyDriveEntry(drive);
        if (!entry.isEmpty())
            entries << entry;
    }
    return entries;
}

int DriveNumberOfEntry(const QString& entry) {
    // The length is tested first because at() must not go past the end. Only capitals count, as
    // FloppyDriveEntry writes them.
    if (entry.size() < 2 || entry.at(1) != u':' || entry.at(0) < u'A' || entry.at(0) > u'Z')
        return 0;
    return entry.at(0).unicode() - u'A' + 1;
}

CapacityChoice CapacitiesOfEntry(const QString& entry) {
    // The size is the number after the drive letter.
    const QString size = entry.mid(2).trimmed();
    if (size.startsWith(u"360"))
        return {QStringLiteral("360K"), {}};
    if (size.startsWith(u"1.2"))
        return {QStringLiteral("360K"), QStringLiteral("1.2MB")};
    if (size.startsWith(u"720"))
        return {QStringLiteral("720K"), {}};
    // "A: 1.4M" has been cut to "1.4M" by now. The lower capacity goes first, and both captions
    // must be spelt as CapacityCodeOfCaption compares them: "1.44MB", not the entry's "1.4M".
    if (size.startsWith(u"1.4"))
        return {QStringLiteral("720K"), QStringLiteral("1.44MB")};
    return {};
}

int CapacityCodeOfCaption(const QString& caption) {
    if (caption == u"360K")
        return FloppyType::K360;
    if (caption == u"1.2MB")
        return FloppyType::M12;
    if (caption == u"720K")
        return FloppyType::K720;
    if (caption == u"1.44MB")
        return FloppyType::M144;
    return 0;
}

// Code 4 gives 80 * 2 * 18 = 2880 sectors, or 1,474,560 bytes at 512 each. The zeros for an
// unknown code let a caller test for tracks == 0.
FloppyGeometry GeometryOfCapacity(int capacityCode) {
    switch (capacityCode) {
    case FloppyType::K360:
        return {40, 2, 9};
    case FloppyType::M12:
        return {80, 2, 15};
    case FloppyType::K720:
        return {80, 2, 9};
    case FloppyType::M144:
        return {80, 2, 18};
    default:
        return {};
    }
}

QString FormatStatusText(int code) {
    switch (code) {
    case FormatStatus::Preparing:
        return QStringLiteral("Preparing ...");
    case FormatStatus::Beginning:
        return QStringLiteral("Beginning Format...");
    case FormatStatus::ReadingBootSector:
        return QStringLiteral("Reading boot sector");
    case FormatStatus::ReadingFat:
        return QStringLiteral("Reading FAT");
    case FormatStatus::WritingBootSector:
        return QStringLiteral("Writing boot sector");
    case FormatStatus::WritingFats:
        return QStringLiteral("Writing FATs");
    case FormatStatus::WritingDirectory:
        return QStringLiteral("Writing Directory");
    case FormatStatus::LocatingSystem:
        return QStringLiteral("Locating System files");
    case FormatStatus::CopyingSystem:
        return QStringLiteral("Copying System files");
    case FormatStatus::CopyingCommand:
        return QStringLiteral("Copying COMMAND.COM");
    case FormatStatus::AddingSystem:
        return QStringLiteral("Adding System...");
    // Track reports travel with status 0, which lands here and gives no text.
    default:
        return {};
    }
}

Message FormatErrorMessage(const FormatOutcome& outcome) {
    const int code = outcome.code;
    const int stop = MessageStyle::OK | MessageStyle::IconStop;
    const int information = MessageStyle::OK | MessageStyle::IconInformation;
    auto message = [](const char* text, int style) {
        return Message{QLatin1String(text), FormatTitle, style};
    };
    if (code == 0 || code == FormatError::Silent)
        return {};
    if (code >= 200 && code <= 299)
        return message("Error reading boot track", stop);
    if (code >= 300 && code <= 399)
        return message("Error writing boot track", stop);
    switch (code) {
    case FormatError::NothingToCancel:
        return message("Nothing to Cancel", information);
    case FormatError::Cancelled:
        return message("Operation Cancelled", information);
    case FormatError::DiskNotEmpty:
        return message("Disk not empty: can't Add System", stop);
    case FormatError::TargetUnusable:
        return message("Can't use Target for System files", stop);
    case FormatError::NoSystemFiles:
        return message("Couldn't locate System files", stop);
    case FormatError::Internal:
        return message("Internal error DPMI!", stop);
    case FormatError::WrongDiskType:
        return message("Wrong type of disk for drive", stop);
    case FormatError::DiskNotPresent:
        return message("Disk invalid or not present", stop);
    case FormatError::FixedDisk:
        return message("Can't format a Fixed disk", stop);
    case FormatError::BadTrackZero:
        return message("Track 0 bad or wrong density", stop);
    // -3 is FormatError::BadSystemArea; -2 has no name in that list and shares its message.
    case -3:
    case -2:
        return message("Disk bad in System area", stop);
    case FormatError::TooManyBadAreas:
        return message("Too many bad areas on disk", stop);
    case FormatError::NoMemory:
        return message("Insufficient memory", stop);
    case FormatError::WriteProtected:
        return message("Disk Write-Protected or removed", stop);
    case FormatError::DiskChanged:
        return message("Disk changed or not found", stop);
    case FormatError::NotReady:
        return message("Drive not ready", stop);
    default:
        break;
    }
    // Codes without a case of their own end here. Code 100000 with the text "No space left on
    // device" reads "Error # No space left on device"; code 7 without a text reads "Error # 7".
    const QString words = outcome.systemText.isEmpty() ? QString::number(code) : outcome.systemText;
    return {QStringLiteral("Error # ") + words, FormatTitle, stop};
}

TrackReport TrackReportOf(int track, int head, const FloppyGeometry& geometry) {
    const int total = geometry.tracks * geometry.heads;
    // Counts each head's track separately, including the one just done. With 80 tracks and 2
    // heads, track 12, head 0 is 12 * 2 + 0 + 1 = 25 of 160, and 2500 / 160 is cut to 15 percent;
    // track 79, head 1 reaches exactly 100. The test on total avoids a division by zero for an
    // empty geometry.
    const int done = track * geometry.heads + head + 1;
    return {track, head, total > 0 ? done * 100 / total : 0};
}

// The drive number has to be 1 to 26, as nothing checks it here. The literal ends without a blank,
// so the gap before the number has to come from NumberText.
QString MinimisedTrackCaption(int driveNumber, int track) {
    return QStringLiteral("Format ") + QChar(u'A' + (driveNumber - 1)) + QStringLiteral(": track") +
           NumberText(track);
}

Message EquipmentListFailedMessage(int code) {
    return {QStringLiteral("Error") + NumberText(code) + QStringLiteral(" calling EquipmentList"),
            ErrorTitle, MessageStyle::OK | MessageStyle::IconInformation};
}

Message NoDiskDrivesMessage() {
    return {QStringLiteral("There are no diskette drives available for formatting"), ErrorTitle,
            MessageStyle::OK};
}

Message NoDriveSelectedMessage() {
    return {QStringLiteral("You must select a drive first!"), QStringLiteral("Oops!"),
            MessageStyle::OK | MessageStyle::IconExclamation};
}

Message FormatCompleteMessage() {
    return {QStringLiteral("Format complete"), FormatTitle, MessageStyle::OK};
}
