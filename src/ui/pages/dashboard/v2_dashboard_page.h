#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

namespace solmek {

// The home widgets of the workspace; a placeholder until its own screen is built.
class V2DashboardPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit V2DashboardPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Dashboard"), Glyph::layoutDashboard, {}, parent)
    {
    }
};

} // namespace solmek
