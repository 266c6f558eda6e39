// SPDX-License-Identifier: GPL-3.0-or-later
#include "utilities/equipment_window.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>

#include "platform/platform.h"
#include "platform/show_message.h"
#include "platform/system_facts.h"
#include "utilities/equipment_figures.h"
#include "widgets/button_3d.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

#include <cerrno>

EquipmentWindow::EquipmentWindow(ProgramState&, Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_ownFacts(std::make_unique<LinuxSystemFacts>()),
      m_facts(m_ownFacts.get()) {
    setObjectName(QStringLiteral("Equipment"));
    setWindowTitle(EquipmentTexts::Caption);
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
}

EquipmentWindow::~EquipmentWindow() = default;

void EquipmentWindow::SetSystemFacts(SystemFacts& facts) {
    m_facts = &facts;
}

void EquipmentWindow::BuildControls() {
    setFixedSize(TwipsToPixels(8895, 4050));
    auto place = [](QWidget* control, int left, int top, int width, int height) {
        control->setGeometry(TwipsRect(left, top, width, height));
    };
    m_machineInfo = CommandButton("MachineInfo", QStringLiteral("&Hardware Config"), this);
    place(m_machineInfo, 120, 120, 1815, 375);
    m_label1 = CaptionLabel(QStringLiteral("Drive Statistics"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    place(m_label1, 120, 600, 1815, 255);
    m_driveList = new QComboBox(this);
    m_driveList->setObjectName(QStringLiteral("DriveList"));
    place(m_driveList, 120, 825, 1815, 315);
    m_searchDisk = CommandButton("SearchDisk", QStringLiteral("Disk &Search"), this);
    place(m_searchDisk, 120, 1260, 1815, 375);
    m_dirInfo = CommandButton("DirInfo", QStringLiteral("Directory &List"), this);
    place(m_dirInfo, 120, 1800, 1815, 375);
    m_dirTree = CommandButton("DirTree", QStringLiteral("Directory &Tree"), this);
    place(m_dirTree, 120, 2340, 1815, 375);
    m_dosEnv = CommandButton("DOSEnv", QStringLiteral("&Enviornment"), this);
    place(m_dosEnv, 120, 2880, 1815, 375);
    m_canIt = CommandButton("CanIt", QStringLiteral("&Main Menu"), this);
    place(m_canIt, 120, 3420, 1815, 495);
    m_listBox1 = new QListWidget(this);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSizeF(8.25);
    m_listBox1->setFont(courier);
    place(m_listBox1, 2040, 120, 6720, 3810);

    connect(m_machineInfo, &QPushButton::clicked, this, [this] { HardwareReport(); });
    connect(m_driveList, &QComboBox::activated, this,
            [this](int index) { DriveReport(m_driveList->itemText(index)); });
    connect(m_searchDisk, &QPushButton::clicked, this, [this] { DiskSearch(); });
    connect(m_dirInfo, &QPushButton::clicked, this, [this] { DirectoryList(); });
    connect(m_dirTree, &QPushButton::clicked, this, [this] { DirectoryTree(); });
    connect(m_dosEnv, &QPushButton::clicked, this, [this] { EnvironmentReport(); });
    connect(m_canIt, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

bool EquipmentWindow::Load() {
    CentreOnScreen(*this);
    m_defaultDrive = m_facts->DefaultDrive();
    m_driveList->clear();
    for (const DriveEntry& drive : m_facts->Drives()) {
        m_driveList->addItem(DriveListText(drive));
        if (drive.letter == m_defaultDrive)
            m_driveList->setCurrentIndex(m_driveList->count() - 1);
    }
    HardwareReport();
    return true;
}

void EquipmentWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

QStringList EquipmentWindow::Lines() const {
    QStringList lines;
    for (int row = 0; row < m_listBox1->count(); ++row)
        lines << m_listBox1->item(row)->text();
    return lines;
}

void EquipmentWindow::StartReport() {
    m_listBox1->clear();
    QFont helv(QStringLiteral("Helv"));
    helv.setStyleHint(QFont::SansSerif);
    helv.setPointSizeF(8.25);
    helv.setBold(true);
    m_listBox1->setFont(helv);
}

void EquipmentWindow::ShowLines(const QStringList& lines) {
    m_listBox1->addItems(lines);
}

void EquipmentWindow::ShowError(const QString& text) {
    ShowMessage(m_platform, EquipmentMessage(text));
}

void EquipmentWindow::HardwareReport() {
    StartReport();
    m_platform.SetPointer(Pointer::Hourglass);
    const HardwareFacts facts = m_facts->Hardware();
    ShowLines(HardwareReportLines(facts));
    m_platform.SetPointer(Pointer::Normal);
}

void EquipmentWindow::DriveReport(const QString& driveText) {
    StartReport();
    // The drive may have gone since the list was filled (unmounted).
    const std::optional<DriveEntry> drive = DriveOfText(driveText.left(2), m_facts->Drives());
    if (!drive) {
        ShowMessage(m_platform, InvalidDriveMessage());
        return;
    }
    const auto statistics = m_facts->Statistics(*drive);
    if (const auto* error = std::get_if<QueryError>(&statistics)) {
        ShowError(ErrorMessageText(*error, QStringLiteral(" while reading drive info")));
        return;
    }
    ShowLines(
        DriveReportLines(drive->letter, std::get<DriveStatistics>(statistics), m_defaultDrive));
}

void EquipmentWindow::DirectoryList() {
    StartReport();
    const QString answer =
        m_platform.InputBox(DirectoryInputPrompt(), EquipmentTexts::DirectoryInputTitle,
                            EquipmentTexts::DirectoryInputDefault);
    if (answer.trimmed().isEmpty())
        return;
    const std::optional<QString> path = ResolveDrivePath(answer, m_facts->Drives());
    if (!path || !QFileInfo(*path).isDir()) {
        ShowMessage(m_platform, DirectoryNotFoundMessage());
        return;
    }
    m_platform.SetPointer(Pointer::Hourglass);
    const auto read = m_facts->ReadDirectory(*path);
    m_platform.SetPointer(Pointer::Normal);
    if (const auto* error = std::get_if<QueryError>(&read)) {
        ShowError(ErrorMessageText(*error, QStringLiteral(" while reading directory...")));
        return;
    }
    const auto& entries = std::get<QList<DirectoryEntry>>(read);
    if (entries.isEmpty()) {
        ShowMessage(m_platform, EmptyDirectoryMessage());
        return;
    }
    ShowLines(DirectoryListLines(*path, entries));
}

void EquipmentWindow::DirectoryTree() {
    StartReport();
    const QString answer = m_platform.InputBox(TreeInputPrompt(), EquipmentTexts::TreeInputTitle,
                                               EquipmentTexts::TreeInputDefault);
    if (answer.trimmed().isEmpty())
        return;
    const std::optional<QString> path = ResolveDrivePath(answer, m_facts->Drives());
    if (!path) {
        ShowError(ErrorMessageText({ENODEV, QStringLiteral("No such device")},
                                   QStringLiteral(" while reading Tree")));
        return;
    }
    m_platform.SetPointer(Pointer::Hourglass);
    const auto read = m_facts->ReadTree(*path, TreeDirectoryLimit);
    m_platform.SetPointer(Pointer::Normal);
    if (const auto* error = std::get_if<QueryError>(&read)) {
        ShowError(ErrorMessageText(*error, QStringLiteral(" while reading Tree")));
        return;
    }
    ShowLines(DirectoryTreeLines(*path, std::get<SystemFacts::Tree>(read).directories));
}

void EquipmentWindow::DiskSearch() {
    StartReport();
    const QString answer =
        m_platform.InputBox(SearchInputPrompt(m_defaultDrive), EquipmentTexts::SearchInputTitle,
                            EquipmentTexts::SearchInputDefault);
    if (answer.trimmed().isEmpty())
        return;
    const SearchRequest request = SearchRequestOf(answer, m_defaultDrive);
    const std::optional<DriveEntry> drive = DriveOfText(request.drive, m_facts->Drives());
    // The search text is a file pattern on the drive, never a path.
    if (!drive || request.pattern.isEmpty() || request.pattern.contains(u'/') ||
        request.pattern.contains(u'\\')) {
        ShowMessage(m_platform, UnrecognizedPathMessage());
        return;
    }
    m_platform.SetPointer(Pointer::Hourglass);
    const auto found = m_facts->Search(drive->mountPoint, request.pattern, SearchMatchLimit,
                                       [this] { m_platform.ProcessEvents(); });
    m_platform.SetPointer(Pointer::Normal);
    if (const auto* error = std::get_if<QueryError>(&found)) {
        ShowError(ErrorMessageText(*error, QStringLiteral(" while scanning...")));
        return;
    }
    const auto& result = std::get<SearchResult>(found);
    if (result.files.isEmpty()) {
        ShowMessage(m_platform, NoMatchingFilesMessage(request.drive));
        return;
    }
    ShowLines(SearchResultLines(request.drive, result));
}

void EquipmentWindow::EnvironmentReport() {
    StartReport();
    const EnvironmentFacts facts = m_facts->Environment();
    if (!facts.entries)
        ShowMessage(m_platform, NoEnvironmentMessage());
    ShowLines(EnvironmentLines(facts, m_platform.Now()));
}
