#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The reviews of the business; a placeholder until its own screen is built.
class ReviewsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ReviewsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Reviews"), Glyph::star, {}, parent)
    {
    }
};

} // namespace solmek
