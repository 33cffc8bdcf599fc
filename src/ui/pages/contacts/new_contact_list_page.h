#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// A new contact list; a placeholder until its own screen is built.
class NewContactListPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit NewContactListPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("New list"), 0xE106, {}, parent)
    {
    }
};

} // namespace solmek
