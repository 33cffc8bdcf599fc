#pragma once

#include "models/widget_preview.h"

#include <QColor>
#include <QWidget>

namespace solmek {

// A card's line visual: one line of `series` (a sparkline) or the named lines of `multiSeries`
// over the x-axis labels (a multi-line chart), scaled to the values shown, with a legend for
// named lines. Read by assistive tools as a chart named by its caption.
class VisualChart : public QWidget {
    Q_OBJECT
public:
    VisualChart(const HomeWidgetPreviewVisual &visual, QColor accent, QWidget *parent = nullptr);

    // Whether the visual has a line to draw (two points at least).
    static bool canDraw(const HomeWidgetPreviewVisual &visual);
    // The colour of the n-th line.
    QColor lineColor(int index) const;
    // The plotted points of line `index` inside `area` (for tests).
    QList<QPointF> pointsOf(int index, const QRectF &area) const;
    QRectF plotArea() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Line {
        QString label;
        QList<double> points;
    };
    QList<Line> m_lines;
    QStringList m_xLabels;
    PreviewTone m_tone = PreviewTone::neutral;
    QColor m_accent;
    double m_min = 0;
    double m_max = 0;
};

} // namespace solmek
