// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// The program's few direct calls to the operating system's file interface,
// gathered in one place: the save routine needs what QFile does not offer
// (a temporary file created atomically, data sync, rename over a file,
// folder sync) and the command line writes to its standard output without
// buffering. Each call returns 0 or the error number; nothing throws.
namespace PosixIo {

inline constexpr int StandardOutput = 1;
inline constexpr int StandardError = 2;

// The system's words for an error number.
QString ErrorText(int error);

// Creates a new file from a mkstemp pattern ending in "XXXXXX", which is
// replaced by the name chosen; fd receives the open descriptor.
int CreateUniqueFile(QByteArray& pattern, int& fd);

// Creates the file at path for writing, or empties the one there; fd
// receives the open descriptor. For a small file whose half-written state
// says nothing (a journal that only counts once whole), not for data.
int CreateOrEmptyFile(const QByteArray& path, int& fd);

// Writes all length bytes, retrying interrupted writes; done receives the
// bytes written. A write that makes no progress counts as a full disk.
int WriteFully(int fd, const char* data, qint64 length, qint64& done);
int WriteFully(int fd, const QByteArray& bytes);

// Gives the open file the owner (where the system allows it) and the
// permission bits of the file at path, or the usual permissions of a new
// file (0666 less the umask) when there is no such file. Only a failure to
// set the permission bits is reported; the owner is kept where it can be.
int CopyPermissionsOf(const QByteArray& path, int fd);

// Whether this process may rewrite the file at path: 0 when it may (or when
// there is no such file yet), EACCES when it may not, or the error met while
// looking. For the file's own owner the owner's write bit decides, even for
// root, so a file its owner made read-only is never replaced; for anyone
// else the system's own access rules do.
int CheckMayWrite(const QByteArray& path);

int SyncData(int fd);
int CloseFile(int fd);
int RenameFile(const QByteArray& from, const QByteArray& to);
int RemoveFile(const QByteArray& path);
// Gives the file at from a second name, to; never replaces a file that has
// that name already (EEXIST). Some file systems have no such names (EPERM).
int LinkFile(const QByteArray& from, const QByteArray& to);
// Makes a symbolic link at path holding target; never replaces a file that
// has that name already (EEXIST). Some file systems have no such links
// (EPERM).
int MakeSymbolicLink(const QByteArray& target, const QByteArray& path);
// Makes a rename inside the folder durable.
int SyncFolder(const QByteArray& folder);

// What tells one file from another and one version of it from the next:
// the device and inode it lives in, its size and its modification time.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};
// The identity of the file a path names now (following links) or of an
// open descriptor's file.
int IdentifyFile(const QByteArray& path, FileIdentity& identity);
int IdentifyOpenFile(int fd, FileIdentity& identity);

// The names in a folder, as the file system holds them: bytes, whatever
// their encoding. "." and ".." are left out.
int ListFolder(const QByteArray& folder, QList<QByteArray>& names);
// The longest file name the folder's file system takes, in bytes (255 where
// it does not say).
int LongestNameIn(const QByteArray& folder);

// Whether two existing paths name one file (the same device and inode), as
// they do through a symbolic link, "./" or a second hard link. known is false
// when either cannot be looked at (it does not exist, say).
bool SameFile(const QByteArray& a, const QByteArray& b, bool& known);

// For tests: the next call of the kind fails with error without running, as
// it does on file systems that refuse it (a mode change on a FAT stick, a
// folder sync on some network shares).
enum class Call { CopyPermissions, SyncFolder, SymbolicLink };
void FailNextCall(Call call, int error);

// For the fault tests of the save routine: one planned fault. Once planned,
// every call that creates, writes, syncs, closes, links or renames a file (or sets
// its permissions, or syncs a folder) counts one; the call that brings the
// count to `at` meets the fault instead of its work: it fails with the
// error, writes half of what it was asked and then reports the error (a
// disk filling up mid-write), or ends the process on the spot as a kill or a
// power cut would. A plan of at = 0 only counts.
enum class Fault { Error, ShortWrite, Kill };
struct FaultPlan {
    int at = 0;
    Fault fault = Fault::Error;
    int error = 0;
};
void PlanFault(const FaultPlan& plan);
// Calls counted since the last PlanFault; ClearFault ends counting.
int CountedCalls();
void ClearFault();
// The kind of call that met the planned fault ("create", "write",
// "permissions", "sync", "close", "rename", "link", "folder sync"), or
// nullptr while none has.
const char* FaultMet();
// For the fault table's check of itself: while on, a planned fault of a data
// sync or a close is met but not returned, so every save works as one that
// ignores those errors would, and the table must catch it.
void HideSyncAndCloseErrors(bool hide);

} // namespace PosixIo
