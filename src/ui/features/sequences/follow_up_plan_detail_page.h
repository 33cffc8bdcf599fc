#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One follow-up plan; a placeholder until its own screen is built.
class FollowUpPlanDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    FollowUpPlanDetailPage(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Follow-up plan"), Glyph::workflow, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
