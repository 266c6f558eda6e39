// SPDX-License-Identifier: GPL-3.0-or-later
#include "fail_device.h"

FailDevice::FailDevice(qint64 failAfterBytes, QObject* parent)
    : QBuffer(parent), m_budget(failAfterBytes) {}

qint64 FailDevice::writeData(const char* data, qint64 length) {
    if (m_budget <= 0) {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
    // The write that crosses the limit is cut short before any fails: with a budget of 10, writes
    // of 8 return 8, 2, then -1.
    const qint64 accepted = qMin(length, m_budget);
    const qint64 written = QBuffer::writeData(data, accepted);
    if (written > 0)
        m_budget -= written;
    return written;
}
