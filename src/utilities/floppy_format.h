// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "utilities/floppy_figures.h"

// Formatting a diskette: laying down its tracks, then writing an empty FAT12
// file system (boot sector, two FATs, root directory) of the chosen
// capacity. The work runs on the window's thread; the progress sink lets
// the window repaint and take a click on Cancel between tracks.

// The FAT12 layout of a capacity, as DOS formats it.
struct Fat12Layout {
    FloppyGeometry geometry;
    int sectorsPerCluster = 0;
    int rootEntries = 0;
    int sectorsPerFat = 0;
    quint8 media = 0;
    int RootSectors() const { return rootEntries * 32 / 512; }
    // Boot sector, both FATs and the root directory.
    int SystemSectors() const { return 1 + 2 * sectorsPerFat + RootSectors(); }
};
// Zero tracks for a code outside 1 to 4.
Fat12Layout Fat12LayoutOf(int capacityCode);

QByteArray Fat12BootSector(const Fat12Layout& layout, quint32 serial);
// One FAT: the media byte and the end marks of its first two entries, the
// rest free.
QByteArray Fat12Table(const Fat12Layout& layout);

// A diskette opened for formatting at one capacity. Each call returns
// success, or a FormatError code: TooManyBadAreas for sectors that cannot
// be written or read, WriteProtected, DiskNotPresent, NotReady, or a system
// error number above SystemErrorBase.
class FloppyDevice {
public:
    virtual ~FloppyDevice() = default;
    // Lays down the sectors of one track side (the low-level format).
    virtual FormatOutcome FormatTrack(int track, int head) = 0;
    virtual FormatOutcome Write(qint64 offset, const QByteArray& bytes) = 0;
    virtual FormatOutcome Read(qint64 offset, qint64 length, QByteArray& bytes) = 0;
    // Makes what was written reach the disk.
    virtual FormatOutcome Flush() = 0;
};

// The computer's diskette drives: the equipment list, and a drive opened for
// formatting at a capacity (null with the failure set when it cannot be).
class FloppyDrives {
public:
    virtual ~FloppyDrives() = default;
    virtual EquipmentList EquipmentWindow() = 0;
    virtual std::unique_ptr<FloppyDevice> Open(int driveNumber, int capacityCode,
                                               FormatOutcome& failure) = 0;
};

// Drives that are disk image files: a format writes the image at the size of
// the chosen capacity, as a drive would write the diskette.
struct ImageDrive {
    FloppyDriveInfo drive;
    QString path;
};
class ImageFloppyDrives : public FloppyDrives {
public:
    explicit ImageFloppyDrives(QList<ImageDrive> drives) : m_drives(std::move(drives)) {}
    EquipmentList EquipmentWindow() override;
    std::unique_ptr<FloppyDevice> Open(int driveNumber, int capacityCode,
                                       FormatOutcome& failure) override;

private:
    QList<ImageDrive> m_drives;
};

// What the format routine is asked to do.
struct FormatParameters {
    int drive = 1;    // A = 1
    int capacity = 0; // 1 360K, 2 1.2M, 3 720K, 4 1.44M
    bool quick = false;
    bool verify = false;
    quint32 serial = 0; // the new volume's serial number
};

// One progress report: a status code (FormatStatus), or a track report when
// status is 0.
struct FormatProgress {
    int status = 0;
    TrackReport track;
    bool IsTrack() const { return status == 0; }
};
using FormatProgressSink = std::function<void(const FormatProgress&)>;

// The format and add-system routines, and the cancel request that may come
// while either runs.
class FormatRun {
public:
    // A quick format rewrites only the file system of a disk that already has
    // the chosen format; any other disk is formatted in full. With verify each
    // track is read back after it is laid down.
    FormatOutcome Format(FloppyDevice& device, const FormatParameters& parameters,
                         const FormatProgressSink& progress);
    // There are no system files to copy onto a disk here.
    FormatOutcome AddSystem(FloppyDevice& device, const FormatProgressSink& progress);
    // Asks the running routine to stop after the track it is on; NothingToCancel
    // when none runs.
    FormatOutcome Cancel();
    bool Running() const { return m_running; }

private:
    FormatOutcome FormatTracks(FloppyDevice& device, const FormatParameters& parameters,
                               const FormatProgressSink& progress);
    bool m_running = false;
    bool m_cancelRequested = false;
};
