#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The members of the team; a placeholder until its own screen is built.
class TeamPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit TeamPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Team"), Glyph::users, {}, parent) {}
};

} // namespace solmek
