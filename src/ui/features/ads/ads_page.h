#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The ad campaigns; a placeholder until its own screen is built.
class AdsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit AdsPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Ads"), Glyph::megaphone, {}, parent)
    {
    }
};

} // namespace solmek
