#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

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
