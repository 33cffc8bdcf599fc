#pragma once

#include "features/ads/ads_page_texts.h"
#include "kit/kit_button.h"
#include "models/ad_campaign_metrics.h"
#include "models/analytics/ads_platform.h"
#include "models/screen_snapshot.h"
#include "shell/app_scaffold.h"
#include "view_models/ads_view_model.h"

#include <QList>
#include <QPointer>

namespace solmek {

class CampaignsSection;
class CircularLoader;
class ElegantCard;
class ElegantListControls;
template <typename T>
class ContextualListView;

// One reporting window of the ad spend page: read as a radio button, the chosen one checked.
class AdsRangePill : public KitButton {
    Q_OBJECT
public:
    explicit AdsRangePill(AdsTimeRange range, QWidget *parent = nullptr);

    AdsTimeRange range() const { return m_range; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

    // "7d", "30d", "90d"; the tooltip "Last 7 days" …
    static QString labelOf(AdsTimeRange range);
    static QString tooltipOf(AdsTimeRange range);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AdsTimeRange m_range;
    bool m_selected = false;
};

// "What I am seeing" and "What I would do next": built again only when their texts change.
class AdsSynthesisBlock : public QWidget {
    Q_OBJECT
public:
    explicit AdsSynthesisBlock(QWidget *parent = nullptr);

    void show(const QStringList &observations, const QList<AdsAdvisory> &advice);
    const QStringList &observations() const { return m_observations; }
    const QList<AdsAdvisory> &advice() const { return m_advice; }
    bool isEmptyCard() const { return m_observations.isEmpty() && m_advice.isEmpty(); }

private:
    void rebuild();

    QStringList m_observations;
    QList<AdsAdvisory> m_advice;
    bool m_built = false;
};

// What the ad accounts spent and reached in the chosen window, the assistant's reading of it,
// and the campaigns with their actions. Everything comes from the application's ads view model,
// which outlives the page: a second visit shows the last window at once.
class AdsPage : public AppScaffold {
    Q_OBJECT
public:
    // Over the root scope's model, found once the page is shown.
    explicit AdsPage(QWidget *parent = nullptr);
    explicit AdsPage(AdsViewModel &ads, QWidget *parent = nullptr);
    ~AdsPage() override;

    AdsViewModel *viewModel() const { return m_model; }
    bool showsSkeleton() const;
    QWidget *skeleton() const { return m_skeleton; }
    QWidget *errorBanner() const { return m_banner; }
    const QList<AdsRangePill *> &rangePills() const { return m_pills; }
    CircularLoader *refreshRing() const { return m_ring; }
    AdsSynthesisBlock *synthesis() const { return m_synthesis; }
    ElegantListControls *filterControls() const { return m_controls; }
    CampaignsSection *campaignsSection() const { return m_section; }
    QList<AdsPlatform> platformFilter() const { return m_filter; }
    // The filter pill's text: "All platforms", a platform's label or "2 platforms".
    QString filterLabel() const;
    // The campaigns the filter lets through, in the model's order.
    QList<AdCampaignMetrics> filteredCampaigns() const { return m_filtered; }

    // "ads.list" over every campaign, whatever the filter.
    ScreenSnapshot buildScreenSnapshot() const;
    // One campaign in the snapshot's envelope.
    static QJsonObject describe(const AdCampaignMetrics &campaign);
    static QString summaryOf(const QList<AdCampaignMetrics> &campaigns);

Q_SIGNALS:
    // The page followed a notice of the model.
    void synced();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void bind(AdsViewModel &ads);
    void buildContent();
    void sync();
    void toggle(AdsPlatform platform);
    void refreshFilter();
    void openCampaign(const AdCampaignMetrics &campaign);
    PageActions makeActions();

    QPointer<AdsViewModel> m_model;
    QWidget *m_holder = nullptr;
    ContextualListView<AdCampaignMetrics> *m_context = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_banner = nullptr;
    QList<AdsRangePill *> m_pills;
    CircularLoader *m_ring = nullptr;
    AdsSynthesisBlock *m_synthesis = nullptr;
    ElegantListControls *m_controls = nullptr;
    CampaignsSection *m_section = nullptr;
    QList<AdsPlatform> m_filter;
    QList<AdCampaignMetrics> m_source;
    QList<AdCampaignMetrics> m_filtered;
    QList<AdsPlatform> m_filteredBy;
    bool m_loadAsked = false;
    // What the synthesis was last composed from.
    struct Composed {
        qint64 impressions = -1;
        qint64 clicks = -1;
        double spend = -1;
        QList<AdCampaignMetrics> campaigns;
        QList<PlatformRollup> rollups;
    } m_composed;
};

} // namespace solmek
