#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One action waiting for approval; a placeholder until its own screen is built.
class PendingActionDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    PendingActionDetailPage(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Approval"), Glyph::shieldCheck, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
