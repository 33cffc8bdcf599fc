#pragma once

#include <functional>

namespace solmek {

// How a page asks the application to close (the exit of the root page, after it asked the
// person). Tests put a recorder in place of the real quit.
class AppQuit {
public:
    AppQuit() = delete;

    static void request();
    // nullptr: the application's own quit again.
    static void setHandlerForTesting(std::function<void()> handler);
};

} // namespace solmek
