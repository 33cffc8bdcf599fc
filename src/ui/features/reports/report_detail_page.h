#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One report; a placeholder until its own screen is built.
class ReportDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    ReportDetailPage(const QString &reportId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Report"), Glyph::chartColumn, {{QStringLiteral("reportId"), reportId}},
                          parent)
    {
    }
};

} // namespace solmek
