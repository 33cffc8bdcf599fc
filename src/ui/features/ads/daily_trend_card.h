#pragma once

#include "features/ads/ad_detail_texts.h"
#include "kit/elegant_card.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QStackedLayout;

namespace solmek {

class AdsViewModel;
class ElegantSurfaceLabel;

// The platform's daily impressions as a smooth line over a faint fill, with a grid, the counts
// on the left and every few days below; resting the pointer near a day tells its count.
class AdsSparkline : public QWidget {
    Q_OBJECT
public:
    explicit AdsSparkline(QWidget *parent = nullptr);

    void setSeries(AdsDailySeries series);
    const AdsDailySeries &series() const { return m_series; }
    const SparklineScale &scale() const { return m_scale; }
    // The points in this widget's coordinates.
    QList<QPointF> points() const;
    std::optional<int> hovered() const { return m_hover; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRectF plotRect() const;
    QString summary() const;

    AdsDailySeries m_series;
    SparklineScale m_scale;
    std::optional<int> m_hover;
};

// "<Platform>'s daily impressions in this window": the platform's rows of the view model summed
// per day (grouped again only when the rows change), the chart or a line saying why there is
// none, and the note that the trend is platform-wide.
class DailyTrendCard : public QWidget {
    Q_OBJECT
public:
    DailyTrendCard(AdsViewModel &ads, AdsPlatform platform, QWidget *parent = nullptr);

    AdsSparkline *sparkline() const { return m_chart; }
    bool showsChart() const;
    QString emptyText() const;
    // How many times the rows were grouped (benchmarks).
    int groupings() const { return m_groupings; }

private:
    void sync();

    QPointer<AdsViewModel> m_ads;
    AdsPlatform m_platform;
    QList<AdDailyMetric> m_rows;
    bool m_grouped = false;
    int m_groupings = 0;
    QStackedLayout *m_stack = nullptr;
    AdsSparkline *m_chart = nullptr;
    ElegantSurfaceLabel *m_empty = nullptr;
};

} // namespace solmek
