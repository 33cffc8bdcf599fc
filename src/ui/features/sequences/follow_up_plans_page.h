#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The follow-up plans; a placeholder until its own screen is built.
class FollowUpPlansPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit FollowUpPlansPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Follow-up plans"), Glyph::workflow, {}, parent)
    {
    }
};

} // namespace solmek
