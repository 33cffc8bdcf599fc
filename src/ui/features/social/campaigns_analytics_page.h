#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The analytics of campaigns; a placeholder until its own screen is built.
class CampaignsAnalyticsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit CampaignsAnalyticsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Campaign analytics"), Glyph::trendingUp, {}, parent)
    {
    }
};

} // namespace solmek
