/*
 * Stores the frame's switches in one lazily created object reached through static setters. Each
 * setter skips an equal value, stores a new one and only then emits, so a listener that reads back
 * sees the new state.
 */
#include "state/shell_chrome_state.h"

namespace solmek {

ShellChromeState *ShellChromeState::instance()
{
    static ShellChromeState *state = new ShellChromeState();
    return state;
}

void ShellChromeState::setConsoleVisible(bool visible)
{
    ShellChromeState *s = instance();
    if (s->m_consoleVisible == visible)
        return;
    s->m_consoleVisible = visible;
    Q_EMIT s->consoleVisibleChanged(visible);
}

void ShellChromeState::setConsoleHeight(double height)
{
    ShellChromeState *s = instance();
    if (s->m_consoleHeight == height)
        return;
    s->m_consoleHeight = height;
    Q_EMIT s->consoleHeightChanged(height);
}

void ShellChromeState::setMiddleColumnCollapsed(bool collapsed)
{
    ShellChromeState *s = instance();
    if (s->m_middleColumnCollapsed == collapsed)
        return;
    s->m_middleColumnCollapsed = collapsed;
    Q_EMIT s->middleColumnCollapsedChanged(collapsed);
}

// Going through the setters tells listeners about each value that really changes, and about no
// other.
void ShellChromeState::resetForTesting()
{
    setConsoleVisible(false);
    setConsoleHeight(defaultConsoleHeight);
    setMiddleColumnCollapsed(false);
}

} // namespace solmek
