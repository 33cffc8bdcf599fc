#pragma once

#include "models/widget_preview.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace solmek {

// The multi-line chart's reading of its series: each as an index of its own first positive
// value (100), so series of very different sizes compare; the raw values stay for the tooltip.
namespace TrendChart {

constexpr int height = 120;
constexpr int leftAxis = 36;
constexpr int bottomAxis = 24;

struct NormalizedSeries {
    QString label;
    QColor color;
    QList<double> raw;
    QList<double> values;
};

// A series without a positive point (or with a point that is no number) is left out.
QList<NormalizedSeries> normalize(const QList<HomeWidgetMultiSeries> &series);
// "twitter" reads "X"; the other known platforms get their own spelling; anything else as sent.
QString platformLabel(const QString &label);

struct YRange {
    double lo = 0;
    double hi = 0;
    double step = 1;
};
// Padded by a quarter of the spread (at least 0.5), a grid line every third of it (at least 1).
YRange yRange(const QList<NormalizedSeries> &series);
// Every how many x positions a bottom label shows.
int labelInterval(int labelCount);
// 1.2K, 2.5M, else whole.
QString formatNumber(double x);
// The tooltip of x position `index`: the x label, then one line per series with its raw value.
QStringList tooltipLines(const QList<NormalizedSeries> &series, const QStringList &xLabels, int index);

} // namespace TrendChart

// The sparkline's vertical range: a tenth of the spread on each side, or for a flat line 5 %
// of its value (at least 1); none with fewer than two values.
namespace MiniChart {

constexpr int height = 64;

struct YRange {
    double lo = 0;
    double hi = 0;
};
std::optional<YRange> yRange(const QList<double> &values);

} // namespace MiniChart

// A card's line visual: the sparkline of `series` (MiniChart) or the indexed lines of
// `multiSeries` over the x-axis labels with a legend above (TrendChart). Read by assistive
// tools as a chart named by its caption.
class VisualChart : public QWidget {
    Q_OBJECT
public:
    VisualChart(const HomeWidgetPreviewVisual &visual, QColor accent, QWidget *parent = nullptr);

    // Whether the visual has something to draw: two values, or a series over two labels.
    static bool canDraw(const HomeWidgetPreviewVisual &visual);
    bool isTrend() const { return m_trend; }
    // The colour of the n-th line.
    QColor lineColor(int index) const;
    // The plotted points of line `index` inside `area` (for tests).
    QList<QPointF> pointsOf(int index, const QRectF &area) const;
    QRectF plotArea() const;
    const QList<TrendChart::NormalizedSeries> &series() const { return m_series; }
    // The tooltip shown for the x position nearest to `x` in widget coordinates; empty when none.
    QString tooltipAt(double x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int legendHeight() const;
    double yFor(double value, const QRectF &area) const;

    bool m_trend = false;
    QList<TrendChart::NormalizedSeries> m_series;
    QStringList m_xLabels;
    QColor m_accent;
    double m_lo = 0;
    double m_hi = 0;
    double m_step = 1;
};

} // namespace solmek
