// SPDX-License-Identifier: GPL-3.0-or-later
// How long the things a user waits on take with a full 500-record file:
// formatting figures, reading the file, opening the add, display and edit windows
// and stepping through every record. Run with -platform offscreen for
// repeatable figures; QtTest's -callgrind option counts instructions instead.

#include <QTemporaryDir>
#include <QtTest>

#include "app/program_state.h"
#include "platform/scripted_platform.h"
#include "records/add_investment_window.h"
#include "records/edit_investment_window.h"
#include "records/entry_helpers.h"
#include "records/investment_file.h"
#include "records/record_display_window.h"
#include "widgets/scroll_bar_3d.h"

namespace {

// The same n gives the same record in every run. Days stop at 28, so each date exists in its
// month. Every third record is sold a year after it was bought: n = 30 is bought on 1990-07-03 and
// sold on 1991-07-03 at 45.5.
InvestmentRecord SampleRecord(int n) {
    InvestmentRecord record;
    record.Name = QStringLiteral("Investment %1").arg(n);
    record.Shares = 100.5f + n;
    record.BuyYear = 1990 + n % 30;
    record.BuyMonth = 1 + n % 12;
    record.BuyDay = 1 + n % 28;
    record.BuyPrice = Money::fromReal(12.375 + n);
    record.BuyCommission = Money::fromReal(9.95);
    if (n % 3 == 0) {
        record.SellYear = record.BuyYear + 1;
        record.SellMonth = record.BuyMonth;
        record.SellDay = record.BuyDay;
        record.SellPrice = Money::fromReal(15.5 + n);
        record.SellCommission = Money::fromReal(9.95);
    }
    record.Symbol = QStringLiteral("SYM%1").arg(n % 50);
    record.CurrentPrice = Money::fromReal(20.25 + n);
    record.RecordType = QStringLiteral("STK");
    record.Comment = QStringLiteral("Benchmark record");
    record.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    return record;
}

} // namespace

// The slots share one program state and run in the order declared. Each counts on the 500-record
// file being open, so a slot that opens another must open the full one again.
class BenchWindows : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    // Declared after m_home and so destroyed before it: the directory is removed once the state
    // that uses its files is gone.
    ProgramState m_state;
    ScriptedPlatform m_platform;

private slots:
    // QtTest runs this before the other slots, and a failure here keeps them from running.
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_state.ProgramDir = m_home.path();
        QVERIFY(m_state.Portfolio.OpenActiveDataFile(m_home.filePath(QStringLiteral("Bench.Wat"))));
        // One save of all 500; appended one by one, each would save the file.
        QList<std::pair<int, InvestmentRecord>> records;
        for (int n = 1; n <= 500; ++n)
            records.append({n, SampleRecord(n)});
        QVERIFY(m_state.Portfolio.WriteRecords(records));
        m_platform.SetNow(QDateTime(QDate(2026, 12, 22), QTime(10, 0)));
        QCOMPARE(m_state.RecordCount(), 500);
    }

    void formatPicture() {
        QBENCHMARK {
            FormatPicture(-1234567.891, QStringLiteral(" $###,##0.00;( $###,##0.00)"));
        }
    }

    void readEveryRecord() {
        QBENCHMARK {
            for (int n = 1; n <= m_state.RecordCount(); ++n)
                QVERIFY(m_state.Portfolio.ReadRecord(n).has_value());
        }
    }

    void openAddWindow() {
        // The add window refuses a full file; one record less is the largest
        // it opens on.
        const QString full = m_state.Portfolio.Path();
        const QString shorter = m_home.filePath(QStringLiteral("Bench499.Wat"));
        // QFile::copy does not overwrite, and QtTest may call a benchmark function more than once,
        // so a copy left by an earlier call has to go first.
        QVERIFY(QFile::remove(shorter) || !QFile::exists(shorter));
        QVERIFY(QFile::copy(full, shorter));
        // Records lie end to end at a fixed length, so cutting the file to 499 lengths drops just
        // the last one.
        QVERIFY(QFile::resize(shorter, 499 * InvestmentRecord::Length));
        QVERIFY(m_state.Portfolio.OpenActiveDataFile(shorter));
        QBENCHMARK {
            AddInvestmentWindow window(m_state, m_platform);
            QVERIFY(window.Load());
            window.show();
            QCoreApplication::processEvents();
        }
        // The slots after this one step up to RecordCount(), which must be 500 again.
        QVERIFY(m_state.Portfolio.OpenActiveDataFile(full));
    }

    // The block may be repeated, so each pass puts CurrentRecord back to 1 and makes a new window.
    // The scroll bar's value is the record number; stepping from 2 to 500 makes 499 moves. Events
    // are processed once, after the last step, so repaints that were only posted are not counted
    // for each record.
    void openDisplayAndStepThroughEveryRecord() {
        QBENCHMARK {
            m_state.CurrentRecord = 1;
            RecordDisplayWindow window(m_state, m_platform);
            QVERIFY(window.Load());
            window.show();
            auto* scrollBar = window.findChild<ScrollBar3D*>();
            QVERIFY(scrollBar);
            for (int n = 2; n <= m_state.RecordCount(); ++n)
                scrollBar->setValue(n);
            QCoreApplication::processEvents();
        }
    }

    // The same steps as for the display window, so that the two figures can be compared.
    void openEditAndStepThroughEveryRecord() {
        QBENCHMARK {
            m_state.CurrentRecord = 1;
            EditInvestmentWindow window(m_state, m_platform);
            QVERIFY(window.Load());
            window.show();
            auto* scrollBar = window.findChild<ScrollBar3D*>();
            QVERIFY(scrollBar);
            for (int n = 2; n <= m_state.RecordCount(); ++n)
                scrollBar->setValue(n);
            QCoreApplication::processEvents();
        }
    }
};

// Creates the application object before the test object, which the widgets need.
QTEST_MAIN(BenchWindows)
#include "bench_windows.moc"
