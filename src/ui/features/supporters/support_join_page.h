#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// Joining a leader as supporter from a card; a placeholder until its own screen is built.
class SupportJoinPage : public PlaceholderPage {
    Q_OBJECT
public:
    SupportJoinPage(const QString &cardId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Support"), Glyph::heartHandshake, {{QStringLiteral("cardId"), cardId}},
                          parent)
    {
    }
};

} // namespace solmek
