// SPDX-License-Identifier: GPL-3.0-or-later
#include "desk.h"

#include "file_contents.h"
#include "record_builders.h"

namespace {

// A desk that cannot be set up fails the test that asked for it.
void Require(bool ok, const QString& what) {
    // A failing QVERIFY2 marks the test as failed but returns only from this function. The caller
    // carries on, so later lines still run on a desk that is not fully set up.
    QVERIFY2(ok, qPrintable(what));
}

} // namespace

Desk::Desk(const QDateTime& now) {
    state.ProgramDir = Dir(Folder::Home);
    platform.SetNow(now);
}

// Builds the plain desk first, then writes the records to a real file and opens it, so tests start
// with an active data file.
Desk::Desk(const QList<InvestmentRecord>& records, const QDateTime& now) : Desk(now) {
    OpenActiveDataFile(WriteDataFile(QStringLiteral("Test.Wat"), records));
}

QString Desk::WriteDataFile(const QString& name, const QList<InvestmentRecord>& records) {
    const QString path = Path(Folder::Data, name);
    Require(WriteAll(path, DataFileBytes(records)), QStringLiteral("cannot write ") + path);
    return path;
}

void Desk::OpenActiveDataFile(const QString& path) {
    // The path is stored here as well as opened below, because ActiveFileBytes() finds the file
    // through the state.
    state.SetActiveDataFile(path);
    const FileResult opened = state.Portfolio.OpenActiveDataFile(path);
    Require(opened.ok, opened.error);
}

QByteArray Desk::ActiveFileBytes() const {
    return ReadAll(state.ActiveDataFile());
}

void Desk::ExpectMessage(const Message& message, int answer, std::function<void()> whileShown) {
    platform.ExpectMessage(message.text, message.title, message.style, answer,
                           std::move(whileShown));
}

// An empty result means that nothing went wrong; otherwise each problem has its own line.
QString Desk::Problems() const {
    QStringList problems = platform.Failures();
    for (const QString& file : StrayFiles())
        problems.append(QStringLiteral("file in a folder where it does not belong: ") + file);
    return problems.join(QLatin1Char('\n'));
}
