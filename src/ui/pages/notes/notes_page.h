#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The notes of the workspace; a placeholder until its own screen is built.
class NotesPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit NotesPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Notes"), 0xE596, {}, parent) {}
};

} // namespace solmek
