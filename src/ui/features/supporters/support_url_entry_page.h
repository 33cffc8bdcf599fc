#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// Entering a supporter link by hand; a placeholder until its own screen is built.
class SupportUrlEntryPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit SupportUrlEntryPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Support"), Glyph::heartHandshake, {}, parent)
    {
    }
};

} // namespace solmek
