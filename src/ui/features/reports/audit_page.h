#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// Audits and their past reports; a placeholder until its own screen is built.
class AuditPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit AuditPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Audit"), Glyph::shieldCheck, {}, parent)
    {
    }
};

} // namespace solmek
