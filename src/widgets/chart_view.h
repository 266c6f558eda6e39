// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "widgets/chart_model.h"

// The graph control: shows a chart model, drawn by PaintChart, over its
// whole area.
class ChartView : public QWidget {
    Q_OBJECT

public:
    explicit ChartView(QWidget* parent = nullptr);

    const ChartModel& Model() const { return m_model; }
    // Takes the model and redraws.
    void SetModel(const ChartModel& model);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartModel m_model;
};
