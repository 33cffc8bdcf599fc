#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The strategies, of one goal when given; a placeholder until its own screen is built.
class StrategiesPage : public PlaceholderPage {
    Q_OBJECT
public:
    StrategiesPage(const std::optional<QString> &goalId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Strategies"), Glyph::compass, {{QStringLiteral("goalId"), argument(goalId)}},
                          parent)
    {
    }
};

} // namespace solmek
