// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/message.h"
#include "reports/graph_figures.h"
#include "reports/record_coverage.h"
#include "reports/report_pages.h"

// The texts, checks and messages of the three record selection windows:
// RecSelectForm (for the index display), GRRecSelectForm (graphs) and
// PTRecSelectForm (index and detail printouts). They share one layout and
// differ in the texts and checks below; the variant is the reader the
// selection is made for.
using SelectionWindow = SelectionReader;

struct SelectionWindowTexts {
    QString caption;
    QString beginAtPrompt;  // Label2
    QString example;        // Label6
    QString beginAtCaption; // PrintBeginAt
    QString allName;        // ViewAllCmd / PrintAllCmd
    QString allCaption;
    QString searchName; // ViewSelectCmd / PrintSelectCmd
    QString searchCaption;
    QString defaultButton;    // the design default button's name
    int searchMaxLength = 10; // TextInput
};

// What a selection window chooses records for: the graph its choice opens,
// or the report it prints (the index display needs neither). It chooses the
// caption of the graph and print variants.
struct SelectionRequest {
    GraphKind graph = GraphKind::None;
    ReportKind report = ReportKind::Listing;
};
SelectionWindowTexts SelectionTextsOf(SelectionWindow window, const SelectionRequest& request);

// Begin At refuses 1 or less and numbers past the last record.
bool BeginAtAccepted(int value, int recordCount);
Message BeginAtNotValidMessage(SelectionWindow window, int recordCount);
// The graph and print variants check the begin-at field as it loses the
// focus: 2 to the record count pass silently. Empty for the display variant.
Message BeginAtEntryMessage(SelectionWindow window, int recordCount);

// The questions of "all records" when a number or a search text was typed
// (OK goes on with the whole file).
Message IgnoreNumberQuestion(SelectionWindow window, int value);
Message IgnoreSearchQuestion(SelectionWindow window, const QString& entry);

Message NoSearchFieldsMessage();
Message SearchLengthMessage();

// The integer value of a field's text: its leading digits after blanks, 0
// when there are none.
int LeadingNumber(const QString& text);
