#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The forms of the signed-out pages: their buttons, the divider caption, the notice box and
// the line that names the account.
struct AuthFormStyle {
    static constexpr int buttonHeight = AppTheme::formButtonHeight;
    TextStyle caption;
    TextStyle message;
    TextStyle detailLine;

    static AuthFormStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
