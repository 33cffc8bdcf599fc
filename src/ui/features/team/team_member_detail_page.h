#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One member of the team; a placeholder until its own screen is built.
class TeamMemberDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    TeamMemberDetailPage(const QString &userId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Team member"), Glyph::user, {{QStringLiteral("userId"), userId}}, parent)
    {
    }
};

} // namespace solmek
