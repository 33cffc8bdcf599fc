#pragma once

namespace solmek {

// How a route's page enters (and leaves again when popped).
enum class PageTransitionKind {
    platformDefault, // the theme's default page transition
    fade,
    platformAware,
    slideFromLeft,
    slideFromRight,
    scale,
    none,
};

// The platform whose conventions the theme follows.
enum class TargetPlatform { android, fuchsia, iOS, linuxDesktop, macOS, windows };

} // namespace solmek
