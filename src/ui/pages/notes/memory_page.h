#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// What the assistant remembers; a placeholder until its own screen is built.
class MemoryPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit MemoryPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Memory"), 0xE3C6, {}, parent) {}
};

} // namespace solmek
