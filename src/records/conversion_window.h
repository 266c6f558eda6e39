// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include "core/long_task.h"
#include "records/old_format_conversion.h"

class Gauge;
class Platform;
class QLabel;
class TaskRunner;
struct ProgramState;

// The data file conversion window: converts the active data file, one of
// the two older formats, into a ".wat" file beside it, shows each record as
// it goes, makes the new file the active one and closes on its own.
//
// The opener reads the outcome from Converted(), true only once the
// converted file is the active one, so an opener that never got to show the
// window sees a failure. The new file is the active data file (open and counted) only after a
// conversion without errors; remembering it in the settings is the
// selection's step. On failure no file has been written and the active
// data file is closed.
class ConversionWindow : public QDialog {
    Q_OBJECT

public:
    ConversionWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~ConversionWindow() override;

    // Reads the active data file; false when it is no file of an older
    // format (the message has been shown) and the window must not be shown.
    // Otherwise tells the user what will happen; the conversion runs as soon
    // as the window is shown.
    bool Load();

    // Whether the converted file is now the active data file.
    bool Converted() const { return m_converted; }
    // The converted file's name, and where the file that had that name was
    // kept (empty when there was none).
    QString Target() const { return m_outcome.target; }
    QString Backup() const { return m_outcome.backup; }

public slots:
    // Nothing closes the window but the end of its work.
    void reject() override;

private:
    void BuildControls();
    void Convert();
    FileResult ConvertAndOpen(LongTask& task);
    void ShowMsg(const QString& text);

    ProgramState& m_state;
    Platform& m_platform;
    QString m_source;
    OldDataFile m_old;
    ConversionOutcome m_outcome;
    LongTask m_conversion;
    bool m_converted = false;

    TaskRunner* m_runner = nullptr;
    Gauge* m_gauge = nullptr;
    QLabel* m_msg = nullptr;
};
