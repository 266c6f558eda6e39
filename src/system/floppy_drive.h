// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

#include "utilities/floppy_format.h"

// The diskette drives Linux reports: every fdN of /sys/block is drive N + 1
// (fd0 is A:), its type the one the firmware set up for it. Formatting goes
// through the floppy driver's format requests on /dev/fdN, which needs
// write access to the device (the "floppy" group).
class LinuxFloppyDrives : public FloppyDrives {
public:
    // The folders are parameters so that a test can point them elsewhere.
    explicit LinuxFloppyDrives(QString blockFolder = QStringLiteral("/sys/block"),
                               QString deviceFolder = QStringLiteral("/dev"));
    EquipmentList EquipmentWindow() override;
    std::unique_ptr<FloppyDevice> Open(int driveNumber, int capacityCode,
                                       FormatOutcome& failure) override;

private:
    QString m_blockFolder;
    QString m_deviceFolder;
};

// The drives the format window offers: the disk images named in
// TALLYPORT_FLOPPY_IMAGES ("A:1.44M=/path/disk.img;B:720K=/path/other.img"),
// or else the computer's own drives.
std::unique_ptr<FloppyDrives> DefaultFloppyDrives();

// Reads a list of image drives as TALLYPORT_FLOPPY_IMAGES holds it; entries
// that name no drive letter, no known size or no file are left out.
QList<ImageDrive> ParseImageDriveList(const QString& list);
