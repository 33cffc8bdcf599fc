#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One digest, the latest without an id; a placeholder until its own screen is built.
class DigestDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    DigestDetailPage(const std::optional<QString> &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Digest"), Glyph::newspaper, {{QStringLiteral("id"), argument(id)}}, parent)
    {
    }
};

} // namespace solmek
