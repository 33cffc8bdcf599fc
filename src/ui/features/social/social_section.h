#pragma once

#include "models/analytics/platform_metric_data.h"

#include <QList>
#include <QString>
#include <QWidget>

class QScrollArea;
class QStackedLayout;

namespace solmek {

class AnalyticsMetricCard;
class AnalyticsViewModel;
class FollowerChart;

// One account of the analytics page: its name in the platform's colour over its followers,
// posts and engagement. Read by assistive tools as a list item naming all four.
class AnalyticsAccountCard : public QWidget {
    Q_OBJECT
public:
    explicit AnalyticsAccountCard(const PlatformMetricData &account, QWidget *parent = nullptr);
};

// What the analytics page shows below its range pills, following the view model at every
// notification: the skeleton while loading, the error, the empty state, or the totals, the
// follower chart and the accounts grouped by platform.
class SocialSection : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, error, empty, data };

    explicit SocialSection(AnalyticsViewModel &model, QWidget *parent = nullptr);

    View view() const { return m_view; }
    // Data view only (else empty or null).
    QList<AnalyticsMetricCard *> tiles() const;
    FollowerChart *chart() const;
    QList<AnalyticsAccountCard *> accountCards() const;
    QScrollArea *dataScroll() const { return m_scroll; }

    // "Avg Engagement": the shortest decimal form, with ".0" for a whole number, and "%".
    static QString engagementText(double rate);
    // A platform key with its first letter upper-cased.
    static QString platformTitle(const QString &platform);

private:
    void follow();
    QWidget *buildData();
    QWidget *buildGrid();
    QWidget *buildChartCard();
    QWidget *buildAccounts();

    AnalyticsViewModel &m_model;
    View m_view = View::loading;
    bool m_figuresStale = true;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_empty = nullptr;
    QScrollArea *m_scroll = nullptr;
    // Kept across rebuilds, so new figures of the same shape move there.
    FollowerChart *m_chart = nullptr;
};

} // namespace solmek
