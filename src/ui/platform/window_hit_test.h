#pragma once

#include <QPoint>
#include <QSize>

#include <Qt>

namespace solmek {

// What a point of the frameless window stands for: a resize edge or corner, the caption (drags
// the window), the caption buttons' corner, or the content.
enum class WindowHit {
    client,
    caption,
    captionButtons,
    left,
    right,
    top,
    bottom,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
};

// Which caption button a point of the buttons' corner is on.
enum class CaptionButtonHit { none, minimize, maximize, close };

struct WindowHitTest {
    static constexpr int captionHeight = 52;
    static constexpr int buttonsWidth = 138; // three caption buttons of 46 px
    static constexpr int resizeBorder = 6;
    static constexpr int cornerSize = 12; // corners reach a little further along each edge

    // `point` in window coordinates. A maximised window has no edges; outside the window is client.
    static WindowHit at(QPoint point, QSize window, bool maximized);
    // The window system's edges for a resize hit, none otherwise.
    static Qt::Edges edgesFor(WindowHit hit);
    // The pointer's shape over a resize hit (the arrow elsewhere).
    static Qt::CursorShape cursorFor(WindowHit hit);
    // The button under `point`: the three 46 px buttons of the top-right corner, right to left
    // close, maximise, minimise. The maximise one is reported to the window manager, so that
    // its snap layouts open over it.
    static CaptionButtonHit captionButtonAt(QPoint point, QSize window);
};

} // namespace solmek
