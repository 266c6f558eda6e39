// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/print_status_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <cmath>
#include <map>
#include <optional>

#include "app/program_state.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "records/income_store.h"
#include "records/income_window_figures.h"
#include "records/number_text.h"
#include "widgets/button_3d.h"
#include "widgets/gauge.h"
#include "widgets/masked_entry_field.h"
#include "widgets/task_runner.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace {

// The status labels each have their own colour while a record prints.
constexpr QRgb RecInfoColour = qRgb(0x00, 0x00, 0x80);
constexpr QRgb NameColour = qRgb(0x00, 0x60, 0x00);
constexpr QRgb BoughtColour = qRgb(0x80, 0x00, 0x00);
constexpr QRgb SoldColour = qRgb(0x60, 0x00, 0x60);
// A font label whose font is not chosen yet.
constexpr QRgb WarningText = qRgb(0xC0, 0x00, 0x00);
const QColor WarningBackground(0xFF, 0xFF, 0xC0);

// Without the frame the four status labels read as plain coloured text rather than as value boxes
// like the font names.
QLabel* StatusLabel(const char* name, QWidget* parent, QRgb colour) {
    QLabel* label = ValueLabel(name, parent, 5400);
    label->setFrameStyle(QFrame::NoFrame);
    SetTextColour(label, colour);
    return label;
}

// The fonts of a report's pages: the body, the title, and the detail
// report's page header (the body's face at the index listing's body size).
QList<PrintFont> ReportFonts(const SettingsRecord& settings, int indexBodySize,
                             const QString& fallbackFace) {
    // The fallback replaces a name only when a fallback is given and the font counts as not
    // chosen. A font that was chosen keeps its own face even if a fallback was passed.
    const auto face = [&](const QString& name) {
        return !fallbackFace.isEmpty() && FontNotChosen(name) ? fallbackFace : FontNameText(name);
    };
    // The style flags are stored as numbers, and only exactly 1 means on. Any other stored value
    // prints upright or at normal weight.
    const PrintFont body{face(settings.BodyFontName), settings.BodyFontSize, settings.BodyBold == 1,
                         settings.BodyItalic == 1};
    const PrintFont title{face(settings.TitleFontName), settings.TitleFontSize,
                          settings.TitleBold == 1, settings.TitleItalic == 1};
    // The heading differs from the body in size alone. With an index size of 8 and a body of 10 it
    // prints at 8; an index size of 0 or less leaves it at 10.
    PrintFont heading = body;
    heading.pointSize = indexBodySize > 0 ? indexBodySize : body.pointSize;
    // The order is a contract with FontIndex: body at 0, title at 1, heading at 2. Change both
    // together, or lines print in the wrong font.
    return {body, title, heading};
}

// Gives the position of a line's font in the list that ReportFonts returns.
int FontIndex(ReportFont font) {
    switch (font) {
    case ReportFont::Body:
        return 0;
    case ReportFont::Title:
        return 1;
    case ReportFont::PageHeading:
        return 2;
    }
    // A value outside the three enumerators prints in the body font.
    return 0;
}

} // namespace

// Pages are copied one for one and in order. PrintReport relies on this: the page index the
// printer hands to its callback is used directly on document.pages.
TextPages ReportTextPages(const ReportDocument& document, const SettingsRecord& settings,
                          int indexBodySize, const QString& documentName,
                          const QString& fallbackFace) {
    TextPages pages;
    pages.documentName = documentName;
    pages.fonts = ReportFonts(settings, indexBodySize, fallbackFace);
    pages.columns = ReportColumns;
    for (const ReportPage& page : document.pages) {
        QList<PrintedTextLine> lines;
        for (const ReportLine& line : page.lines)
            lines << PrintedTextLine{line.text, FontIndex(line.font), line.centredOn};
        pages.pages << lines;
    }
    return pages;
}

// The selection and the single record start from the program's current ones, so the setters are
// needed only to override them. The controls are built here but stay without settings until Load
// fills them.
PrintStatusWindow::PrintStatusWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform), m_selection(state.Selection),
      m_singleRecord(state.CurrentRecord) {
    setObjectName(QStringLiteral("PrintStatus"));
    SetFixedDialogFlags(*this);
    setModal(true);
    setWindowTitle(QStringLiteral("Print Status Form"));
    BuildControls();
}

PrintStatusWindow::~PrintStatusWindow() = default;

// Call this before Load, which derives the report mode and the window caption from the selection.
// A later call would change the records that PrintReport picks while mode and caption stay as they
// were.
void PrintStatusWindow::SetSelection(const RecordSelection& selection) {
    m_selection = selection;
}

// Call this before Load too, since the caption is made from the record number there.
void PrintStatusWindow::SetSingleRecord(int record) {
    m_singleRecord = record;
}

// Creates the widgets and wires them to their handlers, without putting any setting into them. The
// handlers look up members such as m_printItCmd only when they run, so a lambda may name a button
// that is created further down.
void PrintStatusWindow::BuildControls() {
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    QMenu* setup = m_menuBar->addMenu(QStringLiteral("&Printer Setup"));
    setup->setObjectName(QStringLiteral("PtrSetup"));
    QAction* select = setup->addAction(QStringLiteral("&Select Printer"));
    select->setObjectName(QStringLiteral("PrinterDialogCall"));
    QAction* restore = setup->addAction(QStringLiteral("&Restore Defaults"));
    restore->setObjectName(QStringLiteral("RestoreDefaults"));
    QMenu* spacing = m_menuBar->addMenu(QStringLiteral("&Spacing"));
    spacing->setObjectName(QStringLiteral("MMSpace"));
    m_mSpace1 = spacing->addAction(QStringLiteral("&Single"));
    m_mSpace1->setObjectName(QStringLiteral("MSpace1"));
    m_mSpace2 = spacing->addAction(QStringLiteral("&Double"));
    m_mSpace2->setObjectName(QStringLiteral("MSpace2"));
    // The two actions are not in an exclusive group. Qt flips a checkable action before it emits
    // triggered, so clicking the ticked one would clear it; ChooseSpacing sets both ticks again to
    // keep exactly one.
    m_mSpace1->setCheckable(true);
    m_mSpace2->setCheckable(true);
    QAction* titleFont = m_menuBar->addAction(QStringLiteral("&Title Font"));
    titleFont->setObjectName(QStringLiteral("TitleFont"));
    QAction* bodyFont = m_menuBar->addAction(QStringLiteral("&Body Font"));
    bodyFont->setObjectName(QStringLiteral("BodyFont"));
    connect(select, &QAction::triggered, this, [this] { SelectPrinter(); });
    connect(restore, &QAction::triggered, this, [this] { RestoreDefaults(); });
    connect(m_mSpace1, &QAction::triggered, this, [this] { ChooseSpacing(false); });
    connect(m_mSpace2, &QAction::triggered, this, [this] { ChooseSpacing(true); });
    connect(titleFont, &QAction::triggered, this, [this] { ChooseFont(FontTarget::Title); });
    connect(bodyFont, &QAction::triggered, this, [this] { ChooseFont(FontTarget::Body); });

    auto* heading = CaptionLabel(QStringLiteral("Report Printing Status"), this);
    heading->setObjectName(QStringLiteral("Label4"));
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    m_gauge = new Gauge(this);
    m_gauge->setObjectName(QStringLiteral("gauge"));
    m_gauge->setMinimumSize(TwipsToPixels(5400, 300));

    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_recInfo = StatusLabel("RecInfo", m_frame, RecInfoColour);
    m_sName = StatusLabel("SName", m_frame, NameColour);
    m_bDates = StatusLabel("BDates", m_frame, BoughtColour);
    m_sDates = StatusLabel("SDates", m_frame, SoldColour);
    auto* status = new QVBoxLayout(m_frame);
    for (QLabel* label : {m_recInfo, m_sName, m_bDates, m_sDates})
        status->addWidget(label);

    m_titleFontName = ValueLabel("TitleFontName", this, 2600, Qt::AlignCenter);
    m_bodyFontName = ValueLabel("BodyFontName", this, 2600, Qt::AlignCenter);
    // Without auto fill a label does not paint its own background, and the warning colour set by
    // ShowFontLabel might not appear.
    m_titleFontName->setAutoFillBackground(true);
    m_bodyFontName->setAutoFillBackground(true);
    // A QLabel has no double-click signal, so the window watches the two labels and eventFilter
    // opens the font dialog.
    m_titleFontName->installEventFilter(this);
    m_bodyFontName->installEventFilter(this);
    m_titleFontSize = ValueLabel("TitleFontSize", this, 2600);
    m_bodyFontSize = ValueLabel("BodyFontSize", this, 2600);
    m_titleFontSize->setFrameStyle(QFrame::NoFrame);
    m_bodyFontSize->setFrameStyle(QFrame::NoFrame);

    auto* titleCaption = CaptionLabel(QStringLiteral("Title Tab Space:"), this);
    titleCaption->setObjectName(QStringLiteral("Label1"));
    m_tabTitle = EntryField("TabTitle", QStringLiteral("###"), 3, this);
    m_numLinesCaption = CaptionLabel(QStringLiteral("Lines Per Page:"), this);
    m_numLinesCaption->setObjectName(QStringLiteral("NumLinesCaption"));
    m_linesPP = EntryField("LinesPP", QStringLiteral("###"), 3, this);
    for (MaskedEntryField* field : {m_tabTitle, m_linesPP})
        field->setMaximumWidth(TwipsToPixels(600));
    // Leaving the field and confirming it both store the value. Confirming also moves the focus to
    // the print button, so the user can go straight on to printing.
    connect(m_linesPP, &MaskedEntryField::focusLost, this, [this] { StoreLinesEntry(); });
    connect(m_linesPP, &MaskedEntryField::confirmed, this, [this] {
        StoreLinesEntry();
        m_printItCmd->setFocus(Qt::OtherFocusReason);
    });
    connect(m_tabTitle, &MaskedEntryField::focusLost, this, [this] { StoreTitleColumnEntry(); });
    connect(m_tabTitle, &MaskedEntryField::confirmed, this, [this] {
        StoreTitleColumnEntry();
        m_printItCmd->setFocus(Qt::OtherFocusReason);
    });

    m_canit = CommandButton("Canit", QStringLiteral("&Cancel"), this, 1800);
    m_canit->setCancel(true);
    m_printItCmd = CommandButton("PrintItCmd", QStringLiteral("Begin &Printing"), this, 1800);
    m_printItCmd->setDefault(true);
    connect(m_canit, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(m_printItCmd, &QPushButton::clicked, this, [this] { PrintIt(); });

    auto* settings = new QGridLayout;
    settings->addWidget(m_titleFontName, 0, 0);
    settings->addWidget(m_bodyFontName, 0, 1);
    settings->addWidget(m_titleFontSize, 1, 0);
    settings->addWidget(m_bodyFontSize, 1, 1);
    auto* entries = new QHBoxLayout;
    entries->addWidget(titleCaption);
    entries->addWidget(m_tabTitle);
    entries->addStretch();
    entries->addWidget(m_numLinesCaption);
    entries->addWidget(m_linesPP);
    m_printIncome = new QCheckBox(QStringLiteral("Print Inco&me Lines"), this);
    m_printIncome->setObjectName(QStringLiteral("PrintIncome"));
    m_printIncome->setChecked(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_printIncome);
    buttons->addWidget(m_printItCmd);
    buttons->addWidget(m_canit);

    auto* layout = new QVBoxLayout(this);
    // A QDialog has no menu bar area of its own. Handing the bar to the layout keeps it above the
    // contents and counts its height in the window size.
    layout->setMenuBar(m_menuBar);
    layout->addWidget(heading);
    layout->addWidget(m_gauge);
    layout->addWidget(m_frame);
    layout->addLayout(settings);
    layout->addLayout(entries);
    layout->addLayout(buttons);
    // The window always takes the size its contents ask for. It therefore shrinks when the income
    // box or the gauge is hidden, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(m_printItCmd, m_canit);
    setTabOrder(m_canit, m_tabTitle);
    setTabOrder(m_tabTitle, m_linesPP);

    // The handlers call m_runner without a null check, so it has to exist before the user can
    // reach any control.
    m_runner = new TaskRunner(*this);
    m_runner->DriveGauge(m_gauge);
}

// Settles the report type first, then the settings, then what the window shows, since each step
// uses the one before. The index record is read even for a detail report, because the file name
// and the heading size come from it. Every path returns true.
bool PrintStatusWindow::Load(ReportKind report) {
    m_reportMode = ReportModeOf(report, m_selection.Kind);
    m_type = ReportTypeOf(m_reportMode);
    SettingsRecord record1 = m_state.Settings;
    // After a failed read the program's settings are copied in again, so whatever the attempt did
    // to record1 has no effect.
    if (!ReadSettingsRecord(m_state.ProgramDir, IndexPrintRecord, record1))
        record1 = m_state.Settings;
    // The page header names the file the report comes from. Settings of
    // earlier versions remember "Sample.WAT" while "Sample.Wat" is open, and
    // a remembered file that had gone was replaced at start-up: a name that
    // is no file gives way to the active data file.
    const QString remembered = record1.FilePath.trimmed();
    m_activeFile = remembered.isEmpty() || !QFileInfo(remembered).isFile()
                       ? m_state.ActiveDataFile()
                       : remembered;
    // Kept apart before m_settings may be replaced by the detail record. With an index size of 8
    // and a detail size of 10, a detail report prints its body at 10 and its page heading at 8.
    m_indexBodySize = record1.BodyFontSize;
    m_settings = record1;
    if (m_type.IsDetail()) {
        // If the detail record cannot be read, the report gets the detail defaults, not the index
        // settings that m_settings holds at this point.
        if (!ReadSettingsRecord(m_state.ProgramDir, DetailPrintRecord, m_settings))
            m_settings =
                DefaultSettingsRecord(DetailPrintRecord, m_state.ProgramDir, m_platform.Now());
        m_numLinesCaption->setText(LinesCaption(m_type));
    }
    ShowSettings();
    ShowStatus({});
    // Income lines belong to the index listing and the detail reports.
    m_printIncome->setVisible(
        m_type.kind == ReportKind::Detail || m_type.kind == ReportKind::DetailSingle ||
        (m_type.kind == ReportKind::Listing && m_type.listing == ListingKind::Index));

    // The caption is also the name of the printed document: PrintReport passes windowTitle() on
    // with the pages.
    setWindowTitle(PrintStatusCaption(m_reportMode, m_selection, m_singleRecord));
    if (m_type.kind == ReportKind::DetailSingle)
        m_printItCmd->setText(QStringLiteral("Print It"));
    // The window that chose the records steps aside meanwhile: the print
    // selection, or the record list of the single-investment report.
    const QString chooser = m_type.kind == ReportKind::DetailSingle
                                ? QStringLiteral("SelectRecord")
                                : QStringLiteral("PTRecSelectForm");
    // The opener is recognised by its object name, so renaming that window would leave it on
    // screen. Any other parent stays visible and m_hiddenOpener stays null.
    if (QWidget* opener = parentWidget(); opener && opener->objectName() == chooser) {
        m_hiddenOpener = opener;
        // QWidget's own hiding: a dialog's would also end the modal loop the
        // record list waits in, and with it the list.
        opener->QWidget::setVisible(false);
    }
    // Comes after the texts and the visibility of the income box are settled; otherwise the window
    // would be centred by a size it does not keep.
    adjustSize();
    CentreOnScreen(*this);
    m_printItCmd->setFocus(Qt::OtherFocusReason);
    m_platform.SetPointer(Pointer::Normal);
    return true;
}

// Previews a font by writing its name in its own face and style. A font not chosen yet keeps the
// label's present face and gets the warning colours instead.
void PrintStatusWindow::ShowFontLabel(QLabel* label, const QString& name, bool bold, bool italic) {
    const QString shown = FontNameText(name);
    label->setText(shown);
    QFont font = label->font();
    if (!FontNotChosen(name) && !shown.isEmpty())
        font.setFamily(shown);
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    if (FontNotChosen(name)) {
        SetTextColour(label, WarningText);
        SetBackground(label, WarningBackground);
    } else {
        // The normal colours must be set again explicitly, because the label may still carry the
        // warning from before the user chose a font.
        SetTextColour(label, TextColours::Normal);
        SetBackground(label, palette().color(QPalette::Window));
    }
}

// Copies m_settings into the controls and never the other way. Text typed but not yet stored is
// overwritten, so callers that want to keep it call the Store methods first.
void PrintStatusWindow::ShowSettings() {
    ShowFontLabel(m_titleFontName, m_settings.TitleFontName, m_settings.TitleBold == 1,
                  m_settings.TitleItalic == 1);
    ShowFontLabel(m_bodyFontName, m_settings.BodyFontName, m_settings.BodyBold == 1,
                  m_settings.BodyItalic == 1);
    m_titleFontSize->setText(TitleSizeText(m_settings.TitleFontSize));
    m_bodyFontSize->setText(BodySizeText(m_settings.BodyFontSize));
    m_linesPP->setText(NumberText(int(m_settings.LinesPerPage)));
    m_tabTitle->setText(NumberText(int(m_settings.TitleCentreColumn)));
    // Any stored value other than 1 counts as single spacing, so exactly one of the two is ticked.
    m_mSpace1->setChecked(m_settings.DoubleSpacing != 1);
    m_mSpace2->setChecked(m_settings.DoubleSpacing == 1);
}

// The text is turned into a number by the rules of the report type. The stored number is then
// written back, so the field shows what will be used even if that differs from what was typed.
void PrintStatusWindow::StoreLinesEntry() {
    m_settings.LinesPerPage = qint16(LinesEntryValue(m_type, m_linesPP->text()));
    m_linesPP->setText(NumberText(int(m_settings.LinesPerPage)));
}

void PrintStatusWindow::StoreTitleColumnEntry() {
    m_settings.TitleCentreColumn = qint16(TitleColumnEntryValue(m_tabTitle->text()));
    m_tabTitle->setText(NumberText(int(m_settings.TitleCentreColumn)));
}

// Changes only the working settings. They reach the settings file with the next SaveSettings:
// after a font choice, on Cancel or when a print has completed.
void PrintStatusWindow::ChooseSpacing(bool doubleSpacing) {
    m_settings.DoubleSpacing = doubleSpacing ? 1 : 0;
    m_mSpace1->setChecked(!doubleSpacing);
    m_mSpace2->setChecked(doubleSpacing);
}

// Opens the font dialog on the present title or body font, and takes the result over only if that
// face is installed. Every other outcome leaves m_settings untouched.
void PrintStatusWindow::ChooseFont(FontTarget target) {
    if (m_runner->Running())
        return;
    m_platform.SetPointer(Pointer::Hourglass);
    const bool title = target == FontTarget::Title;
    FontChoice initial;
    initial.face = FontNameText(title ? m_settings.TitleFontName : m_settings.BodyFontName);
    // The text that marks a font as not chosen is no face name, so the dialog gets an empty face
    // instead.
    if (FontNotChosen(initial.face))
        initial.face.clear();
    const int size = title ? m_settings.TitleFontSize : m_settings.BodyFontSize;
    // Converts points to pixels at 96 per inch; the minus sign marks a character height in the
    // Windows manner. For example, 12 points give -16, and 10 points give 13.33, rounded to -13.
    initial.height = -int(std::lround(size * 96.0 / 72));
    // 400 and 700 are the usual weights for normal and bold.
    initial.weight = (title ? m_settings.TitleBold : m_settings.BodyBold) == 1 ? 700 : 400;
    initial.italic = (title ? m_settings.TitleItalic : m_settings.BodyItalic) == 1;
    const FontDialogResult chosen = m_platform.ChooseFont(initial);
    switch (chosen.result) {
    case FontDialogResult::Result::Busy:
        // The pointer goes back to normal before the message, so the user does not answer it under
        // an hourglass. The other early exits do the same.
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, FontDialogBusyMessage());
        return;
    case FontDialogResult::Result::Failed:
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, DialogErrorMessage(chosen.errorCode));
        return;
    case FontDialogResult::Result::Cancelled:
        m_platform.SetPointer(Pointer::Normal);
        return;
    case FontDialogResult::Result::Chosen:
        break;
    }
    // Checked before ApplyFontChoice, so a face that is not installed never gets into the
    // settings.
    if (!m_platform.FontInstalled(chosen.font.face)) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, FontSettingErrorMessage());
        return;
    }
    ApplyFontChoice(m_settings, target, chosen.font.face, chosen.font.weight, chosen.font.italic,
                    chosen.font.height);
    if (title) {
        ShowFontLabel(m_titleFontName, m_settings.TitleFontName, m_settings.TitleBold == 1,
                      m_settings.TitleItalic == 1);
        m_titleFontSize->setText(TitleSizeText(m_settings.TitleFontSize, true));
    } else {
        ShowFontLabel(m_bodyFontName, m_settings.BodyFontName, m_settings.BodyBold == 1,
                      m_settings.BodyItalic == 1);
        m_bodyFontSize->setText(BodySizeText(m_settings.BodyFontSize, true));
    }
    // Saves at once, and with the font all other print fields of m_settings, including a spacing
    // chosen earlier.
    SaveSettings();
    m_platform.SetPointer(Pointer::Normal);
}

// The choice itself is left to the platform and nothing is kept here. Unlike in ChooseFont, a
// cancelled dialog also gets a message.
void PrintStatusWindow::SelectPrinter() {
    if (m_runner->Running())
        return;
    const PrinterDialogResult result = m_platform.ChoosePrinter();
    switch (result.result) {
    case PrinterDialogResult::Result::Chosen:
        ShowMessage(m_platform, PrinterChangedMessage());
        break;
    case PrinterDialogResult::Result::Busy:
        ShowMessage(m_platform, PrintDialogBusyMessage());
        break;
    case PrinterDialogResult::Result::Failed:
        ShowMessage(m_platform, DialogErrorMessage(result.errorCode));
        break;
    case PrinterDialogResult::Result::Cancelled:
        ShowMessage(m_platform, PrinterNotChangedMessage());
        break;
    }
}

void PrintStatusWindow::RestoreDefaults() {
    if (m_runner->Running())
        return;
    // The defaults depend on the report type. They are saved before they are shown, so a later
    // Cancel does not bring the old settings back.
    RestoreDefaultSettings(m_settings, m_type);
    SaveSettings();
    ShowSettings();
    ShowMessage(m_platform, RestoreDefaultsMessage());
}

// Writes the print fields into the record that belongs to the report type. Callers in this window
// go on whether or not it succeeds.
bool PrintStatusWindow::SaveSettings() {
    const SettingsRecord working = m_settings;
    // Only these fields are copied. The record also holds others, such as FilePath, which must
    // keep their stored values.
    const auto printFields = [&working](SettingsRecord& record) {
        record.BodyFontName = working.BodyFontName;
        record.BodyBold = working.BodyBold;
        record.BodyItalic = working.BodyItalic;
        record.BodyFontSize = working.BodyFontSize;
        record.TitleFontName = working.TitleFontName;
        record.TitleBold = working.TitleBold;
        record.TitleItalic = working.TitleItalic;
        record.TitleFontSize = working.TitleFontSize;
        record.LinesPerPage = working.LinesPerPage;
        record.TitleCentreColumn = working.TitleCentreColumn;
        record.DoubleSpacing = working.DoubleSpacing;
    };
    const int n = SettingsRecordOf(m_type);
    const FileResult result = UpdateSettingsRecord(m_state.ProgramDir, n, printFields);
    // The index record is also held in memory as the program's settings, so both are brought up to
    // date. This happens even after a failed write, which lets the choices last for this run.
    if (n == IndexPrintRecord)
        printFields(m_state.Settings);
    if (!result && !m_settingsWarned) {
        // Said once: the choices still hold for this run.
        m_settingsWarned = true;
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, PrintSettingsNotSavedMessage(result.error));
    }
    return result.ok;
}

// Cancelling gives up the print but not the settings: the entries are stored and saved first. This
// is also the way out after a stopped run.
void PrintStatusWindow::Cancel() {
    if (m_runner->Running())
        return;
    StoreLinesEntry();
    StoreTitleColumnEntry();
    SaveSettings();
    // Calls the base class on purpose. This class's own reject() calls Cancel, so the two would
    // otherwise call each other without end.
    QDialog::reject();
    ShowOpenerAgain();
}

void PrintStatusWindow::ShowOpenerAgain() {
    // Once this window is gone, so that the window manager hands the focus
    // to the opener, and from there back to the window that opened it.
    if (!m_hiddenOpener)
        return;
    // The opener is this window's parent and is not owned here.
    m_hiddenOpener->show();
    m_hiddenOpener->activateWindow();
}

// While a print runs this does nothing, so the window stays visible and QDialog ignores the
// request to close.
void PrintStatusWindow::reject() {
    if (m_runner->Running())
        return;
    Cancel();
}

bool PrintStatusWindow::eventFilter(QObject* watched, QEvent* event) {
    // The labels stay enabled during and after a run, unlike the menu bar, so both states have to
    // be tested here. Otherwise a double-click could change the fonts in the middle of a print.
    if (event->type() == QEvent::MouseButtonDblClick && !m_runner->Running() && !m_runStopped) {
        if (watched == m_titleFontName) {
            ChooseFont(FontTarget::Title);
            return true;
        }
        if (watched == m_bodyFontName) {
            ChooseFont(FontTarget::Body);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// An empty status clears all four labels, as Load and a cancelled print do.
void PrintStatusWindow::ShowStatus(const RecordStatus& status) {
    m_recInfo->setText(status.recInfo);
    m_sName->setText(status.name);
    m_bDates->setText(status.bought);
    m_sDates->setText(status.sold);
}

// Ends a failed run. The flag is never reset and the other controls stay disabled as PrintReport
// left them, so another try needs a new window.
void PrintStatusWindow::StopRun() {
    // Only Cancel is left: the run stopped where it was.
    m_runStopped = true;
    m_platform.SetPointer(Pointer::Normal);
    m_canit->setEnabled(true);
    m_canit->setFocus(Qt::OtherFocusReason);
}

// Checks what the user can still put right, then hands the work to PrintReport through the runner.
// The window closes only if the report was printed.
void PrintStatusWindow::PrintIt() {
    if (m_runner->Running() || m_runStopped)
        return;
    // Stored here as well, so that printing does not depend on the entry fields having lost the
    // focus first.
    StoreLinesEntry();
    StoreTitleColumnEntry();
    // This refusal does not stop the window: m_runStopped stays false, so the user can choose the
    // missing font and start again.
    if (FontNotChosen(m_settings.TitleFontName) || FontNotChosen(m_settings.BodyFontName)) {
        ShowMessage(m_platform, FontSelectionMessage());
        m_platform.SetPointer(Pointer::Normal);
        m_canit->setEnabled(true);
        return;
    }
    // A task of its own each time: a print dialog cancelled leaves the
    // window open for another try.
    LongTask printing;
    // Run has to return only after PrintReport has ended, because the task is a local variable and
    // m_printed is read straight afterwards.
    m_runner->Run(printing, [this](LongTask& task) { return PrintReport(task); });
    if (m_printed) {
        accept();
        ShowOpenerAgain();
    }
}

// Locks the controls, checks the font, gathers records and income, builds the pages and prints
// them. Failures end in StopRun, a cancelled print unlocks the controls, and only success sets
// m_printed. Each way out puts the pointer back to normal.
FileResult PrintStatusWindow::PrintReport(LongTask& task) {
    // Events are processed while printing, so the controls are locked to keep the settings and a
    // second start out of the user's reach.
    m_printItCmd->setEnabled(false);
    m_canit->setEnabled(false);
    m_menuBar->setEnabled(false);
    m_tabTitle->setEnabled(false);
    m_linesPP->setEnabled(false);
    m_printIncome->setEnabled(false);
    // The range is the number of records in the file, not in the report, because beforePage
    // advances by record number.
    m_gauge->setRange(0, m_state.RecordCount());
    m_gauge->setValue(0);
    task.SetSteps(m_state.RecordCount());
    m_platform.SetPointer(Pointer::Hourglass);

    // Only a font that cannot be used gets the font message; other failures
    // say what went wrong.
    if (!m_platform.FontInstalled(FontNameText(m_settings.BodyFontName)) ||
        m_settings.BodyFontSize <= 0 || m_settings.TitleFontSize <= 0) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, FontErrorMessage());
        StopRun();
        return FileResult::failure(FontErrorMessage().text);
    }

    int unreadable = 0;
    // The records are read in full before anything goes to the printer, so an unreadable one stops
    // the run without a partial printout.
    const QList<NumberedRecord> records =
        ReportRecords([this](int n) { return m_state.Portfolio.ReadRecord(n); },
                      m_state.RecordCount(), m_type, m_selection, m_singleRecord, &unreadable);
    if (unreadable > 0) {
        // A report that silently left records out would mislead.
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, UnreadableRecordsMessage(unreadable));
        StopRun();
        return FileResult::failure(UnreadableRecordsMessage(unreadable).text);
    }
    ReportRequest request;
    request.reportMode = m_reportMode;
    request.analysisYear = m_selection.AnalysisYear;
    request.searchText = m_selection.SearchText;
    request.selectedRecord = m_selection.SelectedRecord;
    request.activeFile = m_activeFile;
    request.today = m_platform.Today();
    request.settings = m_settings;
    // Declared outside the condition because the request keeps only a pointer to it. It must live
    // until BuildReport has returned.
    std::vector<IncomeEntry> income;
    // A hidden box never counts, even if checked, which keeps income lines out of reports that do
    // not offer them. isVisible() is also false while the window itself is not shown.
    if (m_printIncome->isVisible() && m_printIncome->isChecked()) {
        if (const FileResult loaded = LoadIncome(m_state.ProgramDir, income); !loaded) {
            m_platform.SetPointer(Pointer::Normal);
            const Message message = IncomeUnreadableMessage(loaded.error);
            ShowMessage(m_platform, message);
            StopRun();
            return FileResult::failure(message.text);
        }
        request.income = &income;
    }
    const ReportDocument document = BuildReport(request, records);

    // Pages name their records by number only, so this map leads from the number back to the
    // record. Every number on a page must be in it, since at() throws on a missing key.
    std::map<int, InvestmentRecord> byNumber;
    for (const NumberedRecord& numbered : records)
        byNumber.emplace(numbered.number, numbered.record);
    const TextPages pages = ReportTextPages(document, m_settings, m_indexBodySize, windowTitle());
    // Each record's status as it prints, as often as a repaint is due: the
    // records in between pass unseen, the gauge moves at every one, and the
    // last is always shown before the completion.
    qsizetype recordsLeft = 0;
    // Counts entries page by page, so a record listed on two pages counts twice. Pages with 3 and
    // 2 entries give 5.
    for (const ReportPage& page : document.pages)
        recordsLeft += page.records.size();
    // Empty until a status has been shown, which sets the first record apart from the later ones.
    std::optional<qint64> lastShownMs;
    // Receives the page index counting from 0. It refers to local variables, so it may be used
    // only during the PrintTextPages call.
    const auto beforePage = [&](int page) {
        for (int n : document.pages.at(page).records) {
            const qint64 nowMs = m_platform.Now().toMSecsSinceEpoch();
            // The countdown sits in the argument so that it runs for every entry, shown or not.
            // With 5 entries it passes 4, 3, 2, 1 and reaches 0 exactly at the last.
            if (RecordStatusDue(lastShownMs, nowMs, --recordsLeft == 0)) {
                ShowStatus(RecordStatusOf(n, m_state.RecordCount(), byNumber.at(n)));
                // Lets the labels repaint while the print holds the control flow. Handlers reached
                // from here return early because the runner is still running.
                m_platform.ProcessEvents();
                lastShownMs = nowMs;
            }
            task.Advance(n);
        }
    };
    const PrintOutcome outcome = m_platform.PrintTextPages(pages, beforePage);
    if (outcome.result == PrintOutcome::Result::Cancelled) {
        // Nothing was printed: the settings stay open for another try.
        m_printItCmd->setEnabled(true);
        m_canit->setEnabled(true);
        m_menuBar->setEnabled(true);
        m_tabTitle->setEnabled(true);
        m_linesPP->setEnabled(true);
        m_printIncome->setEnabled(true);
        ShowStatus({});
        m_platform.SetPointer(Pointer::Normal);
        // StopRun is not called and m_printed stays false, so PrintIt accepts another start.
        return LongTask::Cancelled(QStringLiteral("The print was cancelled before any page."));
    }
    if (outcome.result == PrintOutcome::Result::Failed) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, ReportPrintFailedMessage(outcome.error));
        StopRun();
        return FileResult::failure(outcome.error);
    }

    // Tells PrintIt to close the window once the run has returned.
    m_printed = true;
    m_gauge->hide();
    ShowStatus(CompletionStatus(int(document.pages.size()), document.recordsPrinted,
                                document.currentRecordsPrinted));
    // Shrinks the window to its contents now that the gauge is hidden.
    adjustSize();
    // Paints the completion first, so that it is on screen during the save and the wait.
    m_platform.ProcessEvents();
    SaveSettings();
    // Keeps the completion readable for four seconds before PrintIt closes the window.
    m_platform.WaitSeconds(4);
    m_platform.SetPointer(Pointer::Normal);
    return FileResult::success();
}
