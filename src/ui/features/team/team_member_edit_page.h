#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The role and permissions of one member; a placeholder until its own screen is built.
class TeamMemberEditPage : public PlaceholderPage {
    Q_OBJECT
public:
    TeamMemberEditPage(const QString &userId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Edit team member"), Glyph::userPen, {{QStringLiteral("userId"), userId}},
                          parent)
    {
    }
};

} // namespace solmek
