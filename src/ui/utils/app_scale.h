#pragma once

namespace solmek {

// Fixed icon sizes and spacing steps of the kit, in logical pixels.
struct AppScale {
    static constexpr int iconSm = 20;
    static constexpr int iconMd = 24;
    static constexpr int spacing4 = 4;
    static constexpr int spacing8 = 8;
    static constexpr int spacing12 = 12;
    static constexpr int spacing16 = 16;
};

} // namespace solmek
