#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The text field of the signed-out forms: its input (a verification code spaced wide), the
// label at rest and floated above the input, and the error under the box.
struct AuthFieldStyle {
    TextStyle input;
    TextStyle codeInput;
    TextStyle label;
    TextStyle floatingLabel;
    TextStyle error;

    static AuthFieldStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
