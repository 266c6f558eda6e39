// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBuffer>

// An in-memory device that accepts writes up to a byte budget and fails
// after it, like a disk that fills up mid-write.
class FailDevice : public QBuffer {
public:
    explicit FailDevice(qint64 failAfterBytes, QObject* parent = nullptr);

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    qint64 m_budget;
};
