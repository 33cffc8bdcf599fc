#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

namespace solmek {

// The document library; recent documents only when asked; a placeholder until its own screen is built.
class DocumentsPage : public PlaceholderPage {
    Q_OBJECT
public:
    DocumentsPage(bool recentOnly, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Documents"), Glyph::folder, {{QStringLiteral("recentOnly"), recentOnly}},
                          parent)
    {
    }
};

} // namespace solmek
