#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Paging and loading of the lists: the page buttons (the current one heavier), the gap
// between page runs and the ring under the spinner's arc.
struct PaginationStyle {
    TextStyle page;
    TextStyle currentPage;
    TextStyle gap;
    QColor spinnerTrack;

    static PaginationStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
