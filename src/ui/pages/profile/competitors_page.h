#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The tracked competitors; a placeholder until its own screen is built.
class CompetitorsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit CompetitorsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Competitors"), 0xE621, {}, parent)
    {
    }
};

} // namespace solmek
