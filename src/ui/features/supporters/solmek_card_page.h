#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The supporter card; a placeholder until its own screen is built.
class SolmekCardPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit SolmekCardPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Card"), Glyph::idCard, {}, parent)
    {
    }
};

} // namespace solmek
