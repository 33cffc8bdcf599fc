#pragma once

#include "models/analytics/follower_data_point.h"
#include "models/analytics/platform_metric_data.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace solmek {

// The follower growth of the accounts with most followers: one straight line per account by
// point index (histories of different lengths line up by position, not by date), the area
// under each washed in its colour, horizontal grid lines, follower labels on the left, the
// longest history's dates below and a wrapping legend under the plot. New figures of the same
// shape move there over 150 ms. Read by assistive tools as a chart with a text summary.
class FollowerChart : public QWidget {
    Q_OBJECT
public:
    struct Line {
        QString name;
        QColor color;
        QList<double> values;
    };

    explicit FollowerChart(QWidget *parent = nullptr);

    // Draws the candidates of `platforms` (see candidates()).
    void setAccounts(const QList<PlatformMetricData> &platforms);
    const QList<Line> &lines() const { return m_lines; }
    // The bottom labels as drawn, by point index.
    QList<std::pair<int, QString>> bottomLabels() const;
    // The follower values the grid lines stand at.
    QList<double> gridValues() const;
    bool isAnimating() const;

    // ---- the chart's rules ----
    // Accounts with at least two follower points, most followers first, at most eight.
    static QList<PlatformMetricData> candidates(const QList<PlatformMetricData> &platforms);
    // The candidate with the longest history (the first of equals); -1 for none.
    static qsizetype axisAccount(const QList<PlatformMetricData> &candidates);
    // The largest value divided by 4, rounded up; 1 for 0.
    static qint64 gridInterval(qint64 largest);
    // Every how many points a date shows: 1 below 6 points, else a fifth rounded up.
    static int bottomLabelInterval(int points);
    // "MMM d" up to 60 points, "MMM" beyond.
    static QString bottomLabelFormat(int points);
    // 999, "2K" (1,500), "1000K" (999,999), "3M": no decimals, halves away from zero.
    static QString formatCompact(qint64 n);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF plotArea() const;
    int legendHeight(int width) const;
    double valueAt(int line, int index) const;

    QList<Line> m_lines;
    QList<FollowerDataPoint> m_axis;
    QList<QList<double>> m_from;
    double m_t = 1;
    QVariantAnimation *m_move = nullptr;
};

} // namespace solmek
