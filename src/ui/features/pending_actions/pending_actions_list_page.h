#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The actions waiting for approval; a placeholder until its own screen is built.
class PendingActionsListPage : public PlaceholderPage {
    Q_OBJECT
public:
    PendingActionsListPage(const QString &filter, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Pending actions"), Glyph::inbox, {{QStringLiteral("filter"), filter}}, parent)
    {
    }
};

} // namespace solmek
