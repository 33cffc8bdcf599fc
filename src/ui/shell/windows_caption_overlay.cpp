/*
 * Lays the page out edge to edge and floats three caption buttons over its top-right corner. The
 * buttons are outside the layout, so placeButtons() positions them by hand on each resize and
 * show. Window state changes are delivered to the top-level window, so the overlay installs itself
 * there as an event filter; followWindowState() then switches the middle button between maximise
 * and restore.
 */
#include "shell/windows_caption_overlay.h"

#include "platform/overlay_host.h"
#include "platform/window_drag_area.h"
#include "platform/window_hit_test.h"
#include "shell/caption_button.h"
#include "shell/desktop_main_pane_top_bar.h"
#include "theme/glyphs.h"

#include <QEvent>
#include <QVBoxLayout>

namespace solmek {

// Both ranges include their start and exclude their end, so the first pixel column of the buttons'
// corner no longer drags.
bool WindowsCaptionOverlay::dragsInCaptionStrip(const QPoint &at, int width, bool shellTopBarMounted)
{
    return !shellTopBarMounted && at.y() >= 0 && at.y() < WindowHitTest::captionHeight && at.x() >= 0 &&
           at.x() < width - WindowHitTest::buttonsWidth;
}

WindowsCaptionOverlay::WindowsCaptionOverlay(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child) {
        layout->addWidget(child);
        // Without the shell's top bar (a drag area of its own) the top strip left of the buttons
        // drags the window; presses that do not drag still reach the page.
        QPointer<QWidget> content(child);
        // The width is read at each press, so the strip follows resizes; the guard makes the test
        // false once the page is deleted.
        WindowDragArea::install(child, [content](const QPoint &at) {
            return content && dragsInCaptionStrip(at, content->width(), ShellTopBarMounted::value());
        });
        connect(ShellTopBarMounted::instance(), &ShellTopBarMounted::changed, this, [this] { update(); });
    }

    m_minimize = new CaptionButton(Glyph::minus, false, tr("Minimize"), this);
    m_maximize = new CaptionButton(Glyph::square, false, tr("Maximize"), this);
    m_maximize->setObjectName(QStringLiteral("captionMaximize"));
    m_close = new CaptionButton(Glyph::x, true, tr("Close"), this);
    connect(m_minimize, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
    connect(m_maximize, &QAbstractButton::clicked, this, [this] {
        QWidget *w = window();
        if (w->isMaximized())
            w->showNormal();
        else
            w->showMaximized();
    });
    connect(m_close, &QAbstractButton::clicked, this, [this] { window()->close(); });
    // The frame's buttons: a popup or a sheet over the page never takes them away.
    for (CaptionButton *button : {m_minimize, m_maximize, m_close})
        OverlayEntry::keepReachable(button);
    placeButtons();
}

// Works leftwards from the right edge: close, maximise, minimise. raise() keeps the buttons above
// the page, which fills the same area.
void WindowsCaptionOverlay::placeButtons()
{
    int x = width();
    for (CaptionButton *button : {m_close, m_maximize, m_minimize}) {
        x -= CaptionButton::buttonWidth;
        button->move(x, 0);
        button->raise();
    }
}

void WindowsCaptionOverlay::followWindowState()
{
    const bool maximized = window()->isMaximized();
    // The flag starts false, matching the square glyph set in the constructor, so the button is
    // changed only on a real switch.
    if (maximized == m_shownMaximized)
        return;
    m_shownMaximized = maximized;
    // The restore form while maximised.
    m_maximize->setGlyph(maximized ? Glyph::copy : Glyph::square);
    m_maximize->setToolTip(maximized ? tr("Restore") : tr("Maximize"));
    m_maximize->setAccessibleName(maximized ? tr("Restore") : tr("Maximize"));
}

void WindowsCaptionOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

void WindowsCaptionOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QWidget *w = window();
    // While the overlay is itself the top-level there is no other window to watch. After a move to
    // another window the filter is taken off the old one first, so its state changes no longer
    // arrive here.
    if (w != this && w != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = w;
        w->installEventFilter(this);
    }
    // The window may have been maximised or resized before the filter was in place or while this
    // was hidden.
    followWindowState();
    placeButtons();
}

bool WindowsCaptionOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange)
        followWindowState();
    // The event is observed, not consumed; the window still handles it.
    return QWidget::eventFilter(watched, event);
}

} // namespace solmek
