// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/transaction_import_window.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/outside_change.h"
#include "app/program_state.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

// Takes one import from the choice of a file to the save. Load has to run first: it reads the
// chosen file, plans it against the records the active data file holds and shows the result. The
// plan stays in m_plan, and Import appends the records of that same plan, so what the user
// confirms is what the list showed. The dialog ends accepted once the new records are in the data
// file, and rejected on Cancel or when the file was changed from outside.
TransactionImportWindow::TransactionImportWindow(ProgramState& state, Platform& platform,
                                                 QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("TImportForm"));
    setWindowTitle(ImportTransactionsTitle);
    SetFixedDialogFlags(*this);

    m_fileName = ValueLabel("ImportFile", this, 12000);
    m_lines = new QListWidget(this);
    m_lines->setObjectName(QStringLiteral("ImportLines"));
    m_lines->setMinimumSize(TwipsToPixels(12000, 4500));
    m_summary = ValueLabel("ImportCount", this, 12000);
    m_summary->setWordWrap(true);
    m_import = CommandButton("ImportIt", QStringLiteral("&Import"), this, 1500);
    m_cancel = CommandButton("ImportCancel", QStringLiteral("&Cancel"), this, 1500);
    connect(m_import, &QAbstractButton::clicked, this, &TransactionImportWindow::Import);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_import);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fileName);
    layout->addWidget(m_lines);
    layout->addWidget(m_summary);
    layout->addLayout(buttons);
}

TransactionImportWindow::~TransactionImportWindow() = default;

bool TransactionImportWindow::Load() {
    // Checked before the file dialog, so nobody picks a file that this data file could not take.
    if (m_state.Portfolio.HoldsUnconvertedRecords()) {
        ShowMessage(m_platform, ImportUnconvertedFileMessage());
        return false;
    }
    OpenFileRequest request;
    request.title = ImportTransactionsTitle;
    request.filters = {{QStringLiteral("Transactions (*.csv;*.ofx;*.qfx)"),
                        QStringLiteral("*.csv;*.CSV;*.ofx;*.OFX;*.qfx;*.QFX")},
                       {QStringLiteral("All Files (*.*)"), QStringLiteral("*")}};
    request.initialDirectory = QFileInfo(m_state.Portfolio.Path()).absolutePath();
    const QString path = m_platform.OpenFileDialog(request).trimmed();
    if (path.isEmpty())
        return false;
    const TradeFile trades = ReadTradeFile(path);
    if (!trades.result) {
        ShowMessage(m_platform, ImportUnreadableMessage(trades.result));
        return false;
    }
    QList<InvestmentRecord> existing;
    for (int n = 1; n <= m_state.Portfolio.RecordCount(); ++n)
        if (const std::optional<InvestmentRecord> record = m_state.Portfolio.ReadRecord(n))
            existing.append(*record);
    m_plan = PlanImport(trades, existing);

    m_fileName->setText(path);
    m_lines->clear();
    m_lines->addItems(ImportListing(m_plan));
    m_summary->setText(ImportSummary(m_plan));
    // A plan with nothing to add or too many records still opens the window, so the reasons can be
    // read; only Cancel is then of use and gets the focus.
    m_import->setEnabled(m_plan.CanImport());
    (m_plan.CanImport() ? m_import : m_cancel)->setFocus();
    // The size must be settled from the filled texts before it is fixed and the window centred by
    // it.
    adjustSize();
    KeepSizeWhileOpen(*this);
    CentreOnScreen(*this);
    return true;
}

void TransactionImportWindow::Import() {
    if (!m_plan.CanImport())
        return;
    QList<InvestmentRecord> records;
    for (const PlannedRecord& planned : std::as_const(m_plan.records))
        records.append(planned.record);
    // One Change holds the whole append; the lambda refers to the local list, which must live
    // until the call returns.
    const FileResult saved = m_state.Portfolio.Change(
        [&records](InvestmentFile& file) { return file.AppendRecords(records); });
    // The plan was made against records that may no longer be the file's, so the window closes
    // instead of offering it again.
    if (saved.changedOutside) {
        ReadAgainAfterRefusal(m_state, m_platform, saved);
        reject();
        return;
    }
    // With nothing in place the window stays open and Import can be pressed again. An error with
    // the new content in place goes on below, since a second try would append the same records
    // twice.
    if (!saved && !saved.newContentInPlace) {
        ShowMessage(m_platform, ImportFailedMessage(saved));
        return;
    }
    m_imported = true;
    ShowMessage(m_platform,
                saved ? ImportDoneMessage(int(records.size())) : ImportFailedMessage(saved));
    accept();
}
