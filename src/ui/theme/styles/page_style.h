#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Type of the common pages: the top bar's title and the centred notices of the placeholder
// and "not found" pages. Their labels keep the family they inherit (TextStyle::applyTo).
struct PageStyle {
    TextStyle barTitle;
    TextStyle placeholderHeadline;
    TextStyle noticeHeadline;
    TextStyle noticeDetail; // set in the fixed-width family

    static PageStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
