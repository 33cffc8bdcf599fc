#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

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
