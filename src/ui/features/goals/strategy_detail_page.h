#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One strategy; a placeholder until its own screen is built.
class StrategyDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    StrategyDetailPage(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Strategy"), Glyph::compass, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
