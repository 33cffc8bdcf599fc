#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One mentions report; a placeholder until its own screen is built.
class MentionsDossierReportPage : public PlaceholderPage {
    Q_OBJECT
public:
    MentionsDossierReportPage(const QString &reportId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Mentions report"), Glyph::atSign, {{QStringLiteral("reportId"), reportId}},
                          parent)
    {
    }
};

} // namespace solmek
