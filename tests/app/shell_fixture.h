#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "records/investment_record.h"

// Small files for the shell's window tests: investment data files of a few
// records, with or without the format marker, in a temporary home.
namespace shell_fixture {

inline InvestmentRecord Investment(int n, bool marked = true) {
    InvestmentRecord record;
    record.Name = QStringLiteral("Investment %1").arg(n);
    record.Shares = 10.0f * static_cast<float>(n);
    record.BuyYear = 1993;
    record.BuyMonth = 3;
    record.BuyDay = static_cast<qint16>(n);
    record.BuyPrice = Money::fromReal(12.375);
    record.RecordType = QStringLiteral("STK");
    record.FormatMarker = marked ? InvestmentRecord::CurrentFormatMarker : 0;
    return record;
}

inline QByteArray Records(int count, bool marked = true) {
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += EncodeInvestmentRecord(Investment(n, marked));
    return bytes;
}

inline bool WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A temporary folder that is also the current directory while it lives, as
// the program's files addressed by bare name are.
class Home {
public:
    Home() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~Home() { QDir::setCurrent(m_previous); }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

} // namespace shell_fixture
