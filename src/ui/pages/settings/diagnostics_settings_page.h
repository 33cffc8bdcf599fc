#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The diagnostics settings; a placeholder until its own screen is built.
class DiagnosticsSettingsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit DiagnosticsSettingsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Diagnostics"), 0xE20C, {}, parent)
    {
    }
};

} // namespace solmek
