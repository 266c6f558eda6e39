// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class MainWindow;
class Platform;
struct ProgramState;

// The running copy's half of a second start (app/second_start.h): each
// message received brings the program to the front (the window the user
// works in, a modal one above the main window included) and offers the file
// it names as the next active data file. The offer waits while a modal
// window is open, and is made when the main window is active again; of
// several offers waiting, the last is made. A file that fails the checks of
// a file named on the command line is refused with its reason; the active
// file offered again only comes to the front; otherwise the user is asked,
// and Yes runs Select File with the file as its first answer.
class SecondStartReceiver : public QObject {
    Q_OBJECT

public:
    SecondStartReceiver(MainWindow& window, ProgramState& state, Platform& platform);

    void Receive(const QByteArray& message);

    // A file offered that waits for the modal window to close.
    std::optional<QString> Waiting() const { return m_waiting; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BringToFront();
    void OfferWhenFree();

    MainWindow& m_window;
    ProgramState& m_state;
    Platform& m_platform;
    std::optional<QString> m_waiting;
    bool m_offering = false;
};
