#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// Push notification debugging; a placeholder until its own screen is built.
class FCMDebugPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit FCMDebugPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Push debugging"), 0xE20C, {}, parent)
    {
    }
};

} // namespace solmek
