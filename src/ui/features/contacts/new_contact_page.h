#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// A new contact; a placeholder until its own screen is built.
class NewContactPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit NewContactPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("New contact"), Glyph::userPlus, {}, parent)
    {
    }
};

} // namespace solmek
