#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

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
