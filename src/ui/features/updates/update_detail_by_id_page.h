#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One update of the feed, loaded by its id; a placeholder until its own screen is built.
class UpdateDetailByIdPage : public PlaceholderPage {
    Q_OBJECT
public:
    UpdateDetailByIdPage(const QString &postId, const QString &platform, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Update"), Glyph::newspaper,
                          {{QStringLiteral("postId"), postId}, {QStringLiteral("platform"), platform}}, parent)
    {
    }
};

} // namespace solmek
