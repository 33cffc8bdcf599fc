#pragma once

#include "models/reports_kind.h"
#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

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
