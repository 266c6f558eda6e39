// SPDX-License-Identifier: GPL-3.0-or-later
#include "utilities/floppy_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

constexpr int SectorBytes = 512;
// What a fresh track holds before anything is written on it.
constexpr char FillByte = static_cast<char>(0xF6);

void PutWord(QByteArray& bytes, int offset, quint16 value) {
    qToLittleEndian(value, bytes.data() + offset);
}

void PutLong(QByteArray& bytes, int offset, quint32 value) {
    qToLittleEndian(value, bytes.data() + offset);
}

// Copies exactly length bytes, zeros included, and adds no terminator; length must fit both the
// text and the array.
void PutText(QByteArray& bytes, int offset, const char* text, int length) {
    for (int i = 0; i < length; ++i)
        bytes[offset + i] = text[i];
}

// Clears the flag of a running routine however it ends.
class RunningFlag {
public:
    explicit RunningFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RunningFlag() { m_flag = false; }
    // A copy would clear the flag when it is destroyed, while the routine is still running.
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& m_flag;
};

// A track that cannot be laid down or read back: on track 0 the disk cannot
// hold a file system at all.
FormatOutcome TrackFailure(FormatOutcome outcome, int track) {
    if (outcome.code == FormatError::TooManyBadAreas && track == 0)
        outcome.code = FormatError::BadTrackZero;
    return outcome;
}

// Renames a bad-area code for the boot sector, FATs and directory, as TrackFailure does for track
// 0. Success and other errors pass unchanged, so Format can return through it.
FormatOutcome SystemAreaFailure(FormatOutcome outcome) {
    if (outcome.code == FormatError::TooManyBadAreas)
        outcome.code = FormatError::BadSystemArea;
    return outcome;
}

// Whether the disk already holds a file system of this layout, so that a
// quick format may keep its tracks.
bool HoldsLayout(FloppyDevice& device, const Fat12Layout& layout,
                 const FormatProgressSink& progress) {
    progress({FormatStatus::ReadingBootSector, {}});
    QByteArray boot;
    // A failed or short read is no error here: false makes Format lay down the tracks after all.
    // An empty image just created goes this way.
    if (!device.Read(0, SectorBytes, boot).Succeeded() || boot.size() != SectorBytes)
        return false;
    const auto word = [&boot](int offset) {
        return qFromLittleEndian<quint16>(boot.data() + offset);
    };
    // char may be signed, so the two signature bytes are cast before comparing. The words are
    // fields that Fat12BootSector writes at the same offsets; for 1.44 MB they must be 512, 2880,
    // 9, 18 and 2.
    if (static_cast<quint8>(boot[510]) != 0x55 || static_cast<quint8>(boot[511]) != 0xAA ||
        word(11) != SectorBytes || word(19) != layout.geometry.Sectors() ||
        word(22) != layout.sectorsPerFat || word(24) != layout.geometry.sectorsPerTrack ||
        word(26) != layout.geometry.heads)
        return false;
    progress({FormatStatus::ReadingFat, {}});
    QByteArray fat;
    if (!device.Read(SectorBytes, SectorBytes, fat).Succeeded() || fat.size() != SectorBytes)
        return false;
    return static_cast<quint8>(fat[0]) == layout.media;
}

class ImageFloppyDevice : public FloppyDevice {
public:
    ImageFloppyDevice(const QString& path, const FloppyGeometry& geometry)
        : m_file(path), m_geometry(geometry) {}

    FormatOutcome OpenFile() {
        // Opening for ReadWrite creates a missing file but not a missing folder. Without this test
        // a missing folder would be reported as WriteProtected.
        if (!QFileInfo(m_file.fileName()).absoluteDir().exists())
            return {FormatError::DiskNotPresent, {}};
        if (!m_file.open(QIODevice::ReadWrite))
            return {FormatError::WriteProtected, {}};
        return {};
    }

    FormatOutcome FormatTrack(int track, int head) override {
        // A full format leaves the image at the size of its capacity.
        if (track == 0 && head == 0 &&
            !m_file.resize(static_cast<qint64>(m_geometry.Sectors()) * SectorBytes))
            return Failure();
        // Tracks of both heads alternate in the image: for 1.44 MB, track 1, head 0 starts at (1 *
        // 2 + 0) * 9216 = 18432.
        const qint64 offset =
            static_cast<qint64>(track * m_geometry.heads + head) * m_geometry.TrackBytes();
        return Write(offset, QByteArray(m_geometry.TrackBytes(), FillByte));
    }

    FormatOutcome Write(qint64 offset, const QByteArray& bytes) override {
        if (!m_file.seek(offset) || m_file.write(bytes) != bytes.size())
            return Failure();
        return {};
    }

    FormatOutcome Read(qint64 offset, qint64 length, QByteArray& bytes) override {
        if (!m_file.flush() || !m_file.seek(offset))
            return Failure();
        bytes = m_file.read(length);
        if (bytes.size() != length)
            return {FormatError::TooManyBadAreas, {}};
        return {};
    }

    FormatOutcome Flush() override { return m_file.flush() ? FormatOutcome{} : Failure(); }

private:
    FormatOutcome Failure() { return {FormatError::SystemErrorBase, m_file.errorString()}; }

    QFile m_file;
    FloppyGeometry m_geometry;
};

} // namespace

Fat12Layout Fat12LayoutOf(int capacityCode) {
    const FloppyGeometry geometry = GeometryOfCapacity(capacityCode);
    // After the geometry come sectors per cluster, root entries, sectors per FAT and the media
    // byte. They depend on each other: 1.44 MB leaves 2880 - 1 - 18 - 14 = 2847 one-sector
    // clusters, and with two reserved entries 2849 * 1.5 bytes need 9 sectors for a FAT.
    switch (capacityCode) {
    case FloppyType::K360:
        return {geometry, 2, 112, 2, 0xFD};
    case FloppyType::M12:
        return {geometry, 1, 224, 7, 0xF9};
    case FloppyType::K720:
        return {geometry, 2, 112, 3, 0xF9};
    case FloppyType::M144:
        return {geometry, 1, 224, 9, 0xF0};
    default:
        return {};
    }
}

QByteArray Fat12BootSector(const Fat12Layout& layout, quint32 serial) {
    QByteArray boot(SectorBytes, '\0');
    // A jump over the parameter block to a loop that asks for another disk
    // and restarts: this disk holds no system to start.
    PutText(boot, 0, "\xEB\x3C\x90", 3);
    PutText(boot, 3, "TALLYPT ", 8);
    PutWord(boot, 11, SectorBytes);
    boot[13] = static_cast<char>(layout.sectorsPerCluster);
    PutWord(boot, 14, 1); // reserved sectors: the boot sector
    boot[16] = 2;         // FATs
    PutWord(boot, 17, static_cast<quint16>(layout.rootEntries));
    PutWord(boot, 19, static_cast<quint16>(layout.geometry.Sectors()));
    boot[21] = static_cast<char>(layout.media);
    PutWord(boot, 22, static_cast<quint16>(layout.sectorsPerFat));
    PutWord(boot, 24, static_cast<quint16>(layout.geometry.sectorsPerTrack));
    PutWord(boot, 26, static_cast<quint16>(layout.geometry.heads));
    boot[38] = 0x29; // the extended fields follow
    PutLong(boot, 39, serial);
    PutText(boot, 43, "NO NAME    ", 11);
    PutText(boot, 54, "FAT12   ", 8);
    // At 0x3E: show the text (int 10h, teletype), wait for a key (int 16h),
    // then start again (int 19h).
    static const char code[] =
        "\x31\xC0\x8E\xD8\xBE\x5D\x7C\xAC\x22\xC0\x74\x0B\x56\xB4\x0E\xBB\x07"
        "\x00\xCD\x10\x5E\xEB\xF0\x32\xE4\xCD\x16\xCD\x19\xEB\xFE";
    // sizeof - 1 drops only the literal's closing zero, where strlen would stop at the zero byte
    // inside the code. The 31 bytes from 0x3E end right at 0x5D, where the text goes, so longer
    // code would be overwritten.
    PutText(boot, 0x3E, code, sizeof(code) - 1);
    const char text[] = "This disk holds no system to start from.\r\n"
                        "Put in another disk and press any key\r\n";
    PutText(boot, 0x5D, text, sizeof(text));
    boot[510] = 0x55;
    boot[511] = static_cast<char>(0xAA);
    return boot;
}

QByteArray Fat12Table(const Fat12Layout& layout) {
    QByteArray fat(layout.sectorsPerFat * SectorBytes, '\0');
    // The first two 12-bit entries are reserved: the bytes F0 FF FF hold 0xFF0 and 0xFFF. The
    // entries left at 0 mark free clusters. A later quick format compares this media byte in
    // HoldsLayout.
    fat[0] = static_cast<char>(layout.media);
    fat[1] = static_cast<char>(0xFF);
    fat[2] = static_cast<char>(0xFF);
    return fat;
}

EquipmentList ImageFloppyDrives::EquipmentWindow() {
    EquipmentList list;
    for (const ImageDrive& image : m_drives)
        list.drives << image.drive;
    return list;
}

// failure is set on each way out, with code 0 when a device is returned. The geometry follows from
// the capacity code, not from the size of the image.
std::unique_ptr<FloppyDevice> ImageFloppyDrives::Open(int driveNumber, int capacityCode,
                                                      FormatOutcome& failure) {
    for (const ImageDrive& image : m_drives) {
        if (image.drive.number != driveNumber)
            continue;
        auto device =
            std::make_unique<ImageFloppyDevice>(image.path, GeometryOfCapacity(capacityCode));
        failure = device->OpenFile();
        if (!failure.Succeeded())
            return nullptr;
        return device;
    }
    failure = {FormatError::NotReady, {}};
    return nullptr;
}

FormatOutcome FormatRun::Format(FloppyDevice& device, const FormatParameters& parameters,
                                const FormatProgressSink& progress) {
    const RunningFlag running(m_running);
    // A request left over from an earlier run must not stop this one.
    m_cancelRequested = false;
    progress({FormatStatus::Preparing, {}});
    const Fat12Layout layout = Fat12LayoutOf(parameters.capacity);
    if (layout.geometry.tracks == 0)
        return {FormatError::WrongDiskType, {}};
    if (!parameters.quick || !HoldsLayout(device, layout, progress)) {
        const FormatOutcome tracks = FormatTracks(device, parameters, progress);
        if (!tracks.Succeeded())
            return tracks;
    }
    // Catches a request made during the last track or during a quick format's check. The flag is
    // not looked at again below, so boot sector, FATs and directory are written without a stop
    // between them.
    if (m_cancelRequested)
        return {FormatError::Cancelled, {}};

    progress({FormatStatus::WritingBootSector, {}});
    FormatOutcome outcome = device.Write(0, Fat12BootSector(layout, parameters.serial));
    if (!outcome.Succeeded())
        return SystemAreaFailure(outcome);
    progress({FormatStatus::WritingFats, {}});
    const QByteArray fat = Fat12Table(layout);
    // For 1.44 MB the copies start at sectors 1 and 1 + 9 = 10, and the directory follows at 1 + 2
    // * 9 = 19. A failed copy ends the loop with its outcome kept for the test below.
    for (int copy = 0; copy < 2 && outcome.Succeeded(); ++copy)
        outcome =
            device.Write(static_cast<qint64>(1 + copy * layout.sectorsPerFat) * SectorBytes, fat);
    if (!outcome.Succeeded())
        return SystemAreaFailure(outcome);
    progress({FormatStatus::WritingDirectory, {}});
    outcome = device.Write(static_cast<qint64>(1 + 2 * layout.sectorsPerFat) * SectorBytes,
                           QByteArray(layout.RootSectors() * SectorBytes, '\0'));
    // Written bytes may still sit in a buffer, so a write error can show up as late as this flush.
    if (outcome.Succeeded())
        outcome = device.Flush();
    return SystemAreaFailure(outcome);
}

FormatOutcome FormatRun::FormatTracks(FloppyDevice& device, const FormatParameters& parameters,
                                      const FormatProgressSink& progress) {
    const FloppyGeometry geometry = GeometryOfCapacity(parameters.capacity);
    progress({FormatStatus::Beginning, {}});
    for (int track = 0; track < geometry.tracks; ++track) {
        for (int head = 0; head < geometry.heads; ++head) {
            if (m_cancelRequested)
                return {FormatError::Cancelled, {}};
            FormatOutcome outcome = device.FormatTrack(track, head);
            // Verifying means that the whole track can be read back; the bytes are not compared. A
            // failure here is handled like one of FormatTrack.
            if (outcome.Succeeded() && parameters.verify) {
                QByteArray bytes;
                outcome = device.Read(static_cast<qint64>(track * geometry.heads + head) *
                                          geometry.TrackBytes(),
                                      geometry.TrackBytes(), bytes);
            }
            if (!outcome.Succeeded())
                return TrackFailure(outcome, track);
            progress({0, TrackReportOf(track, head, geometry)});
        }
    }
    return {};
}

// Reports two statuses and ends with NoSystemFiles, without using the device.
FormatOutcome FormatRun::AddSystem(FloppyDevice&, const FormatProgressSink& progress) {
    const RunningFlag running(m_running);
    m_cancelRequested = false;
    progress({FormatStatus::AddingSystem, {}});
    progress({FormatStatus::LocatingSystem, {}});
    return {FormatError::NoSystemFiles, {}};
}

// Success means only that the request was noted; the run returns Cancelled itself when it next
// tests the flag.
FormatOutcome FormatRun::Cancel() {
    if (!m_running)
        return {FormatError::NothingToCancel, {}};
    m_cancelRequested = true;
    return {};
}
