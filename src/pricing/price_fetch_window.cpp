// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/price_fetch_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/outside_change.h"
#include "app/program_state.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "pricing/price_entry_figures.h"
#include "pricing/price_fetch_figures.h"
#include "pricing/price_store.h"
#include "pricing/quote_fetch.h"
#include "pricing/symbol_database.h"
#include "system/http_client.h"
#include "widgets/button_3d.h"
#include "widgets/gauge.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

// Fetches prices from a chosen quote source and stores them in the symbol database and the
// portfolio. Load reads the sources and opens the database, and has to succeed first. GOFetch
// checks all it needs, starts a QuoteFetch and returns; the callbacks of the fetch then keep the
// list, gauge and status up to date. When the fetch ends, Finished is queued, and it alone stores
// the prices, all in one go. Closing the window during a fetch only cancels the fetch.
PriceFetchWindow::PriceFetchWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform), m_database(state.Symbols()) {
    setObjectName(QStringLiteral("CPFetch"));
    setWindowTitle(QLatin1String(PriceFetchCaption));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
}

PriceFetchWindow::~PriceFetchWindow() {
    // The fetch goes before the client its requests run on.
    m_fetch.reset();
    m_database.Close();
}

// Cancel starts disabled. GOFetch and Finished switch it in the opposite sense to the Fetch button
// and the source list, so either a fetch can be started or one can be cancelled.
void PriceFetchWindow::BuildControls() {
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("FetchSource"));
    m_address = ValueLabel("FetchAddress", this, 7200);
    m_status = ValueLabel("FetchStatus", this, 7200);
    m_summary = ValueLabel("FetchSummary", this, 7200);
    m_gauge = new Gauge(this);
    m_gauge->setObjectName(QStringLiteral("FetchGauge"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("FetchList"));
    m_list->setMinimumHeight(TwipsToPixels(3000));
    m_go = CommandButton("GOFetch",
                         QStringLiteral("&Fetch Prices and Store in Current Pricing File:"), this);
    m_cancel = CommandButton("CancelFetch", QStringLiteral("&Cancel"), this);
    m_cancel->setEnabled(false);
    m_exit = CommandButton("ExitCPFetch", QStringLiteral("Return To &Main Menu:"), this);
    connect(m_go, &QPushButton::clicked, this, [this] { GOFetch(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { CancelFetch(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { reject(); });
    // Also emitted when Load adds the first item to the empty box, so ShowSource can run before
    // Load calls it.
    connect(m_source, &QComboBox::currentIndexChanged, this, [this] { ShowSource(); });

    auto* layout = new QVBoxLayout(this);
    auto* sourceRow = new QHBoxLayout;
    QLabel* sourceCaption = CaptionLabel(QStringLiteral("Quote &Source:"), this);
    sourceCaption->setBuddy(m_source);
    sourceRow->addWidget(sourceCaption);
    sourceRow->addWidget(m_source, 1);
    layout->addLayout(sourceRow);
    layout->addWidget(m_address);
    layout->addWidget(m_list);
    layout->addWidget(m_gauge);
    layout->addWidget(m_status);
    layout->addWidget(m_summary);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_go);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    layout->addWidget(m_exit);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Reads the sources before it opens the database, so a missing source leaves nothing open. False
// means that the message has been shown and the window is of no use.
bool PriceFetchWindow::Load() {
    m_platform.SetPointer(Pointer::Hourglass);
    const FileResult read = ReadQuoteSourcesFile(m_state.ProgramDir, m_sources);
    if (!read || m_sources.sources.isEmpty()) {
        m_platform.SetPointer(Pointer::Normal);
        // A file that was read but gave no usable source reports its own problems, one a line; a
        // failed read reports the read error.
        const QString problems = read ? m_sources.problems.join(LineBreak) : read.error;
        ShowMessage(m_platform,
                    NoQuoteSourceMessage(QuoteSourcesPath(m_state.ProgramDir), problems));
        return false;
    }
    if (const FileResult opened = m_database.OpenSymbolDatabase(); !opened) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, PriceStoreFailedMessage(opened.error));
        return false;
    }
    // Added in the order of the list, because ShowSource and GOFetch use the box's index as the
    // index into the sources. The const view keeps the loop from detaching the shared list.
    for (const QuoteSource& source : std::as_const(m_sources.sources))
        m_source->addItem(source.name);
    ShowSource();
    m_status->setText(QStringLiteral("Choose a source and Fetch"));
    adjustSize();
    CentreOnScreen(*this);
    m_platform.SetPointer(Pointer::Normal);
    return true;
}

void PriceFetchWindow::ShowSource() {
    // The index is -1 while nothing is chosen; the address then stays as it is.
    const int index = m_source->currentIndex();
    if (index >= 0 && index < m_sources.sources.size())
        m_address->setText(ShownTemplate(m_sources.sources[index]));
}

// True from the creation of a fetch until it has finished. A finished fetch is kept, as Finished
// still reads its results.
bool PriceFetchWindow::Fetching() const {
    return m_fetch && !m_fetch->Finished();
}

// Every check that can fail comes before the controls are switched, so an early return leaves the
// window ready for another try.
void PriceFetchWindow::GOFetch() {
    if (Fetching())
        return;
    const int index = m_source->currentIndex();
    if (index < 0 || index >= m_sources.sources.size())
        return;
    const QuoteSource source = m_sources.sources[index];
    QString key;
    if (source.NeedsKey()) {
        if (const FileResult read = ReadQuoteKey(m_state.ProgramDir, source.name, key); !read)
            return static_cast<void>(ShowMessage(m_platform, QuoteKeyMessage(read.error)));
        // The keys could be read, but hold none for this source.
        if (key.isEmpty())
            return static_cast<void>(ShowMessage(
                m_platform,
                QuoteKeyMessage(QStringLiteral("%1 holds no key for \"%2\".")
                                    .arg(QuoteKeysPath(m_state.ProgramDir), source.name))));
    }
    // Read anew for each fetch, so the symbols are those on file now and not those at the time of
    // Load.
    SymbolTable table;
    if (const FileResult read = m_database.ReadTable(table); !read)
        return static_cast<void>(ShowMessage(m_platform, PriceStoreFailedMessage(read.error)));
    const QStringList symbols = SymbolsToFetch(table);

    m_list->clear();
    m_summary->clear();
    m_fetch.reset();
    // Made at the first fetch and kept for later ones. If it cannot be made, the next press tries
    // again.
    if (!m_client)
        m_client = MakeHttpClient();
    if (!m_client)
        return static_cast<void>(ShowMessage(m_platform, FetchUnavailableMessage()));
    const FetchLimits limits = FetchLimitsOf(source);
    m_fetch =
        std::make_unique<QuoteFetch>(*m_client, source, key, symbols, m_platform.Today(), limits);
    // At least 1, so that the range is not empty without symbols; 20 symbols give 0 to 20.
    m_gauge->setRange(0, std::max(1, static_cast<int>(symbols.size())));
    m_gauge->setValue(0);
    m_status->setText(SymbolsToFetchText(static_cast<int>(symbols.size()), source.name));
    // The callbacks are set before Start, so that none of the fetch's reports is missed.
    m_fetch->Watch(
        {.started =
             [this](const QuoteFetch& fetch, const QString& symbol) {
                 m_status->setText(FetchingText(symbol, fetch.Ended(), fetch.Count()));
             },
         .ended =
             [this](const QuoteFetch& fetch, int ended) {
                 // Here ended is the index of the symbol that has just ended, while fetch.Ended()
                 // is the number ended so far.
                 m_list->addItem(SymbolFetchText(fetch.Results()[ended]));
                 m_gauge->setValue(fetch.Ended());
                 // Requests start in order: the first symbol still
                 // waiting is one being fetched.
                 const QList<SymbolFetch>& results = fetch.Results();
                 // With symbols 0 and 1 of four ended and the others waiting, this names symbol 2.
                 const auto waiting =
                     std::find_if(results.begin(), results.end(), [](const SymbolFetch& r) {
                         return r.outcome == FetchOutcome::Waiting;
                     });
                 if (waiting != results.end() && !fetch.Finished())
                     m_status->setText(FetchingText(waiting->symbol, fetch.Ended(), fetch.Count()));
             },
         .finished =
             [this](const QuoteFetch&) {
                 // Told from within the fetch: the store runs once it is back.
                 QMetaObject::invokeMethod(
                     this, [this] { Finished(); }, Qt::QueuedConnection);
             }});
    // Switched before Start. Finished, which switches them back, is queued and so runs only after
    // control has returned to the event loop.
    m_go->setEnabled(false);
    m_source->setEnabled(false);
    m_cancel->setEnabled(true);
    m_cancel->setFocus();
    m_fetch->Start();
}

// Only asks the fetch to stop; the controls are set back in Finished.
void PriceFetchWindow::CancelFetch() {
    if (Fetching())
        m_fetch->Cancel();
}

// Shows the outcome and stores the prices unless the fetch was cancelled or brought none. The
// controls are set back first, so each way out leaves them usable.
void PriceFetchWindow::Finished() {
    // Told once the loop is back: a fetch started since is not this one.
    if (!m_fetch || !m_fetch->Finished())
        return;
    m_go->setEnabled(true);
    m_source->setEnabled(true);
    m_cancel->setEnabled(false);
    m_exit->setFocus();
    const QList<SymbolFetch>& results = m_fetch->Results();
    m_summary->setText(FetchSummaryText(results));
    // One cancelled symbol is enough to store nothing: with 19 of 20 fetched and the last
    // cancelled, the 19 are dropped too.
    const bool cancelled = std::any_of(results.begin(), results.end(), [](const SymbolFetch& f) {
        return f.outcome == FetchOutcome::Cancelled;
    });
    const QuoteFileReading quotes = FetchedQuotes(*m_fetch);
    if (cancelled || quotes.lines.isEmpty()) {
        m_status->setText(QLatin1String(cancelled ? FetchCancelledText : FetchNothingStoredText));
        return;
    }
    m_platform.SetPointer(Pointer::Hourglass);
    LongTask storing;
    PriceStoreRun store;
    // The lambda returns only the result of the import; store is filled by reference, as the count
    // of records and the outcome of the history are needed afterwards.
    storing.Run([&](LongTask& task) {
        store = StorePricesInPortfolio(m_state.Portfolio, m_database, m_state.ProgramDir, quotes,
                                       PriceOrigin{PriceSource::Fetch, m_fetch->Source().name},
                                       m_platform.Today(), m_platform.Now(), task);
        return store.import.result;
    });
    m_platform.SetPointer(Pointer::Normal);
    if (!store.import.result) {
        // The general message is shown only when ReadAgainAfterRefusal has not taken care of the
        // failure.
        if (!ReadAgainAfterRefusal(m_state, m_platform, store.import.result))
            ShowMessage(m_platform, PriceStoreFailedMessage(store.import.result.error));
        m_status->setText(QLatin1String(FetchNothingStoredText));
        return;
    }
    QString stored = FetchStoredText(store.import.recordsUpdated);
    // A history that could not be written does not undo the prices; it only adds a remark to the
    // status.
    if (!store.history)
        stored +=
            QStringLiteral(" (the price history could not keep them: %1)").arg(store.history.error);
    m_status->setText(stored);
}

// During a fetch the first attempt to close cancels it and leaves the window open with its
// database; once the fetch has finished, closing works.
void PriceFetchWindow::reject() {
    if (Fetching()) {
        CancelFetch();
        return;
    }
    m_database.Close();
    QDialog::reject();
}
