#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// Audits and their past reports; a placeholder until its own screen is built.
class AuditPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit AuditPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Audit"), 0xE1FF, {}, parent) {}
};

} // namespace solmek
