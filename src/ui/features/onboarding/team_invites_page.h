#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The team invitations of set-up; a placeholder until its own screen is built.
class TeamInvitesPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit TeamInvitesPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Invite your team"), Glyph::userPlus, {}, parent)
    {
    }
};

} // namespace solmek
