/*
 * Stacks the page in a layout and keeps three caption buttons outside that layout, placed by hand
 * so that they float over the page's top-right corner. Button clicks act on the top-level window,
 * not on this widget. The maximise button's look follows the window's real state through an event
 * filter, which is set on first show and moved if the overlay lands in another window. Resizing
 * and showing both place the buttons again.
 */
#include "theme/ui/shell/windows_caption_overlay.h"

#include "platform/overlay_host.h"
#include "platform/window_drag_area.h"
#include "platform/window_hit_test.h"
#include "theme/ui/shell/desktop_main_pane_top_bar.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int buttonWidth = 46;
constexpr int buttonHeight = 32;

QToolButton *captionButton(QWidget *parent, const QString &glyph, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setText(glyph);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    // Without this a click on a caption button would take the keyboard focus from the field being
    // edited.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(buttonWidth, buttonHeight);
    return button;
}
} // namespace

bool WindowsCaptionOverlay::dragsInCaptionStrip(const QPoint &at, int width, bool shellTopBarMounted)
{
    // Both ranges are half-open: row 0 drags and row captionHeight does not, and the first column
    // of the buttons' area is already excluded.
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
        // The test runs at press time, so it reads the content's current width and the current top
        // bar state instead of values fixed at construction; a destroyed content yields false.
        WindowDragArea::install(child, [content](const QPoint &at) {
            return content && dragsInCaptionStrip(at, content->width(), ShellTopBarMounted::value());
        });
        connect(ShellTopBarMounted::instance(), &ShellTopBarMounted::changed, this, [this] { update(); });
    }

    m_minimize = captionButton(this, QStringLiteral("\u2013"), tr("Minimize"));
    m_maximize = captionButton(this, QStringLiteral("\u25A1"), tr("Maximize"));
    m_close = captionButton(this, QStringLiteral("\u2715"), tr("Close"));
    connect(m_minimize, &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    connect(m_maximize, &QToolButton::clicked, this, [this] {
        QWidget *w = window();
        if (w->isMaximized())
            w->showNormal();
        else
            w->showMaximized();
    });
    connect(m_close, &QToolButton::clicked, this, [this] { window()->close(); });
    // The frame's buttons: a popup or a sheet over the page never takes them away.
    for (QToolButton *button : {m_minimize, m_maximize, m_close})
        OverlayEntry::keepReachable(button);
    placeButtons();
}

void WindowsCaptionOverlay::placeButtons()
{
    // Works from the right edge inwards: at a width of 1000 close lands at 954, maximise at 908
    // and minimise at 862. Raising each one keeps it above the page, which is a sibling widget.
    int x = width();
    for (QToolButton *button : {m_close, m_maximize, m_minimize}) {
        x -= buttonWidth;
        button->move(x, 0);
        button->raise();
    }
}

void WindowsCaptionOverlay::followWindowState()
{
    const bool maximized = window()->isMaximized();
    // The filter, the show event and repeated state changes may all report the same state; only a
    // real change touches the text and tooltip.
    if (maximized == m_shownMaximized)
        return;
    m_shownMaximized = maximized;
    m_maximize->setText(maximized ? QStringLiteral("\u2750") : QStringLiteral("\u25A1"));
    m_maximize->setToolTip(maximized ? tr("Restore") : tr("Maximize"));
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
    // The top-level window is looked up here and not in the constructor, because the overlay can
    // be put into a parent after it is built. The old window loses the filter first, so its state
    // changes no longer reach this overlay.
    if (w != this && w != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = w;
        w->installEventFilter(this);
    }
    // The window may have been maximised before the filter was in place, so the state is read once
    // directly.
    followWindowState();
    placeButtons();
}

bool WindowsCaptionOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange)
        followWindowState();
    // The event is only observed; the base call lets the window go on handling it.
    return QWidget::eventFilter(watched, event);
}

} // namespace solmek
