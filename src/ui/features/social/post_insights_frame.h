#pragma once

#include "platform/overlay_host.h"

#include <memory>

class QScrollArea;
class QVariantAnimation;

namespace solmek {

class ModalPresenceScope;
class PostInsightsSheet;

// What holds the insights sheet over the window: on an expanded window a 380 px panel of the
// window's height at the right edge over a faint barrier, sliding in from beyond the edge; else
// a bottom sheet at 0.6 of the window's height that a drag resizes between 0.3 and 0.85 (the
// content scrolling with the drag) and a drag past the least height closes. Either leaves the
// way it came; a tap on the barrier, Escape or the sheet's close button closes it.
class PostInsightsFrame : public OverlayEntry {
    Q_OBJECT
public:
    enum class Mode { panel, sheet };

    PostInsightsFrame(PostInsightsSheet *sheet, Mode mode, QWidget *parent = nullptr);
    ~PostInsightsFrame() override;

    // Panel from an expanded width on.
    static Mode modeFor(const QWidget *context);

    Mode mode() const { return m_mode; }
    PostInsightsSheet *sheet() const { return m_sheet; }
    QWidget *panel() const { return m_panel; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The sheet's share of the window's height (the bottom sheet only).
    qreal extent() const { return m_extent; }
    // 0 hidden beyond its edge .. 1 in place.
    qreal slideProgress() const { return m_progress; }
    // Sets the slide where it is (the benchmark paints its frames).
    void setSlideProgress(qreal progress);
    bool isClosing() const { return m_closing; }

    // Slides out, then closes.
    void close();

    void dismissFromBarrier() override;
    void dismissFromEscape() override;

protected:
    void layoutContent() override;
    void paintBarrier(QPainter &painter) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dragBy(int dy);

    Mode m_mode;
    PostInsightsSheet *m_sheet = nullptr;
    QWidget *m_panel = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVariantAnimation *m_slide = nullptr;
    qreal m_progress = 0;
    qreal m_extent;
    bool m_closing = false;
    // The bottom sheet's drag: the last pointer height, how far it went, and how far past the
    // least height it asked for.
    int m_dragY = -1;
    int m_dragTravel = 0;
    qreal m_overDrag = 0;
    std::unique_ptr<ModalPresenceScope> m_modal;
};

} // namespace solmek
