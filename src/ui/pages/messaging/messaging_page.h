#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The social inbox; a placeholder until its own screen is built.
class MessagingPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit MessagingPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Messages"), 0xE0F7, {}, parent)
    {
    }
};

} // namespace solmek
