#pragma once

#include <QObject>

namespace solmek {

// Process-wide switches of the shell's frame: the debug console and its height, and whether
// the middle column is collapsed. Nothing is kept across starts: every start shows the column
// and hides the console. Each value tells its own signal, only when it changes.
class ShellChromeState : public QObject {
    Q_OBJECT
public:
    static constexpr double defaultConsoleHeight = 240;

    static ShellChromeState *instance();

    static bool consoleVisible() { return instance()->m_consoleVisible; }
    static double consoleHeight() { return instance()->m_consoleHeight; }
    static bool middleColumnCollapsed() { return instance()->m_middleColumnCollapsed; }

    static void setConsoleVisible(bool visible);
    static void setConsoleHeight(double height);
    static void setMiddleColumnCollapsed(bool collapsed);
    static void toggleConsole() { setConsoleVisible(!consoleVisible()); }
    static void toggleMiddleColumn() { setMiddleColumnCollapsed(!middleColumnCollapsed()); }

    // Test-only: the values of a new process.
    static void resetForTesting();

Q_SIGNALS:
    void consoleVisibleChanged(bool visible);
    void consoleHeightChanged(double height);
    void middleColumnCollapsedChanged(bool collapsed);

private:
    ShellChromeState() = default;

    bool m_consoleVisible = false;
    double m_consoleHeight = defaultConsoleHeight;
    bool m_middleColumnCollapsed = false;
};

} // namespace solmek
