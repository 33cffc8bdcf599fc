#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One audit report; a placeholder until its own screen is built.
class AuditDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    AuditDetailPage(const QString &reportId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Audit report"), Glyph::shieldCheck, {{QStringLiteral("reportId"), reportId}},
                          parent)
    {
    }
};

} // namespace solmek
