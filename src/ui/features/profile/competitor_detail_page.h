#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One competitor; a placeholder until its own screen is built.
class CompetitorDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    CompetitorDetailPage(const QString &competitorUserId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Competitor"), Glyph::binoculars,
                          {{QStringLiteral("competitorUserId"), competitorUserId}}, parent)
    {
    }
};

} // namespace solmek
