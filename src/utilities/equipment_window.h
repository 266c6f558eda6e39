// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class Button3D;
class Platform;
class QComboBox;
class QLabel;
class QListWidget;
class SystemFacts;
struct ProgramState;

// The hardware and disk inquiry window: each button replaces the report list
// with a new report (the hardware, a drive chosen in the drive list, a
// directory, a directory tree, a file search, the environment).
class EquipmentWindow : public QDialog {
    Q_OBJECT

public:
    EquipmentWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~EquipmentWindow() override;

    // The system queries the reports come from; the machine's own unless
    // replaced before Load. The window does not take ownership.
    void SetSystemFacts(SystemFacts& facts);

    bool Load();
    // The lines of the report list.
    QStringList Lines() const;

    void HardwareReport();
    // The report on the drive a drive list text names ("c: /").
    void DriveReport(const QString& driveText);
    void DirectoryList();
    void DirectoryTree();
    void DiskSearch();
    void EnvironmentReport();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void StartReport();
    void ShowLines(const QStringList& lines);
    void ShowError(const QString& text);

    Platform& m_platform;
    std::unique_ptr<SystemFacts> m_ownFacts;
    SystemFacts* m_facts = nullptr;
    QChar m_defaultDrive = QChar(u'C');
    Button3D* m_machineInfo = nullptr;
    QLabel* m_label1 = nullptr;
    QComboBox* m_driveList = nullptr;
    Button3D* m_searchDisk = nullptr;
    Button3D* m_dirInfo = nullptr;
    Button3D* m_dirTree = nullptr;
    Button3D* m_dosEnv = nullptr;
    Button3D* m_canIt = nullptr;
    QListWidget* m_listBox1 = nullptr;
};
