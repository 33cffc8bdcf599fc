#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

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
