#pragma once

#include "models/widget_preview.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace solmek {

// One drawn line: its label and colour, the values as received (for the tooltip) and as drawn.
struct ChartSeries {
    QString label;
    QColor color;
    QList<double> raw;
    QList<double> values;
};

class ChartTooltip;

// The one drawing path of a card's line visuals: lines over a fixed range, and for the trend a
// legend above, a grid, axis titles and a hover tooltip; for the sparkline a fading fill under
// its line. New data of the same shape moves the lines there over 150 ms. Read by assistive
// tools as a chart named by its caption.
class VisualChart : public QWidget {
    Q_OBJECT
public:
    ~VisualChart() override;

    // The chart of a visual: a MiniChart for a sparkline, a TrendChart for a multi-line visual.
    static VisualChart *create(const HomeWidgetPreviewVisual &visual, QColor accent, QWidget *parent = nullptr);
    // Whether the visual has something to draw: two values, or a series over two labels.
    static bool canDraw(const HomeWidgetPreviewVisual &visual);
    // Takes the visual's new data in place when it is of this chart's kind (and caption);
    // false when the chart has to be made again.
    virtual bool follow(const HomeWidgetPreviewVisual &visual, QColor accent) = 0;

    bool isTrend() const { return m_trend; }
    // The colour of the n-th line.
    QColor lineColor(int index) const;
    // The plotted points of line `index` inside `area`, as drawn now (for tests).
    QList<QPointF> pointsOf(int index, const QRectF &area) const;
    QRectF plotArea() const;
    const QList<ChartSeries> &series() const { return m_series; }
    double rangeLow() const { return m_lo; }
    double rangeHigh() const { return m_hi; }
    // The tooltip shown for the x position nearest to `x` in widget coordinates; empty when none.
    QString tooltipAt(double x) const;
    QStringList tooltipLinesAt(double x) const;
    // The hover tooltip while it shows (for tests).
    ChartTooltip *tooltip() const { return m_tooltip; }
    bool isAnimating() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int animationMs = 150;

protected:
    VisualChart(bool trend, QColor accent, QWidget *parent);
    // The new lines and range; moves from the old ones when every line keeps its point count.
    void setLines(QList<ChartSeries> series, double lo, double hi, double step, QStringList xLabels);
    void setCaption(const std::optional<QString> &caption);

    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    QColor m_accent;
    std::optional<QString> m_caption;

private:
    int legendHeight() const;
    double yFor(double value, const QRectF &area) const;
    double valueAt(int line, int index) const;
    void hideTooltip();

    bool m_trend = false;
    QList<ChartSeries> m_series;
    // The values drawn before new data came, while the lines move to the new ones.
    QList<QList<double>> m_from;
    double m_fromLo = 0;
    double m_fromHi = 0;
    double m_t = 1;
    QStringList m_xLabels;
    double m_lo = 0;
    double m_hi = 0;
    double m_step = 1;
    QVariantAnimation *m_move = nullptr;
    QPointer<ChartTooltip> m_tooltip;
};

// A multi-line visual: each series as an index of its own first positive value (100), so
// series of very different sizes compare; the raw values stay for the tooltip.
class TrendChart : public VisualChart {
    Q_OBJECT
public:
    static constexpr int height = 120;
    static constexpr int leftAxis = 36;
    static constexpr int bottomAxis = 24;

    using NormalizedSeries = ChartSeries;
    struct YRange {
        double lo = 0;
        double hi = 0;
        double step = 1;
    };

    TrendChart(const QList<HomeWidgetMultiSeries> &series, const QStringList &xAxisLabels, QWidget *parent = nullptr);
    bool follow(const HomeWidgetPreviewVisual &visual, QColor accent) override;

    // A series without a positive point (or with a point that is no number) is left out.
    static QList<NormalizedSeries> normalize(const QList<HomeWidgetMultiSeries> &series);
    // "twitter" reads "X"; the other known platforms get their own spelling; anything else as sent.
    static QString platformLabel(const QString &label);
    // Padded by a quarter of the spread (at least 0.5), a grid line every third of it (at least 1).
    static YRange yRange(const QList<NormalizedSeries> &series);
    // Every how many x positions a bottom label shows.
    static int labelInterval(int labelCount);
    // 1.2K, 2.5M, else whole.
    static QString formatNumber(double x);
    // The tooltip of x position `index`: the x label, then one line per series with its raw value.
    static QStringList tooltipLines(const QList<NormalizedSeries> &series, const QStringList &xLabels, int index);

private:
    void take(const QList<HomeWidgetMultiSeries> &series, const QStringList &xAxisLabels);
};

// A sparkline: one series as a small filled line without axes, in the card's colour.
class MiniChart : public VisualChart {
    Q_OBJECT
public:
    static constexpr int height = 64;

    struct YRange {
        double lo = 0;
        double hi = 0;
    };

    MiniChart(const QList<double> &values, QColor color, QWidget *parent = nullptr);
    bool follow(const HomeWidgetPreviewVisual &visual, QColor accent) override;

    // A tenth of the spread on each side, or for a flat line 5 % of its value (at least 1);
    // none with fewer than two values or a value that is no number.
    static std::optional<YRange> yRange(const QList<double> &values);

private:
    void take(const QList<double> &values, QColor color);
};

// The trend's tooltip: the x label and each line's raw value, centred on the card's surface
// with a faint edge; the first line stronger. At most 120 px of text wide.
class ChartTooltip : public QWidget {
    Q_OBJECT
public:
    explicit ChartTooltip(QWidget *parent = nullptr);
    // `lines` as tooltipLines gives them.
    void setLines(const QStringList &lines);
    QStringList lines() const { return m_lines; }
    // Centred over `point` (global, or in the parent's coordinates for a child), 16 px above it.
    void showAbove(const QPoint &point);
    QSize sizeHint() const override;

    static constexpr int maxTextWidth = 120;
    static constexpr int margin = 16;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Each line's text wrapped to the width; the first line's font is the strong one.
    QList<QStringList> wrapped() const;

    QStringList m_lines;
};

} // namespace solmek
