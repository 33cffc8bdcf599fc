#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The playbooks of the workspace; a placeholder until its own screen is built.
class PlaybooksSetupPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit PlaybooksSetupPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Playbooks"), Glyph::bookOpen, {}, parent)
    {
    }
};

} // namespace solmek
