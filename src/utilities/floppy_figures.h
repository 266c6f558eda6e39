// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/message.h"

// What the floppy format window lists, offers and says: the drive entries,
// the capacities of a drive, the progress texts and every message.

// Drive types as the equipment list reports them, which are also the
// capacity codes handed to the format routine.
namespace FloppyType {
inline constexpr int K360 = 1;
inline constexpr int M12 = 2;
inline constexpr int K720 = 3;
inline constexpr int M144 = 4;
} // namespace FloppyType

// One diskette drive of the equipment list: number 1 is A:, 2 is B:.
struct FloppyDriveInfo {
    int number = 1;
    int type = FloppyType::M144;
    bool operator==(const FloppyDriveInfo&) const = default;
};

// The equipment list: error 0 and the drives, or the error code of a list
// that could not be read.
struct EquipmentList {
    int error = 0;
    QList<FloppyDriveInfo> drives;
};

// "A: 1.4M"; an empty text for a drive type outside 1 to 4 (a drive the
// format routine cannot handle is not offered).
QString FloppyDriveEntry(const FloppyDriveInfo& drive);
QStringList FloppyDriveEntries(const QList<FloppyDriveInfo>& drives);
// The drive number of an entry ("B: 720K" is 2); 0 for no entry.
int DriveNumberOfEntry(const QString& entry);

// The capacity options of a drive entry: the first option is chosen, the
// second one is shown only on a high-density drive.
struct CapacityChoice {
    QString first;
    QString second; // empty: the second option is hidden
    bool operator==(const CapacityChoice&) const = default;
};
CapacityChoice CapacitiesOfEntry(const QString& entry);
// The capacity code of an option's caption ("1.44MB" is 4); 0 for none.
int CapacityCodeOfCaption(const QString& caption);

// The geometry of a diskette of each capacity code.
struct FloppyGeometry {
    int tracks = 0;
    int heads = 0;
    int sectorsPerTrack = 0;
    int Sectors() const { return tracks * heads * sectorsPerTrack; }
    int TrackBytes() const { return sectorsPerTrack * 512; }
};
// Zero tracks for a code outside 1 to 4.
FloppyGeometry GeometryOfCapacity(int capacityCode);

// Status codes of the format and add-system routines.
namespace FormatStatus {
inline constexpr int Preparing = 128;
inline constexpr int Beginning = 129;
inline constexpr int ReadingBootSector = 132;
inline constexpr int ReadingFat = 133;
inline constexpr int WritingBootSector = 136;
inline constexpr int WritingFats = 137;
inline constexpr int WritingDirectory = 138;
inline constexpr int LocatingSystem = 139;
inline constexpr int CopyingSystem = 140;
inline constexpr int CopyingCommand = 141;
inline constexpr int AddingSystem = 143;
} // namespace FormatStatus

// "Preparing ...", "Writing FATs", ...; an empty text for a code that has none.
QString FormatStatusText(int code);

// Error codes of the format routines.
namespace FormatError {
inline constexpr int Silent = -257;
inline constexpr int NothingToCancel = -256;
inline constexpr int Cancelled = -255;
inline constexpr int DiskNotEmpty = -254;
inline constexpr int TargetUnusable = -253;
inline constexpr int NoSystemFiles = -252;
inline constexpr int Internal = -31;
inline constexpr int WrongDiskType = -7;
inline constexpr int DiskNotPresent = -6;
inline constexpr int FixedDisk = -5;
inline constexpr int BadTrackZero = -4;
inline constexpr int BadSystemArea = -3;
inline constexpr int TooManyBadAreas = -1;
inline constexpr int NoMemory = 8;
inline constexpr int WriteProtected = 1003;
inline constexpr int DiskChanged = 1006;
inline constexpr int NotReady = 1128;
// Codes from here on carry a system error number (errno) above the base;
// their text is the system's description of it.
inline constexpr int SystemErrorBase = 100'000;
} // namespace FormatError

// How a format routine ended: code 0 for success, otherwise an error code
// and, for a system error, the system's words for it.
struct FormatOutcome {
    int code = 0;
    QString systemText;
    bool Succeeded() const { return code == 0; }
    bool operator==(const FormatOutcome&) const = default;
};

// The message box of a failed routine, titled "Format"; an empty message for
// success and for the silent code.
Message FormatErrorMessage(const FormatOutcome& outcome);

// A track report: the track, the head and how much of the disk is done.
struct TrackReport {
    int track = 0;
    int head = 0;
    int percent = 0;
    bool operator==(const TrackReport&) const = default;
};
// The report after a track was formatted.
TrackReport TrackReportOf(int track, int head, const FloppyGeometry& geometry);

// The window's caption: "Format Floppy" while it shows, and the progress
// while it is minimised ("Format A: track 12", a status text, "Done...").
inline const QString FormatWindowCaption = QStringLiteral("Format Floppy");
QString MinimisedTrackCaption(int driveNumber, int track);
inline const QString MinimisedDoneCaption = QStringLiteral("Done...");

// Texts of the status line once a routine succeeded.
inline const QString FormattedText = QStringLiteral("Formatted successfully");
inline const QString SystemAddedText = QStringLiteral("System added successfully");

Message EquipmentListFailedMessage(int code);
Message NoDiskDrivesMessage();
Message NoDriveSelectedMessage();
Message FormatCompleteMessage();
