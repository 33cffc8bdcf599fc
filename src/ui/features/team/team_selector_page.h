#pragma once

#include "models/session_context.h"
#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The choice of team for a user without an own workspace; a placeholder until its own screen is built.
class TeamSelectorPage : public PlaceholderPage {
    Q_OBJECT
public:
    TeamSelectorPage(const SessionContext &session, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Choose a team"), Glyph::users,
                          {{QStringLiteral("session"), argument(session)}}, parent)
    {
    }
};

} // namespace solmek
