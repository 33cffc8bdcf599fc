#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The associates; a placeholder until its own screen is built.
class AssociatesPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit AssociatesPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Associates"), Glyph::handshake, {}, parent)
    {
    }
};

} // namespace solmek
