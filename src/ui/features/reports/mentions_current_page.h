#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The mentions of now; a placeholder until its own screen is built.
class MentionsCurrentPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit MentionsCurrentPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Current mentions"), Glyph::atSign, {}, parent)
    {
    }
};

} // namespace solmek
