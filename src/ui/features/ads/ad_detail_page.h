#pragma once

#include "models/ad_campaign_metrics.h"
#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One ad campaign; a placeholder until its own screen is built.
class AdDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    AdDetailPage(const QString &platform, const QString &campaignId, const std::optional<AdCampaignMetrics> &campaign,
                 QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Campaign"), Glyph::megaphone,
                          {{QStringLiteral("platform"), platform},
                           {QStringLiteral("campaignId"), campaignId},
                           {QStringLiteral("campaign"), argument(campaign)}},
                          parent)
    {
    }
};

} // namespace solmek
