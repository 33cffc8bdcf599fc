#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace solmek {

// Process-wide capture of debug lines: installed once, it hands every line to the
// sink and then to the handler that was there before.
class DebugCapture {
public:
    using Sink = std::function<void(QtMsgType type, const QString &line)>;

    // Returns false when a capture is already installed (the sink is then not replaced).
    static bool install(Sink sink);
    static bool isInstalled();
};

} // namespace solmek
