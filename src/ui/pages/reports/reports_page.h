#pragma once

#include "models/reports_kind.h"
#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

namespace solmek {

// The reports of one kind; a placeholder until its own screen is built.
class ReportsPage : public PlaceholderPage {
    Q_OBJECT
public:
    ReportsPage(ReportsKind kind, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Reports"), Glyph::chartColumn, {{QStringLiteral("kind"), toWire(kind)}},
                          parent)
    {
    }
};

} // namespace solmek
