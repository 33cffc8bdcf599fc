#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The mentions dossier; a placeholder until its own screen is built.
class MentionsDossierPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit MentionsDossierPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Mentions"), Glyph::atSign, {}, parent)
    {
    }
};

} // namespace solmek
