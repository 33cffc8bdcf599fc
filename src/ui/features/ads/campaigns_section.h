#pragma once

#include "kit/elegant_table.h"
#include "kit/glyph_button.h"
#include "models/ad_campaign_metrics.h"
#include "models/analytics/ads_platform.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QStackedLayout;

namespace solmek {

class AdsViewModel;
class ElegantCard;
class ElegantSectionLabel;
class ElegantSurfaceLabel;

using CampaignsTable = ElegantTable<AdCampaignMetrics>;

// The more-options mark of a campaign row: its menu offers the campaign's actions.
class CampaignActionsKebab : public GlyphButton {
    Q_OBJECT
public:
    CampaignActionsKebab(AdCampaignMetrics campaign, QPointer<AdsViewModel> ads, QPointer<QWidget> page,
                         QWidget *parent = nullptr);

    const AdCampaignMetrics &campaign() const { return m_campaign; }
    // Opens the menu at the mark (what a press does).
    void openMenu();

private:
    AdCampaignMetrics m_campaign;
    QPointer<AdsViewModel> m_ads;
    QPointer<QWidget> m_page;
};

// The campaigns of the ad spend page that pass its platform filter: a caption, then the table
// (sortable, a row opens the campaign) or a card saying nothing runs. The actions column shows
// only to those who may manage ads. While the figures refresh it fades and takes no pointer.
class CampaignsSection : public QWidget {
    Q_OBJECT
public:
    // `page` shows the actions' toasts and dialogs.
    CampaignsSection(AdsViewModel &ads, QWidget *page, QWidget *parent = nullptr);
    ~CampaignsSection() override;

    // A list shared with the last one, with the same filter, rebuilds nothing.
    void setCampaigns(const QList<AdCampaignMetrics> &campaigns, const QList<AdsPlatform> &filter, bool refreshing);

    CampaignsTable *table() const { return m_table; }
    ElegantSectionLabel *caption() const { return m_caption; }
    ElegantSurfaceLabel *emptyText() const { return m_emptyText; }
    bool showsTable() const;
    std::optional<ElegantTableSort> sort() const { return m_sort; }
    bool isInert() const { return m_inert; }
    // How many times the table's rows were handed over (benchmarks).
    int rowBuilds() const { return m_rowBuilds; }

    static QString captionText(const QList<AdsPlatform> &filter);
    static QString emptyTextFor(const QList<AdsPlatform> &filter);

Q_SIGNALS:
    void campaignOpened(const AdCampaignMetrics &campaign);

private:
    void rebuild();
    void buildTable(bool manage);
    void setInert(bool inert);
    QList<ElegantTableColumn<AdCampaignMetrics>> columns(bool manage);
    bool mayManage() const;

    QPointer<AdsViewModel> m_ads;
    QPointer<QWidget> m_page;
    QList<AdCampaignMetrics> m_campaigns;
    QList<AdsPlatform> m_filter;
    std::optional<ElegantTableSort> m_sort;
    bool m_inert = false;
    bool m_filled = false;
    std::optional<bool> m_tableManages;
    int m_rowBuilds = 0;
    ElegantSectionLabel *m_caption = nullptr;
    QWidget *m_content = nullptr;
    QStackedLayout *m_stack = nullptr;
    ElegantCard *m_emptyCard = nullptr;
    ElegantSurfaceLabel *m_emptyText = nullptr;
    CampaignsTable *m_table = nullptr;
    QGraphicsOpacityEffect *m_fade = nullptr;
    QPropertyAnimation *m_fadeAnimation = nullptr;
};

} // namespace solmek
