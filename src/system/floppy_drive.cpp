// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/floppy_drive.h"

#include <QDir>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Finds the diskette drives of a Linux machine and formats, writes and reads diskettes through the
// kernel's floppy driver; a list of disk images can stand in for the real drives.
// DefaultFloppyDrives() chooses between the two. EquipmentWindow() lists the drives, and Open()
// sets the driver to the wanted capacity and hands the descriptor to a LinuxFloppyDevice, which
// closes it. System call failures pass through SystemFailure(), so callers see format codes
// instead of errno values.
QString SystemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The format code of a failed system call.
FormatOutcome SystemFailure(int error) {
    switch (error) {
    case EROFS:
        return {FormatError::WriteProtected, {}};
    case ENOMEDIUM:
        return {FormatError::DiskNotPresent, {}};
    // A device node that is missing, or has no drive behind it, is reported like a drive that is
    // not ready.
    case ENXIO:
    case ENODEV:
    case ENOENT:
        return {FormatError::NotReady, {}};
    case EIO:
        return {FormatError::TooManyBadAreas, {}};
    default:
        // Other errors keep their number on top of the base and bring the system's text along:
        // EACCES, 13 on Linux, becomes SystemErrorBase + 13.
        return {FormatError::SystemErrorBase + error, SystemText(error)};
    }
}

// The driver's parameters of each capacity (size, sectors, heads, tracks,
// stretch, gap, rate, step rate, format gap), as its own table of standard
// formats has them; 360K diskettes in a 1.2M drive are written with double
// steps at the high-density drive's rate.
floppy_struct ParametersOf(int capacityCode, int driveType) {
    // The first number is the total of sectors and has to equal sectors times heads times tracks:
    // 9 x 2 x 40 = 720 for 360K, 18 x 2 x 80 = 2880 for 1.44M. A code that is not listed gets the
    // 1.44M values.
    switch (capacityCode) {
    case FloppyType::K360:
        if (driveType == FloppyType::M12)
            return {720, 9, 2, 40, 1, 0x23, 0x01, 0xDF, 0x50, nullptr};
        return {720, 9, 2, 40, 0, 0x2A, 0x02, 0xDF, 0x50, nullptr};
    case FloppyType::M12:
        return {2400, 15, 2, 80, 0, 0x1B, 0x00, 0xDF, 0x54, nullptr};
    case FloppyType::K720:
        return {1440, 9, 2, 80, 0, 0x2A, 0x02, 0xDF, 0x50, nullptr};
    default:
        return {2880, 18, 2, 80, 0, 0x1B, 0x00, 0xCF, 0x6C, nullptr};
    }
}

// Owns the descriptor. The driver's format mode is opened by the first FormatTrack() and closed by
// the first Write(), Read() or Flush() after it; m_formatting records whether it is open, so begin
// and end requests stay paired.
class LinuxFloppyDevice : public FloppyDevice {
public:
    LinuxFloppyDevice(int descriptor, const FloppyGeometry& geometry)
        : m_fd(descriptor), m_geometry(geometry) {}
    ~LinuxFloppyDevice() override {
        // A device dropped in the middle of formatting still has to end the format mode, and that
        // needs the descriptor open. The result is ignored, as a destructor has no way to report
        // it.
        if (m_formatting)
            ioctl(m_fd, FDFMTEND);
        close(m_fd);
    }
    LinuxFloppyDevice(const LinuxFloppyDevice&) = delete;
    LinuxFloppyDevice& operator=(const LinuxFloppyDevice&) = delete;

    FormatOutcome FormatTrack(int track, int head) override {
        // One begin request serves all the tracks that follow. If it fails the flag stays false,
        // so no end request is sent for it.
        if (!m_formatting) {
            if (ioctl(m_fd, FDFMTBEG) != 0)
                return SystemFailure(errno);
            m_formatting = true;
        }
        // The structure takes the head before the track, the reverse of this method's parameters.
        format_descr request{0, static_cast<unsigned>(head), static_cast<unsigned>(track)};
        if (ioctl(m_fd, FDFMTTRK, &request) != 0)
            return SystemFailure(errno);
        return {};
    }

    FormatOutcome Write(qint64 offset, const QByteArray& bytes) override {
        FormatOutcome ended = EndFormatting();
        if (!ended.Succeeded())
            return ended;
        // pwrite may take only part of the data. If 4096 of 9216 bytes go through, the next call
        // sends the remaining 5120 from offset + 4096. An interrupted call is repeated, and a call
        // that writes nothing counts as EIO, which also keeps the loop from running forever.
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = pwrite(m_fd, bytes.constData() + done,
                                     static_cast<size_t>(bytes.size() - done), offset + done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return SystemFailure(n < 0 ? errno : EIO);
            done += n;
        }
        return {};
    }

    FormatOutcome Read(qint64 offset, qint64 length, QByteArray& bytes) override {
        FormatOutcome ended = EndFormatting();
        if (!ended.Succeeded())
            return ended;
        // Written sectors are read back from the disk, not from the cache.
        if (fsync(m_fd) != 0 || ioctl(m_fd, FDFLUSH) != 0)
            return SystemFailure(errno);
        // The array gets its full length before the reading, so after a failure its size says
        // nothing about how much was read; only the outcome does. Reaching the end of the device
        // early counts as EIO.
        bytes.resize(length);
        qint64 done = 0;
        while (done < length) {
            const ssize_t n =
                pread(m_fd, bytes.data() + done, static_cast<size_t>(length - done), offset + done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return SystemFailure(n < 0 ? errno : EIO);
            done += n;
        }
        return {};
    }

    FormatOutcome Flush() override {
        FormatOutcome ended = EndFormatting();
        if (!ended.Succeeded())
            return ended;
        // Writes may still sit in the cache when Write() returns, so a bad disk may show up only
        // here.
        return fsync(m_fd) == 0 ? FormatOutcome{} : SystemFailure(errno);
    }

private:
    FormatOutcome EndFormatting() {
        if (!m_formatting)
            return {};
        // Cleared before the request, so that a failed end is reported once and not sent again by
        // the next call or the destructor.
        m_formatting = false;
        return ioctl(m_fd, FDFMTEND) == 0 ? FormatOutcome{} : SystemFailure(errno);
    }

    int m_fd;
    FloppyGeometry m_geometry;
    bool m_formatting = false;
};

// The drive type the firmware set up: 1 360K, 2 1.2M, 3 720K, 4 1.44M (and
// 2.88M drives, which take 1.44M diskettes); 0 for no drive. A drive that
// cannot be asked (no access to the device) is taken for the usual 1.44M one.
int DriveTypeOf(const QString& device) {
    // O_NONBLOCK lets the drive be asked with no diskette in it.
    const int fd = open(device.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FloppyType::M144;
    floppy_drive_params params{};
    const int result = ioctl(fd, FDGETDRVPRM, &params);
    close(fd);
    if (result != 0)
        return FloppyType::M144;
    if (params.cmos >= 5)
        return FloppyType::M144;
    // The firmware's number is returned as it is, so the FloppyType constants have to keep the
    // same numbering.
    return params.cmos;
}

} // namespace

LinuxFloppyDrives::LinuxFloppyDrives(QString blockFolder, QString deviceFolder)
    : m_blockFolder(std::move(blockFolder)), m_deviceFolder(std::move(deviceFolder)) {}

EquipmentList LinuxFloppyDrives::EquipmentWindow() {
    EquipmentList list;
    QDir block(m_blockFolder);
    // An error means that the folder could not be looked at; a machine without drives gives an
    // empty list and no error.
    if (!block.exists() || !block.isReadable()) {
        list.error = ENOENT;
        return list;
    }
    static const QRegularExpression name(QStringLiteral("^fd([0-9]+)$"));
    for (const QString& entry :
         block.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
        const QRegularExpressionMatch match = name.match(entry);
        if (!match.hasMatch())
            continue;
        const int index = match.captured(1).toInt();
        // Drives go by letter: fd25 is drive 26, Z, and there is no letter after it.
        if (index >= 26)
            continue;
        const int type = DriveTypeOf(QDir(m_deviceFolder).filePath(entry));
        if (type >= FloppyType::K360 && type <= FloppyType::M144)
            list.drives << FloppyDriveInfo{index + 1, type};
    }
    // The folder is listed by name, which puts fd10 before fd2; callers get the drives in number
    // order.
    std::sort(
        list.drives.begin(), list.drives.end(),
        [](const FloppyDriveInfo& a, const FloppyDriveInfo& b) { return a.number < b.number; });
    return list;
}

// On success failure is reset to an empty outcome; on a null return it holds the reason.
std::unique_ptr<FloppyDevice> LinuxFloppyDrives::Open(int driveNumber, int capacityCode,
                                                      FormatOutcome& failure) {
    const QString device =
        QDir(m_deviceFolder).filePath(QStringLiteral("fd") + QString::number(driveNumber - 1));
    const int driveType = DriveTypeOf(device);
    // O_EXCL without O_CREAT makes the open of a block device fail with EBUSY while the system
    // uses it, for instance when the diskette is mounted. The type was asked before this, through
    // a descriptor that is closed again by now.
    const int fd = open(device.toLocal8Bit().constData(), O_RDWR | O_EXCL | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure = SystemFailure(errno);
        return nullptr;
    }
    floppy_struct parameters = ParametersOf(capacityCode, driveType);
    if (ioctl(fd, FDSETPRM, &parameters) != 0) {
        // errno is read before close(), which could change it.
        failure =
            errno == EINVAL ? FormatOutcome{FormatError::WrongDiskType, {}} : SystemFailure(errno);
        close(fd);
        return nullptr;
    }
    failure = {};
    return std::make_unique<LinuxFloppyDevice>(fd, GeometryOfCapacity(capacityCode));
}

QList<ImageDrive> ParseImageDriveList(const QString& list) {
    // The pattern ignores case, and the path is everything after the first equals sign, so it may
    // contain more of them but no semicolon, which separates entries.
    static const QRegularExpression entry(
        QStringLiteral("^\\s*([A-Za-z]):\\s*(360K|1\\.2M|720K|1\\.44M|1\\.4M)\\s*=(.+)$"),
        QRegularExpression::CaseInsensitiveOption);
    QList<ImageDrive> drives;
    for (const QString& part : list.split(u';', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = entry.match(part);
        if (!match.hasMatch())
            continue;
        const QString size = match.captured(2).toUpper();
        const int type = size == u"360K"   ? FloppyType::K360
                         : size == u"1.2M" ? FloppyType::M12
                         : size == u"720K" ? FloppyType::K720
                                           : FloppyType::M144;
        // Letters count from 1, so "b:720k=/tmp/x.img" gives drive 2.
        const int number = match.captured(1).toUpper().at(0).unicode() - u'A' + 1;
        // The pattern also accepts a path of blanks only, which is empty once trimmed and is then
        // left out.
        const QString path = match.captured(3).trimmed();
        if (!path.isEmpty())
            drives << ImageDrive{{number, type}, path};
    }
    return drives;
}

std::unique_ptr<FloppyDrives> DefaultFloppyDrives() {
    const QList<ImageDrive> images =
        ParseImageDriveList(qEnvironmentVariable("TALLYPORT_FLOPPY_IMAGES"));
    // A list in which no entry can be read counts as no list, and the computer's own drives are
    // used.
    if (!images.isEmpty())
        return std::make_unique<ImageFloppyDrives>(images);
    return std::make_unique<LinuxFloppyDrives>();
}
