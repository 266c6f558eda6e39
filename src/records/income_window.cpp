// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/income_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/program_state.h"
#include "core/program_database.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "records/date_entry.h"
#include "records/income_store.h"
#include "widgets/button_3d.h"
#include "widgets/masked_entry_field.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

// Runs the modal dialog in which a security is chosen and its income entries are added, changed or
// deleted. Load must succeed first: it opens the database, reads the portfolio's records and the
// entries, and fills the lists. From then on data flows from m_entries through m_shown, the chosen
// security's part, into the fields, with m_editing naming the stored entry they belong to. A save
// or delete goes to the database first, then tells the portfolio and reads everything again, so
// the lists show what is stored.
IncomeWindow::IncomeWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform),
      m_database(std::make_unique<ProgramDatabase>()) {
    setObjectName(QStringLiteral("IncomeForm"));
    setWindowTitle(IncomeWindowCaption);
    setModal(true);
    BuildControls();
}

// Defined here because the header only forward-declares ProgramDatabase, and unique_ptr needs the
// complete type to delete it.
IncomeWindow::~IncomeWindow() = default;

void IncomeWindow::BuildControls() {
    m_securityList = new QListWidget(this);
    m_securityList->setObjectName(QStringLiteral("SecurityList"));
    m_securityList->setMinimumWidth(TwipsToPixels(3600));
    m_entryList = new QListWidget(this);
    m_entryList->setObjectName(QStringLiteral("EntryList"));
    m_entryList->setMinimumWidth(TwipsToPixels(7200));
    m_entryList->setFont(QFont(QStringLiteral("Monospace")));

    m_date = EntryField("IncDate", QStringLiteral("99/99/9999"), 10, this);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("IncKind"));
    // Each item carries its enum value as data. ShowEntry and SaveEntry go by that value, so the
    // order of the list can change freely.
    for (const IncomeKind kind : IncomeKinds())
        m_kind->addItem(IncomeKindText(kind), int(kind));
    m_amount = EntryField("IncAmount", QString(), 16, this);
    m_tax = EntryField("IncTax", QString(), 16, this);
    m_note = EntryField("IncNote", QString(), IncomeNoteLength, this);

    m_new = CommandButton("NewIncome", QStringLiteral("&New Entry"), this);
    m_save = CommandButton("SaveIncome", QStringLiteral("&Save Entry"), this);
    m_delete = CommandButton("DeleteIncome", QStringLiteral("&Delete Entry"), this);
    m_close = CommandButton("CloseIncome", QStringLiteral("&Close"), this);
    m_close->setCancel(true);

    auto* fields = new QGridLayout;
    const auto add = [&](const QString& caption, QWidget* field, int row) {
        fields->addWidget(CaptionLabel(caption, this), row, 0);
        fields->addWidget(field, row, 1);
    };
    add(QStringLiteral("Date Received:"), m_date, 0);
    add(QStringLiteral("Kind:"), m_kind, 1);
    add(QStringLiteral("Amount:"), m_amount, 2);
    add(QStringLiteral("Tax Withheld:"), m_tax, 3);
    add(QStringLiteral("Note:"), m_note, 4);

    auto* buttons = new QHBoxLayout;
    for (Button3D* button : {m_new, m_save, m_delete, m_close})
        buttons->addWidget(button);

    auto* right = new QVBoxLayout;
    right->addWidget(CaptionLabel(QStringLiteral("Income Received:"), this));
    right->addWidget(m_entryList, 1);
    right->addLayout(fields);
    right->addLayout(buttons);
    auto* left = new QVBoxLayout;
    left->addWidget(CaptionLabel(QStringLiteral("Security:"), this));
    left->addWidget(m_securityList, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // Another security starts with no entry chosen, which leaves the fields ready for a new one.
    connect(m_securityList, &QListWidget::currentRowChanged, this, [this] { ShowEntries(0); });
    // The row is an index into m_shown, which lists the same entries in the same order. Qt reports
    // -1 when no row is current, and that empties the fields.
    connect(m_entryList, &QListWidget::currentRowChanged, this, [this](int row) {
        ShowEntry(row >= 0 && row < int(m_shown.size()) ? &m_shown[size_t(row)] : nullptr);
    });
    // The text is kept as the field is entered, because NormaliseDate needs the value from before
    // the typing when the field is left.
    connect(m_date, &MaskedEntryField::focusReceived, this,
            [this] { m_dateOnEntry = m_date->text(); });
    connect(m_date, &MaskedEntryField::focusLost, this, [this] { DateLeft(); });
    connect(m_new, &QPushButton::clicked, this, [this] { NewEntry(); });
    connect(m_save, &QPushButton::clicked, this, [this] { SaveEntry(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteEntry(); });
    connect(m_close, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

bool IncomeWindow::Load() {
    if (const FileResult opened = m_database->Open(m_state.ProgramDir); !opened) {
        ShowMessage(m_platform, IncomeSaveFailedMessage(opened.error));
        return false;
    }
    m_records.clear();
    const int count = m_state.Portfolio.RecordCount();
    // Record numbers start at 1. A record that cannot be read is left out, and the others keep
    // their own numbers.
    for (int n = 1; n <= count; ++n) {
        if (const std::optional<InvestmentRecord> record = m_state.Portfolio.ReadRecord(n))
            m_records.push_back({n, *record});
    }
    if (!ReadEntries())
        return false;
    ShowSecurities(QString());
    adjustSize();
    CentreOnScreen(*this);
    return true;
}

// Rebuilding m_securities invalidates pointers from ChosenSecurity, and the lists on screen no
// longer match the data. Callers therefore go on to ShowSecurities, and keep a name rather than a
// pointer across this call.
bool IncomeWindow::ReadEntries() {
    if (const FileResult read = ReadIncome(*m_database, m_entries); !read) {
        ShowMessage(m_platform, IncomeSaveFailedMessage(read.error));
        return false;
    }
    m_securities = IncomeSecuritiesOf(m_records, m_entries);
    return true;
}

// The row works as an index because ShowSecurities adds one item for each security, in order. The
// pointer holds only until the next ReadEntries.
const IncomeSecurity* IncomeWindow::ChosenSecurity() const {
    const int row = m_securityList->currentRow();
    return row >= 0 && row < int(m_securities.size()) ? &m_securities[size_t(row)] : nullptr;
}

// The security is found again by name, since its row may have moved after a reread. If the name is
// empty or no longer listed, the first row is taken, and with no securities at all none is.
void IncomeWindow::ShowSecurities(const QString& chosen) {
    // Clearing and refilling the list would emit currentRowChanged and run ShowEntries on a
    // half-built list. The signals are held back, and ShowEntries is called once at the end.
    const QSignalBlocker blocker(m_securityList);
    m_securityList->clear();
    int row = m_securities.empty() ? -1 : 0;
    for (size_t i = 0; i < m_securities.size(); ++i) {
        m_securityList->addItem(IncomeSecurityText(m_securities[i]));
        if (!chosen.isEmpty() && IsSameSecurity(m_securities[i].name, chosen))
            row = int(i);
    }
    m_securityList->setCurrentRow(row);
    ShowEntries(0);
}

// Copies the chosen security's entries into m_shown and selects the one with chosenId. With 0, or
// an id not among them, no row is selected and the fields are emptied for a new entry.
void IncomeWindow::ShowEntries(qint64 chosenId) {
    const IncomeSecurity* security = ChosenSecurity();
    m_shown.clear();
    if (security) {
        for (const IncomeEntry& entry : m_entries) {
            if (IsSameSecurity(entry.security, security->name))
                m_shown.push_back(entry);
        }
    }
    // Blocked so that ShowEntry runs once, below, when m_shown and the list agree again.
    const QSignalBlocker blocker(m_entryList);
    m_entryList->clear();
    int row = -1;
    for (size_t i = 0; i < m_shown.size(); ++i) {
        m_entryList->addItem(IncomeEntryText(m_shown[i]));
        if (chosenId != 0 && m_shown[i].id == chosenId)
            row = int(i);
    }
    m_entryList->setCurrentRow(row);
    ShowEntry(row >= 0 ? &m_shown[size_t(row)] : nullptr);
    // Without a security there is nothing an entry could belong to. The delete button is left out
    // because ShowEntry sets it by whether an entry is shown.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_date, m_kind, m_amount, m_tax, m_note, m_new, m_save})
        w->setEnabled(security != nullptr);
}

// Also decides what the next save does: a null entry sets m_editing to 0, so SaveEntry adds a row
// instead of replacing one.
void IncomeWindow::ShowEntry(const IncomeEntry* entry) {
    m_editing = entry ? entry->id : 0;
    // A new entry's date is typed from its first place; left empty, it is
    // today's.
    m_date->setText(entry ? IncomeDateText(entry->date) : EmptyDateField);
    m_kind->setCurrentIndex(m_kind->findData(int(entry ? entry->kind : IncomeKind::CashDividend)));
    m_amount->setText(entry ? IncomeFieldAmountText(entry->amount) : QString());
    m_tax->setText(entry ? IncomeFieldAmountText(entry->taxWithheld) : QString());
    m_note->setText(entry ? entry->note : QString());
    m_delete->setEnabled(entry != nullptr);
}

bool IncomeWindow::NormaliseDate(const QString& entryValue) {
    const DateFieldResult date =
        NormaliseDateField(m_date->text(), entryValue, EntryWindow::Add, m_platform.Today());
    // The text is put back even when the date is refused, so the field shows the normalised result
    // before the message appears.
    m_date->setText(date.text);
    if (!date.invalidDateMessage)
        return true;
    m_date->setFocus(Qt::OtherFocusReason);
    ShowMessage(m_platform, Message{QStringLiteral("The date entered is not a valid date."),
                                    IncomeErrorTitle, MessageStyle::IconExclamation});
    return false;
}

void IncomeWindow::DateLeft() {
    (void)NormaliseDate(m_dateOnEntry);
}

void IncomeWindow::NewEntry() {
    // Deselecting a row already empties the fields through the signal. When no row was selected no
    // signal comes, so ShowEntry is called as well to clear a half-typed new entry.
    m_entryList->setCurrentRow(-1);
    ShowEntry(nullptr);
    // Entered as by Tab, so the date typed next replaces today's.
    m_date->setFocus(Qt::TabFocusReason);
}

void IncomeWindow::SaveEntry() {
    const IncomeSecurity* security = ChosenSecurity();
    if (!security)
        return;
    // Saved from a key while the date is still being typed: it is read as
    // leaving the field would read it.
    if (m_date->hasFocus() && !NormaliseDate(m_dateOnEntry))
        return;
    // With the focus elsewhere, an empty date may never have been through DateLeft, for instance
    // when the field was not visited. It is filled in here, before the fields are read.
    if (!m_date->hasFocus() && m_date->text() == EmptyDateField && !NormaliseDate(EmptyDateField))
        return;
    IncomeFields fields;
    fields.date = m_date->text();
    fields.kind = IncomeKind(m_kind->currentData().toInt());
    fields.amount = m_amount->text();
    fields.tax = m_tax->text();
    fields.note = m_note->text();
    std::variant<IncomeEntry, Message> made = IncomeEntryOf(*security, fields);
    if (const Message* refused = std::get_if<Message>(&made)) {
        ShowMessage(m_platform, *refused);
        return;
    }
    IncomeEntry entry = std::get<IncomeEntry>(made);
    // With m_editing at 0 StoreIncome adds a row; with 7 it replaces entry 7.
    entry.id = m_editing;
    // Copied now, because ReadEntries rebuilds the vector that security points into.
    const QString name = security->name;
    if (const FileResult stored = StoreIncome(*m_database, entry); !stored) {
        ShowMessage(m_platform, IncomeSaveFailedMessage(stored.error));
        return;
    }
    // Told as soon as the database has changed, so the portfolio hears of it even if the reread
    // below fails.
    m_state.Portfolio.IncomeChanged();
    if (!ReadEntries())
        return;
    // ShowSecurities ends by showing no entry, so the saved one must be selected after it. For a
    // new entry, StoreIncome has filled in the id by now.
    ShowSecurities(name);
    ShowEntries(entry.id);
}

void IncomeWindow::DeleteEntry() {
    const int row = m_entryList->currentRow();
    if (row < 0 || row >= int(m_shown.size()))
        return;
    // A copy, so the question, the delete and the name used afterwards all concern the same entry,
    // whatever happens to m_shown.
    const IncomeEntry entry = m_shown[size_t(row)];
    if (ShowMessage(m_platform, DeleteIncomeQuestion(entry)) != MessageAnswer::Yes)
        return;
    const QString name = entry.security;
    if (const FileResult removed = RemoveIncome(*m_database, entry.id); !removed) {
        ShowMessage(m_platform, IncomeSaveFailedMessage(removed.error));
        return;
    }
    m_state.Portfolio.IncomeChanged();
    if (!ReadEntries())
        return;
    // If this was the last entry of a security without records, the name is no longer listed and
    // the first security is shown instead.
    ShowSecurities(name);
}
