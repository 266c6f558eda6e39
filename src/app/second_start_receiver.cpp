// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/second_start_receiver.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

#include "app/data_file_command_texts.h"
#include "app/main_window.h"
#include "app/program_state.h"
#include "app/second_start.h"
#include "app/start_file.h"
#include "platform/platform.h"
#include "platform/show_message.h"

// Turns messages from a second start into offers to change the active data file. Receive parses
// the bytes, raises the program's window and leaves the path in m_waiting; OfferWhenFree takes it
// from there once no modal window is in the way. The event filter installed here on the main
// window tries again whenever that window is activated, so a postponed offer is not lost.
SecondStartReceiver::SecondStartReceiver(MainWindow& window, ProgramState& state,
                                         Platform& platform)
    : m_window(window), m_state(state), m_platform(platform) {
    m_window.installEventFilter(this);
}

void SecondStartReceiver::Receive(const QByteArray& message) {
    const std::optional<QString> file = ParseSecondStartMessage(message);
    if (!file)
        return;
    BringToFront();
    if (file->isEmpty())
        return;
    // Overwrites a path still waiting, so a newer offer replaces the older one.
    m_waiting = *file;
    OfferWhenFree();
}

bool SecondStartReceiver::eventFilter(QObject* watched, QEvent* event) {
    // Once the modal window has closed, the main window is active again.
    if (watched == &m_window && event->type() == QEvent::WindowActivate && m_waiting)
        QTimer::singleShot(0, this, &SecondStartReceiver::OfferWhenFree);
    return QObject::eventFilter(watched, event);
}

void SecondStartReceiver::BringToFront() {
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = &m_window;
    // Clears the minimized bit only, so a maximized window comes back maximized.
    if (front->isMinimized())
        front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
    front->show();
    front->raise();
    front->activateWindow();
}

void SecondStartReceiver::OfferWhenFree() {
    // A record window, a dialog or a question of this very offer is open:
    // changing the file under it would pull its records away.
    if (m_offering || !m_waiting || QApplication::activeModalWidget() || !m_window.isEnabled())
        return;
    // Messages can arrive while a question is open. The flag keeps a nested call from asking a
    // second one on top; the new path stays in m_waiting and the loop picks it up next.
    m_offering = true;
    while (m_waiting) {
        // Emptied before anything is shown, so a path that arrives meanwhile is kept and this one
        // is not offered twice.
        const QString path = *std::exchange(m_waiting, std::nullopt);
        // Compared afresh on each pass, because a Yes to the previous offer may have changed the
        // active file.
        if (SameDataFile(path, m_state.ActiveDataFile()))
            continue;
        if (const QString refusal = StartFileRefusal(path); !refusal.isEmpty()) {
            ShowMessage(m_platform, OfferedDataFileRefusedMessage(path, refusal));
            continue;
        }
        if (ShowMessage(m_platform, OfferedDataFileQuestion(path)) == MessageAnswer::Yes)
            m_window.SelectDataFile(path);
    }
    m_offering = false;
}
