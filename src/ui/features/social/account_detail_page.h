#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One social account; a placeholder until its own screen is built.
class AccountDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    AccountDetailPage(const QString &platform, const QString &platformUserId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Account"), Glyph::user,
                          {{QStringLiteral("platform"), platform}, {QStringLiteral("platformUserId"), platformUserId}},
                          parent)
    {
    }
};

} // namespace solmek
