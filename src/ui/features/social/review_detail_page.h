#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One review; a placeholder until its own screen is built.
class ReviewDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    ReviewDetailPage(const QString &provider, const QString &reviewId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Review"), Glyph::star,
                          {{QStringLiteral("provider"), provider}, {QStringLiteral("reviewId"), reviewId}}, parent)
    {
    }
};

} // namespace solmek
