#pragma once

#include "models/ad_campaign_metrics.h"
#include "models/analytics/ads_platform.h"
#include "shell/app_scaffold.h"
#include "view_models/ads_view_model.h"

#include <QPointer>
#include <QVariantMap>

#include <optional>

class QStackedLayout;

namespace solmek {

class AdSetsSection;
class DailyTrendCard;

// One ad campaign explained: who runs it and its status, the window's numbers and what they
// mean, the platform's daily trend, and its audiences with their ads. A handed-over campaign
// is shown as given; otherwise it is found in the ads view model by id and platform text.
class AdDetailPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Face { skeleton, notFound, content };

    // Over the root scope's model, found once the page is shown.
    AdDetailPage(const QString &platform, const QString &campaignId, const std::optional<AdCampaignMetrics> &campaign,
                 QWidget *parent = nullptr);
    AdDetailPage(AdsViewModel &ads, const QString &platform, const QString &campaignId,
                 const std::optional<AdCampaignMetrics> &campaign, QWidget *parent = nullptr);
    ~AdDetailPage() override;

    // What the route built the page from.
    QVariantMap arguments() const;
    Face face() const { return m_face; }
    QString title() const { return m_title; }
    AdsPlatform platform() const { return m_resolved; }
    // The campaign shown, when there is one.
    std::optional<AdCampaignMetrics> shownCampaign() const { return m_shown; }
    QWidget *body() const { return m_body; }
    AdSetsSection *adSets() const { return m_adSets; }
    DailyTrendCard *trend() const { return m_trend; }
    // The stat cards' labels and values, in order.
    QList<QPair<QString, QString>> statCards() const;
    QString narrative() const { return m_narrative; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void bind(AdsViewModel &ads);
    void sync();
    void showCampaign(const AdCampaignMetrics &campaign);
    void setTitle(const QString &title);

    QString m_platform;
    QString m_campaignId;
    std::optional<AdCampaignMetrics> m_handedOver;
    AdsPlatform m_resolved = AdsPlatform::meta;
    QPointer<AdsViewModel> m_model;
    bool m_loadAsked = false;
    Face m_face = Face::skeleton;
    QString m_title;
    QString m_narrative;
    std::optional<AdCampaignMetrics> m_shown;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_notFound = nullptr;
    QWidget *m_body = nullptr;
    AdSetsSection *m_adSets = nullptr;
    DailyTrendCard *m_trend = nullptr;
};

} // namespace solmek
