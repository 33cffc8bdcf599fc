#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The table: header cells, the striped rows and the text shown while it has no rows.
struct TableStyle {
    TextStyle header;
    TextStyle empty;
    QColor emptyText;
    QColor stripe;

    static TableStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
