// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "app/command_line.h"
#include "app/settings_file.h"
#include "file_contents.h"
#include "record_builders.h"

// What a batch command test works in: a temporary folder holding the home
// "home" (also the folder of the data files the test writes) and the
// environment a command runs with there, today included.
class BatchHome {
public:
    // folderTemplate: where the folder goes, for a test that needs a short path.
    explicit BatchHome(const QString& folderTemplate = {})
        : m_dir(folderTemplate.isEmpty() ? QTemporaryDir() : QTemporaryDir(folderTemplate)) {
        m_made = m_dir.isValid() && QDir(m_dir.path()).mkdir(QStringLiteral("home"));
        environment.currentDir = m_dir.path();
        environment.tallyportHome = Home();
    }

    bool IsValid() const { return m_made; }
    QString Dir() const { return m_dir.path(); }
    QString Home() const { return m_dir.filePath(QStringLiteral("home")); }
    // A file in the folder (not in the home).
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // The home's settings file of the two records.
    bool WriteSettings(const SettingsRecord& first,
                       const SettingsRecord& second = SettingsRecord()) const {
        return WriteAll(SettingsFilePath(Home()),
                        EncodeSettingsRecord(first) + EncodeSettingsRecord(second));
    }

    ToolRun Run(const QStringList& arguments, const ReportPdfWriter& writePdf = {}) const {
        return RunCommandLineTool(ParseCommandLine(arguments), environment, {}, writePdf);
    }

    HomeEnvironment environment;

private:
    QTemporaryDir m_dir;
    bool m_made = false;
};
