// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_facts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>

namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

// The number arrives by value, so errno is already copied before strerror() or the text conversion
// could change it.
QueryError ErrorOf(int number) {
    return {number, QString::fromLocal8Bit(std::strerror(number))};
}

// "value" of the first "key : value" line.
QString CpuInfoValue(const QString& cpuinfo, const QString& key) {
    // The key must equal the whole trimmed text before the first colon, so asking for "cpu" does
    // not find "cpu family". In /proc/cpuinfo the keys repeat for each processor, and the first
    // one answers. A key that is absent gives an empty text.
    for (const QString& line : cpuinfo.split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0 && line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

qint64 MemInfoKB(const QString& meminfo, const QString& key) {
    // /proc/meminfo has the same "key : value" shape. For "MemTotal:   16384 kB" the trimmed value
    // is "16384 kB", and the part before the first blank gives 16384.
    const QString value = CpuInfoValue(meminfo, key);
    return value.section(u' ', 0, 0).toLongLong();
}

// The kernel's release as major * 100 + minor: 6.1 gives 601.
int KernelVersion() {
    utsname name{};
    if (uname(&name) != 0)
        return 0;
    const QStringList parts = QString::fromLatin1(name.release).split(u'.');
    const int major = parts.value(0).toInt();
    // The cap keeps the minor number out of the hundreds: 5.120 gives 599, not 620, which would
    // read as 6.20. value() gives an empty text, and so 0, for a part that is not there.
    const int minor = std::min(parts.value(1).toInt(), 99);
    return major * 100 + minor;
}

// The diskette type of a floppy drive from its capacity in 512-byte sectors.
int DisketteType(const QString& block) {
    // The sizes are sectors, so 720 is 360 KB, 2400 is 1.2 MB, 1440 is 720 KB and 2880 is 1.44 MB.
    // Another size, or one that cannot be read, gives -1; Hardware() keeps 0 for a drive that does
    // not exist.
    switch (ReadText(QStringLiteral("/sys/block/%1/size").arg(block)).toInt()) {
    case 720:
        return 1;
    case 2400:
        return 2;
    case 1440:
        return 3;
    case 2880:
        return 4;
    default:
        return -1;
    }
}

bool IsDiskBlock(const QString& name) {
    // These are prefixes, since the kernel numbers its devices: "loop" rules out loop0 and "dm-"
    // rules out dm-1, while sda passes.
    static const QStringList notDisks = {
        QStringLiteral("loop"), QStringLiteral("ram"), QStringLiteral("zram"), QStringLiteral("fd"),
        QStringLiteral("sr"),   QStringLiteral("dm-"), QStringLiteral("md")};
    for (const QString& prefix : notDisks)
        if (name.startsWith(prefix))
            return false;
    return true;
}

// Mount table fields escape blanks and the like as \040.
QString Unescaped(const QString& field) {
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Three characters must follow the backslash. In "My\040Disk" the digits 040 are octal for
        // 32, a blank, which gives "My Disk"; the loop's own step then passes the last digit. A
        // backslash without a valid octal number after it is copied unchanged.
        if (field.at(i) == u'\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field.at(i);
    }
    return out;
}

// Both fields are held unescaped, so they compare directly with ordinary paths.
struct Mount {
    QString device;
    QString mountPoint;
};

QList<Mount> BlockDeviceMounts() {
    QList<Mount> mounts;
    QSet<QString> seen;
    const QString table = ReadText(QStringLiteral("/proc/self/mounts"));
    for (const QString& line : table.split(u'\n')) {
        // The line is split before its fields are unescaped; the other way round, a mount point
        // with a blank in its name would fall into two fields.
        const QStringList fields = line.split(u' ');
        if (fields.size() < 2 || !fields.at(0).startsWith(QStringLiteral("/dev/")))
            continue;
        const QString point = Unescaped(fields.at(1));
        // A mount point is listed once, with the device of its first line in the table.
        if (seen.contains(point))
            continue;
        seen.insert(point);
        mounts.append({Unescaped(fields.at(0)), point});
    }
    return mounts;
}

// The volume label of a device, from the links of /dev/disk/by-label.
QString VolumeLabel(const QString& mountPoint) {
    for (const Mount& mount : BlockDeviceMounts()) {
        if (mount.mountPoint != mountPoint)
            continue;
        // Both sides are resolved to the real device node, because the mount table may itself name
        // a link and the label entries are links such as ../../sda1.
        const QString device = QFileInfo(mount.device).canonicalFilePath();
        const QDir labels(QStringLiteral("/dev/disk/by-label"));
        // Links to device nodes are neither regular files nor directories, so QDir lists them only
        // when System is asked for.
        for (const QFileInfo& link : labels.entryInfoList(QDir::System | QDir::Files)) {
            if (link.canonicalFilePath() == device)
                return link.fileName().replace(QStringLiteral("\\x20"), QStringLiteral(" "));
        }
    }
    return {};
}

} // namespace

QChar DriveLetterOfPath(const QString& path, const QList<DriveEntry>& drives) {
    // Both paths are compared with a separator at the end, so that /homework does not count as
    // lying on a drive mounted at /home.
    const QString target = WithTrailingSeparator(QDir::cleanPath(path));
    QChar best = drives.isEmpty() ? QChar(u'C') : drives.first().letter;
    qsizetype bestLength = -1;
    for (const DriveEntry& drive : drives) {
        const QString point = WithTrailingSeparator(drive.mountPoint);
        // The longest mount point wins: with C at "/" and D at "/home", the path /home/data
        // matches both and gives D. When nothing matches, the answer stays the first drive's
        // letter, or C for an empty list.
        if (target.startsWith(point) && point.size() > bestLength) {
            best = drive.letter;
            bestLength = point.size();
        }
    }
    return best;
}

HardwareFacts LinuxSystemFacts::Hardware() {
    HardwareFacts facts;
    const QString cpuinfo = ReadText(QStringLiteral("/proc/cpuinfo"));
    // Family 5 gives 586; 6 and above are capped to 686. A cpuinfo without this key gives 0 for
    // the type.
    const int family = CpuInfoValue(cpuinfo, QStringLiteral("cpu family")).toInt();
    // Every x86 processor since the Pentium Pro is of the 686 class.
    facts.processorType = family > 0 ? std::min(family, 6) * 100 + 86 : 0;
    facts.speedFigure =
        static_cast<qint64>(CpuInfoValue(cpuinfo, QStringLiteral("cpu MHz")).toDouble() * 98);
    facts.dosVersion = KernelVersion();
    facts.biosDate = ReadText(QStringLiteral("/sys/class/dmi/id/bios_date"));
    // Found is told as -1 and not found as 0, here and for the hard drives below.
    facts.coprocessor = CpuInfoValue(cpuinfo, QStringLiteral("fpu")) == u"yes" ? -1 : 0;
    facts.mouse = QFileInfo::exists(QStringLiteral("/dev/input/mice"));

    QStringList disks;
    for (const QString& block :
         QDir(QStringLiteral("/sys/block"))
             .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
        if (IsDiskBlock(block))
            disks << block;
    facts.hardDrive1 = disks.size() > 0 ? -1 : 0;
    facts.hardDrive2 = disks.size() > 1 ? -1 : 0;
    facts.diskette1 = QFileInfo::exists(QStringLiteral("/sys/block/fd0"))
                          ? DisketteType(QStringLiteral("fd0"))
                          : 0;
    facts.diskette2 = QFileInfo::exists(QStringLiteral("/sys/block/fd1"))
                          ? DisketteType(QStringLiteral("fd1"))
                          : 0;

    // A serial port the kernel found hardware for has a UART type other than 0.
    const QDir ttys(QStringLiteral("/sys/class/tty"));
    for (const QString& tty :
         ttys.entryList({QStringLiteral("ttyS*")}, QDir::AllEntries | QDir::System))
        if (ReadText(ttys.filePath(tty) + QStringLiteral("/type")).toInt() != 0)
            ++facts.serialPorts;
    facts.parallelPorts =
        static_cast<int>(QDir(QStringLiteral("/sys/class/parport"))
                             .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                             .size());

    const QString meminfo = ReadText(QStringLiteral("/proc/meminfo"));
    const qint64 total = MemInfoKB(meminfo, QStringLiteral("MemTotal"));
    // Base memory stops at 640 KB and extra memory counts from 1024 KB: a total of 8192 gives 640
    // and 7168. If the total cannot be read, both are 0.
    facts.baseMemoryKB = std::min<qint64>(total, 640);
    facts.extraMemoryKB = std::max<qint64>(total - 1024, 0);

    // Without a primary screen the display fields keep their initial values.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        facts.displayWidth = screen->size().width();
        facts.displayHeight = screen->size().height();
        facts.displayMode = screen->depth();
    }
    return facts;
}

QList<DriveEntry> LinuxSystemFacts::Drives() {
    QList<DriveEntry> drives;
    const QList<Mount> mounts = BlockDeviceMounts();
    auto mountOf = [&](const QString& device) -> QString {
        for (const Mount& mount : mounts)
            if (mount.device == device)
                return mount.mountPoint;
        // A device that is not mounted stands in as its own mount point, such as /dev/fd0.
        // Statistics() recognises that prefix and answers that there is no medium.
        return device;
    };
    // A floppy drive is a drive even without a diskette in it: its
    // statistics then fail.
    for (int unit = 0; unit < 2; ++unit) {
        const QString block = QStringLiteral("fd%1").arg(unit);
        if (QFileInfo::exists(QStringLiteral("/sys/block/") + block))
            drives.append({QChar(u'A' + unit), mountOf(QStringLiteral("/dev/") + block)});
    }
    QList<Mount> others;
    for (const Mount& mount : mounts) {
        if (mount.device.startsWith(QStringLiteral("/dev/fd")))
            continue;
        // The root file system goes to the front, so it gets the letter C wherever it stands in
        // the mount table; the others keep the table's order.
        if (mount.mountPoint == u"/")
            others.prepend(mount);
        else
            others.append(mount);
    }
    char16_t letter = u'C';
    for (const Mount& mount : others) {
        // There are 24 letters from C to Z; mounts beyond those are left out of the list.
        if (letter > u'Z')
            break;
        drives.append({QChar(letter++), mount.mountPoint});
    }
    // Letters only rise along the list, so a last letter below C means that just floppy drives
    // were found. The root is then added as C, which guarantees a drive C even where no /dev/
    // device is mounted.
    if (drives.isEmpty() || drives.last().letter < u'C')
        drives.append({QChar(u'C'), QStringLiteral("/")});
    return drives;
}

QChar LinuxSystemFacts::DefaultDrive() {
    return DriveLetterOfPath(QDir::currentPath(), Drives());
}

std::variant<DriveStatistics, QueryError> LinuxSystemFacts::Statistics(const DriveEntry& drive) {
    struct statvfs fs {};
    const QByteArray path = QFile::encodeName(drive.mountPoint);
    // This is checked before statvfs(), which would succeed on the path of a device node and
    // describe the file system holding /dev instead of the diskette.
    if (!drive.mountPoint.startsWith(u'/') || drive.mountPoint.startsWith(QStringLiteral("/dev/")))
        return ErrorOf(ENOMEDIUM);
    if (statvfs(path.constData(), &fs) != 0)
        return ErrorOf(errno);
    DriveStatistics s;
    s.volumeName = VolumeLabel(drive.mountPoint);
    // f_blocks and f_bavail are counted in units of f_frsize, so this is the size to multiply by.
    // With 4096 bytes and 1000 blocks there are 8 sectors of 512 in a cluster, 8000 sectors and
    // 4096000 bytes in all.
    s.clusterSize = static_cast<qint64>(fs.f_frsize);
    s.sectorSize = std::min<qint64>(512, s.clusterSize);
    s.dataClusters = static_cast<qint64>(fs.f_blocks);
    s.dataSectors = s.sectorSize > 0 ? s.dataClusters * (s.clusterSize / s.sectorSize) : 0;
    s.totalBytes = s.dataClusters * s.clusterSize;
    // f_bavail leaves out the blocks reserved for the superuser, so this can be less than the
    // total minus what is used.
    s.freeBytes = static_cast<qint64>(fs.f_bavail) * s.clusterSize;
    s.mediaId = drive.letter < u'C' ? 0xF0 : 0xF8;
    return s;
}

std::variant<QList<DirectoryEntry>, QueryError>
LinuxSystemFacts::ReadDirectory(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    DIR* dir = opendir(name.constData());
    if (!dir)
        return ErrorOf(errno);
    QList<DirectoryEntry> entries;
    while (dirent* item = readdir(dir)) {
        const QString entryName = QFile::decodeName(item->d_name);
        if (entryName == u"." || entryName == u"..")
            continue;
        struct stat st {};
        // The name is looked up relative to the open directory, and a link is described itself, so
        // a link to a directory is listed with directory false. An entry that cannot be examined,
        // perhaps because it was just removed, is skipped.
        if (fstatat(dirfd(dir), item->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        DirectoryEntry entry;
        entry.name = entryName;
        entry.directory = S_ISDIR(st.st_mode);
        entry.size = static_cast<qint64>(st.st_size);
        entry.modified = QDateTime::fromSecsSinceEpoch(st.st_mtime);
        // This looks at the owner's write permission alone, not at whether this process may write
        // the file.
        entry.readOnly = (st.st_mode & S_IWUSR) == 0;
        entry.hidden = entryName.startsWith(u'.');
        entries.append(entry);
    }
    closedir(dir);
    // readdir() promises no order, so sorting makes the listing repeatable.
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return entries;
}

namespace {

// The directories below dir, sorted by name; links are not followed, so a
// link back up never makes the walk go round.
QStringList SubdirectoriesOf(const QString& dir, bool* unreadable) {
    QStringList names;
    const QByteArray encoded = QFile::encodeName(dir);
    DIR* handle = opendir(encoded.constData());
    if (!handle) {
        if (unreadable)
            *unreadable = true;
        return names;
    }
    while (dirent* item = readdir(handle)) {
        const QString name = QFile::decodeName(item->d_name);
        if (name == u"." || name == u"..")
            continue;
        struct stat st {};
        if (fstatat(dirfd(handle), item->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(st.st_mode))
            names << name;
    }
    closedir(handle);
    names.sort();
    return names;
}

QString Joined(const QString& dir, const QString& name) {
    return WithTrailingSeparator(dir) + name;
}

} // namespace

std::variant<SystemFacts::Tree, QueryError> LinuxSystemFacts::ReadTree(const QString& start,
                                                                       int limit) {
    struct stat st {};
    // stat() follows links, so the start may itself be a link to a directory; links found below it
    // are not entered.
    if (stat(QFile::encodeName(start).constData(), &st) != 0)
        return ErrorOf(errno);
    if (!S_ISDIR(st.st_mode))
        return ErrorOf(ENOTDIR);
    Tree tree;
    // Depth first, each directory followed by the ones below it.
    QStringList pending{start};
    while (!pending.isEmpty()) {
        const QString dir = pending.takeLast();
        // The limit is tested only when another directory is waiting, so a tree with exactly that
        // many directories is complete and limitReached stays unset.
        if (tree.directories.size() >= limit) {
            tree.limitReached = true;
            break;
        }
        tree.directories << dir;
        // A directory that cannot be read stays in the tree, with nothing below it.
        const QStringList below = SubdirectoriesOf(dir, nullptr);
        // The list is used as a stack, so names go on in reverse. For a and b, b is pushed first
        // and a is taken next; the directories below a then land on top of b, giving a, a/x, b.
        for (auto it = below.crbegin(); it != below.crend(); ++it)
            pending << Joined(dir, *it);
    }
    return tree;
}

std::variant<SearchResult, QueryError>
LinuxSystemFacts::Search(const QString& root, const QString& pattern, int limit,
                         const std::function<void()>& progress) {
    struct stat rootStat {};
    if (stat(QFile::encodeName(root).constData(), &rootStat) != 0)
        return ErrorOf(errno);
    SearchResult result;
    QStringList pending{root};
    int visited = 0;
    while (!pending.isEmpty() && result.files.size() < limit) {
        const QString dir = pending.takeLast();
        // Progress is reported at every 64th directory, so a search through fewer than 64 never
        // calls it.
        if (progress && ++visited % 64 == 0)
            progress();
        const QByteArray encoded = QFile::encodeName(dir);
        DIR* handle = opendir(encoded.constData());
        if (!handle) {
            // One unreadable directory does not end the search; the flag tells the caller that the
            // result may be incomplete.
            result.stoppedEarly = true;
            continue;
        }
        QStringList below;
        QStringList matches;
        while (dirent* item = readdir(handle)) {
            const QString name = QFile::decodeName(item->d_name);
            if (name == u"." || name == u"..")
                continue;
            struct stat st {};
            if (fstatat(dirfd(handle), item->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            // One drive is one file system: the walk stays on it.
            if (S_ISDIR(st.st_mode)) {
                // A directory with another device number is a mount point of a different file
                // system and is not entered. Directories are never matched against the pattern,
                // but links are, by their own name, even when they lead to a directory.
                if (st.st_dev == rootStat.st_dev)
                    below << name;
            } else if (NameMatchesPattern(name, pattern)) {
                matches << name;
            }
        }
        closedir(handle);
        // Sorting comes before the limit is applied, so a directory that has too many matches
        // contributes its first names in order. Its files precede those of its subdirectories.
        matches.sort();
        for (const QString& name : matches) {
            if (result.files.size() >= limit)
                break;
            result.files << Joined(dir, name);
        }
        below.sort();
        for (auto it = below.crbegin(); it != below.crend(); ++it)
            pending << Joined(dir, *it);
    }
    return result;
}

EnvironmentFacts LinuxSystemFacts::Environment() {
    EnvironmentFacts facts;
    const QStringList entries = QProcessEnvironment::systemEnvironment().toStringList();
    // An empty environment leaves the entries as EnvironmentFacts initialises them.
    if (!entries.isEmpty())
        facts.entries = entries;
    facts.systemVersion = KernelVersion();
    facts.systemDirectory = QStringLiteral("/etc");
    facts.librariesDirectory = QLibraryInfo::path(QLibraryInfo::LibrariesPath);
    return facts;
}
