#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The scope menu's column: its header, the "+ Add another …" link and the card rows (the
// selected one heavier; "everything" stands above the single subjects).
struct ScopeMenuStyle {
    TextStyle header;
    TextStyle addLink;
    TextStyle selectedRow;
    TextStyle everythingRow;
    TextStyle subjectRow;

    static ScopeMenuStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
