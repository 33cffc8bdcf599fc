#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// One report; a placeholder until its own screen is built.
class ReportDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    ReportDetailPage(const QString &reportId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Report"), 0xE2A3, {{QStringLiteral("reportId"), reportId}}, parent)
    {
    }
};

} // namespace solmek
