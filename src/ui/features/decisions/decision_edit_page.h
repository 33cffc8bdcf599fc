#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The editor of one standing decision; a placeholder until its own screen is built.
class DecisionEditPage : public PlaceholderPage {
    Q_OBJECT
public:
    DecisionEditPage(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Edit decision"), Glyph::badgeCheck, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
