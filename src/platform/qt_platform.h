// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>

#include <memory>

#include "platform/platform.h"
#include "platform/printing.h"

class HelpViewer;

// The platform the program runs on: Qt's dialogs, the printer, the clock, the
// desktop session over D-Bus.
class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    int MessageBox(const QString& text, const QString& title, int style) override;
    QString InputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    QString OpenFileDialog(const OpenFileRequest& request) override;
    std::optional<QColor> ChooseColour(const QColor& initial) override;
    void Help(const QString& helpFile, HelpCommand command) override;
    void Beep() override;
    void SetPointer(Pointer pointer) override;
    QDateTime Now() override;
    double Random() override;
    void WaitSeconds(double seconds) override;
    void WaitTicks(int ticks) override;
    void ProcessEvents() override;
    int PrinterPortStatus(int port) override;
    PrintOutcome PrintWindowImage(QWidget& window) override;
    PrintOutcome PrintText(const QString& documentName, const QString& text) override;
    PrintOutcome PrintPage(const QString& documentName, PageOrientation orientation,
                           const PageDrawing& draw) override;
    FontDialogResult ChooseFont(const FontChoice& initial) override;
    PrinterDialogResult ChoosePrinter() override;
    bool FontInstalled(const QString& face) override;
    PrintOutcome PrintTextPages(const TextPages& pages,
                                const std::function<void(int)>& beforePage) override;
    bool SetSystemClock(const QDateTime& moment) override;
    bool RequestEndSession() override;
    int ShowModal(QDialog& window) override;
    void ShowModeless(QWidget& window) override;

private:
    // Runs every print job: on the printer chosen for the run, lying as
    // orientation says when it says; asks for a target when there is none,
    // then prints with print between the job's beginning and end.
    PrintOutcome RunPrintJob(const QString& documentName,
                             std::optional<PageOrientation> orientation,
                             const std::function<bool(PrintJob&)>& print);

    std::unique_ptr<HelpViewer> m_help;
    bool m_hourglass = false;
    // The printer chosen in the printer dialog, for every later print.
    std::optional<PrinterChoice> m_printerChoice;
    bool m_fontDialogOpen = false;
    bool m_printerDialogOpen = false;
};
