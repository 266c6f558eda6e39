// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtTest>

#include <functional>

#include "app/program_state.h"
#include "core/message.h"
#include "desk_folders.h"
#include "platform/scripted_platform.h"
#include "records/investment_record.h"

// What a window test works on: the three folders (the home is the program's
// ProgramDir), the program-wide state and a scripted platform whose clock
// stands at the moment given.
class Desk : public DeskFolders {
public:
    explicit Desk(const QDateTime& now);
    // With the records as the active data file, Test.Wat in the data folder,
    // opened and counted.
    Desk(const QList<InvestmentRecord>& records, const QDateTime& now);

    ProgramState state;
    ScriptedPlatform platform;

    // Writes the records as the data file name in the data folder; its path.
    QString WriteDataFile(const QString& name, const QList<InvestmentRecord>& records);
    // Makes the file the active one, opens it and counts its records, as a
    // selection does.
    void OpenActiveDataFile(const QString& path);
    // The active data file's bytes; "<unreadable>" when it cannot be read.
    QByteArray ActiveFileBytes() const;

    // The message is expected next, and closed with answer (MessageAnswer).
    void ExpectMessage(const Message& message, int answer, std::function<void()> whileShown = {});

    // What went wrong, one a line: the script's failures and the files that
    // landed in a folder where they do not belong. Empty when all is well.
    QString Problems() const;
};

// Every scripted expectation was met, nothing unexpected was asked, and no
// file went astray.
#define VERIFY_SCRIPT(desk)                                                                        \
    do {                                                                                           \
        const QString deskProblems = (desk).Problems();                                            \
        QVERIFY2(deskProblems.isEmpty(), qPrintable(deskProblems));                                \
    } while (false)
