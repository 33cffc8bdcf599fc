#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The ids to copy for support; a placeholder until its own screen is built.
class CopyIdsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit CopyIdsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Copy IDs"), Glyph::copy, {}, parent)
    {
    }
};

} // namespace solmek
