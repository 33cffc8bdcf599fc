#pragma once

#include "kit/glyph_button.h"

#include <functional>

namespace solmek {

// The "Contact us" icon button. Without an action of its own it opens the contact page on top
// of the current one: "/contact" while nobody is signed in, "/settings/contact" otherwise.
class HelpAction : public GlyphButton {
    Q_OBJECT
public:
    explicit HelpAction(std::function<void()> onPressed = {}, QWidget *parent = nullptr);

    // Where the button goes without an action of its own.
    static QString contactLocation();

private:
    std::function<void()> m_onPressed;
};

} // namespace solmek
