#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The home page of a narrow window; a placeholder until its own screen is built.
class UnifiedHomePage : public PlaceholderPage {
    Q_OBJECT
public:
    UnifiedHomePage(const std::optional<QString> &conversationId, const std::optional<QString> &from,
                    QWidget *parent = nullptr)
        : PlaceholderPage(
              QStringLiteral("Home"), Glyph::house,
              {{QStringLiteral("conversationId"), argument(conversationId)}, {QStringLiteral("from"), argument(from)}},
              parent)
    {
    }
};

} // namespace solmek
