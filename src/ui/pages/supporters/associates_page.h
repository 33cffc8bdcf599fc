#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The associates; a placeholder until its own screen is built.
class AssociatesPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit AssociatesPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Associates"), 0xE5C0, {}, parent)
    {
    }
};

} // namespace solmek
