// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

#include "pricing/quote_source.h"

class Button3D;
class Gauge;
class HttpClient;
class Platform;
class QComboBox;
class QLabel;
class QListWidget;
class QuoteFetch;
class SymbolDatabase;
struct ProgramState;

// Update Prices Online: fetches the latest price of every symbol from a quote
// source of the home's QuoteSources.ini while the window goes on answering
// (progress with the symbol being fetched, Cancel), lists each symbol's
// outcome, and stores the prices it got as the price import does.
class PriceFetchWindow : public QDialog {
    Q_OBJECT

public:
    PriceFetchWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~PriceFetchWindow() override;

    // Reads the sources and opens the database. False when no source can be
    // used or the database cannot be opened (the message has been shown).
    bool Load();

    // Starts a fetch from the chosen source.
    void GOFetch();
    // Ends a fetch that runs; nothing is stored.
    void CancelFetch();
    bool Fetching() const;

    // Esc, the close box and Return To Main Menu cancel a fetch that runs
    // (the window stays, showing what became of each symbol); otherwise
    // they leave.
    void reject() override;

private:
    void BuildControls();
    void ShowSource();
    void Finished();

    ProgramState& m_state;
    Platform& m_platform;
    SymbolDatabase& m_database;
    QuoteSourceList m_sources;
    std::unique_ptr<HttpClient> m_client;
    std::unique_ptr<QuoteFetch> m_fetch;

    QComboBox* m_source = nullptr; // FetchSource
    QLabel* m_address = nullptr;   // FetchAddress
    QLabel* m_status = nullptr;    // FetchStatus
    QLabel* m_summary = nullptr;   // FetchSummary
    Gauge* m_gauge = nullptr;      // FetchGauge
    QListWidget* m_list = nullptr; // FetchList
    Button3D* m_go = nullptr;      // GOFetch
    Button3D* m_cancel = nullptr;  // CancelFetch
    Button3D* m_exit = nullptr;    // ExitCPFetch
};
