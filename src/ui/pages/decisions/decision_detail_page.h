#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

namespace solmek {

// One standing decision; a placeholder until its own screen is built.
class DecisionDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    DecisionDetailPage(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Decision"), Glyph::badgeCheck, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
