#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The social media analytics; a placeholder until its own screen is built.
class AnalyticsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit AnalyticsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Analytics"), Glyph::chartColumn, {}, parent)
    {
    }
};

} // namespace solmek
