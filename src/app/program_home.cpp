// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include "system/process_environment.h"

namespace {

// Chooses the folder for the program's files and makes sure it exists. The choice works on a
// HomeEnvironment alone and takes the first usable source, while creation touches the disk.
// PrepareProgramDir joins the two and creates nothing when the choice failed. Chosen paths pass
// through AbsoluteFrom, which resolves them against a base and strips trailing slashes: "data/"
// from "/home/u" becomes "/home/u/data".
QString AbsoluteFrom(const QString& base, const QString& path) {
    QString absolute = QDir::cleanPath(QDir(base).absoluteFilePath(path));
    // The size test keeps the root folder "/" from being cut to an empty path.
    while (absolute.size() > 1 && absolute.endsWith(QLatin1Char('/')))
        absolute.chop(1);
    return absolute;
}

} // namespace

HomeEnvironment HomeEnvironment::FromProcess() {
    // The date and time members stay invalid, which stands for the system's own.
    HomeEnvironment environment;
    environment.tallyportHome = EnvironmentValue("TALLYPORT_HOME");
    environment.xdgDataHome = EnvironmentValue("XDG_DATA_HOME");
    environment.userHome = EnvironmentValue("HOME");
    environment.currentDir = QDir::currentPath();
    return environment;
}

ProgramHome ChooseProgramDir(const QString& option, const HomeEnvironment& environment) {
    if (!option.isEmpty())
        return {AbsoluteFrom(environment.currentDir, option), FileResult::success()};
    // Unlike the XDG folder, a relative value is accepted here and taken from the current folder.
    if (!environment.tallyportHome.isEmpty())
        return {AbsoluteFrom(environment.currentDir, environment.tallyportHome),
                FileResult::success()};
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory
    // rules ask.
    if (QDir::isAbsolutePath(environment.xdgDataHome))
        return {AbsoluteFrom(environment.xdgDataHome, QStringLiteral("tallyport")),
                FileResult::success()};
    // An unset HOME is empty, hence not absolute, and falls through to the failure.
    if (QDir::isAbsolutePath(environment.userHome))
        return {AbsoluteFrom(environment.userHome, QStringLiteral(".local/share/tallyport")),
                FileResult::success()};
    return {QString(),
            FileResult::failure(QStringLiteral("no folder for the program's files is known: "
                                               "HOME is not set; use --home DIR or set "
                                               "TALLYPORT_HOME"))};
}

FileResult CreateProgramDir(const QString& dir) {
    const QFileInfo info(dir);
    if (info.exists() && !info.isDir())
        return FileResult::failure(QStringLiteral("%1: is not a folder").arg(dir));
    const std::filesystem::path path(QFile::encodeName(dir).toStdString());
    // With an error code passed in, a file system failure is reported here instead of thrown.
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        return FileResult::failure(
            QStringLiteral("%1: the program's folder could not be created: %2")
                .arg(dir, QString::fromLocal8Bit(error.message().c_str())));
    // Asks through a new QFileInfo, because the one above may still hold what it learnt before the
    // folder was created.
    if (!QFileInfo(dir).isDir())
        return FileResult::failure(QStringLiteral("%1: is not a folder").arg(dir));
    return FileResult::success();
}

ProgramHome PrepareProgramDir(const QString& option) {
    ProgramHome home = ChooseProgramDir(option, HomeEnvironment::FromProcess());
    if (home.result)
        home.result = CreateProgramDir(home.dir);
    return home;
}
