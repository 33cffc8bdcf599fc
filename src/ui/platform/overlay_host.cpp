/*
 * Stacks modal layers as child widgets over a window and hands a layer's answer to the coroutine
 * that waits for it. install() gives a top-level window its host, and push() lays an entry over
 * the whole window and gives it focus. A barrier click, Escape or a direct call ends in finish(),
 * which hides the entry, gives focus back, drops it from the host and completes the shared
 * OverlayCompletion. The waiter resumes from the event loop, on state that can outlive the entry.
 * Floating widgets are kept above the entries.
 */
#include "platform/overlay_host.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace solmek {
namespace {

// The list does not own the hosts: each dies with its window and leaves a null pointer, which of()
// sweeps out before it picks one.
QList<QPointer<OverlayHost>> &hosts()
{
    static QList<QPointer<OverlayHost>> list;
    return list;
}

bool isTabStop(const QWidget *w) { return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus); }

} // namespace

// ---- OverlayCompletion ------------------------------------------------------------------------

void OverlayCompletion::complete(const std::shared_ptr<OverlayCompletion> &state, std::optional<QVariant> result)
{
    // The first answer wins: after finish() the destructor completes the same state again with
    // nullopt, and that call ends here.
    if (!state || state->done)
        return;
    state->done = true;
    state->value = std::move(result);
    if (!state->waiter)
        return;
    // Resume from the event loop: the click (or destructor) that closed the entry ends first.
    QTimer::singleShot(0, qApp, [state] {
        // The waiter is cleared before it resumes, so the state no longer holds a handle to a
        // coroutine that may run to its end inside resume().
        if (auto handle = state->waiter) {
            state->waiter = {};
            handle.resume();
        }
    });
}

// ---- OverlayEntry ------------------------------------------------------------------------------

OverlayEntry::OverlayEntry(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::ClickFocus);
    hide();
}

OverlayEntry::~OverlayEntry()
{
    // Destroyed with its window before closing: whoever waits still gets an answer.
    OverlayCompletion::complete(m_completion, std::nullopt);
}

void OverlayEntry::setBarrierColor(const QColor &color)
{
    m_barrierColor = color;
    update();
}

// Passing nullptr leaves the entry without content, and its whole area then counts as barrier.
// setParent() hides a widget, hence the show() after it.
void OverlayEntry::setContent(QWidget *content)
{
    if (m_content == content)
        return;
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (content) {
        content->setParent(this);
        content->show();
    }
    layoutContent();
}

void OverlayEntry::finish(std::optional<QVariant> result)
{
    if (m_finished)
        return;
    // Set before the signal, so a slot that calls finish() again returns at once and topEntry()
    // already skips this entry.
    m_finished = true;
    Q_EMIT finished();
    // Read before hide(), because hiding a widget that holds the focus moves the focus elsewhere.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget()) || hasFocus();
    hide();
    if (hadFocus && m_previousFocus)
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    if (OverlayHost *host = OverlayHost::of(this))
        host->forget(this);
    // Deferred because finish() is often called from the entry's own mouse handler, which still
    // has to return.
    deleteLater();
    OverlayCompletion::complete(m_completion, std::move(result));
}

void OverlayEntry::dismissFromBarrier()
{
    if (m_barrierDismissible)
        finish(std::nullopt);
}

void OverlayEntry::dismissFromEscape()
{
    if (m_escapeDismissible)
        finish(std::nullopt);
}

QCoro::Task<std::optional<QVariant>> OverlayEntry::result() { return awaitCompletion(m_completion); }

// The state comes in by value, so the coroutine frame keeps it alive after the entry has been
// deleted.
QCoro::Task<std::optional<QVariant>> OverlayEntry::awaitCompletion(std::shared_ptr<OverlayCompletion> state)
{
    // A named awaiter: GCC 12 can destroy a temporary awaiter inside `co_return co_await` twice.
    OverlayCompletion::Awaiter awaiter{std::move(state)};
    std::optional<QVariant> value = co_await awaiter;
    co_return value;
}

OverlayEntry *OverlayEntry::enclosing(const QWidget *widget)
{
    for (auto *w = const_cast<QWidget *>(widget); w; w = w->parentWidget()) {
        if (auto *entry = qobject_cast<OverlayEntry *>(w))
            return entry;
    }
    return nullptr;
}

// Centres the content at its preferred size, cut to the entry. With a hint of 400x300 in an entry
// of 320x600 and no height-for-width, w is 320 and h is 300, placed at x 0, y 150. The height is
// asked for the cut width, so wrapped text gets the extra lines it needs.
void OverlayEntry::layoutContent()
{
    if (!m_content)
        return;
    const QSize hint = m_content->sizeHint();
    const int w = std::min(hint.width(), width());
    const int h = std::min(m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : hint.height(), height());
    m_content->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void OverlayEntry::paintBarrier(QPainter &painter)
{
    if (m_barrierColor.alpha() > 0)
        painter.fillRect(rect(), m_barrierColor);
}

bool OverlayEntry::isBarrierAt(const QPoint &pos) const
{
    return !m_content || !m_content->isVisible() || !m_content->geometry().contains(pos);
}

void OverlayEntry::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void OverlayEntry::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBarrier(painter);
}

namespace {
const char *const reachableProperty = "overlayReachable";
} // namespace

// The mark is read twice: reachableButtonAt() lets a barrier click through to the button, and
// isBlockedByModal() does not count the button as covered by an entry.
void OverlayEntry::keepReachable(QAbstractButton *button)
{
    if (button)
        button->setProperty(reachableProperty, true);
}

QAbstractButton *OverlayEntry::reachableButtonAt(const QPointF &globalPos) const
{
    const QList<QAbstractButton *> buttons = window()->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        // Buttons inside this entry are left out, since they get their clicks directly.
        if (button->property(reachableProperty).toBool() && button->isVisible() && button->isEnabled() &&
            !isAncestorOf(button) && button->rect().contains(button->mapFromGlobal(globalPos).toPoint()))
            return button;
    }
    return nullptr;
}

void OverlayEntry::mousePressEvent(QMouseEvent *event)
{
    m_pressOnBarrier = event->button() == Qt::LeftButton && isBarrierAt(event->position().toPoint());
    m_pressedReachable = m_pressOnBarrier ? reachableButtonAt(event->globalPosition()) : nullptr;
    event->accept();
}

void OverlayEntry::mouseReleaseEvent(QMouseEvent *event)
{
    // Press and release must both land on the barrier: a drag that starts in the content and ends
    // outside it, as when selecting text, closes nothing.
    const bool tap = m_pressOnBarrier && event->button() == Qt::LeftButton && isBarrierAt(event->position().toPoint());
    // A guarded pointer, because slots that run during the dismissal may delete the button.
    QPointer<QAbstractButton> reachable = m_pressedReachable;
    m_pressOnBarrier = false;
    m_pressedReachable = nullptr;
    event->accept();
    if (!tap)
        return;
    // As over a native frame: one click on close under a popup closes the window, not just the
    // popup (which made quitting take a second click).
    const bool onReachable = reachable && reachable == reachableButtonAt(event->globalPosition());
    // The entry goes first, so the button's handler no longer finds it on top. The click follows
    // even when the barrier does not dismiss this entry.
    dismissFromBarrier();
    if (onReachable && reachable)
        reachable->click();
}

bool OverlayEntry::focusNextPrevChild(bool next)
{
    // Keep Tab inside the entry: walk the window's focus chain, taking only our descendants.
    QWidget *start = QApplication::focusWidget();
    // Focus outside the entry, or none at all, starts the walk at the entry itself.
    if (!start || (start != this && !isAncestorOf(start)))
        start = this;
    QWidget *w = start;
    for (int guard = 0; guard < 10000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        // Back at the start after a full lap: there is no other tab stop, and focus stays where it
        // is.
        if (!w || w == start)
            break;
        if (w != this && isAncestorOf(w) && isTabStop(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // True even when nothing was found, so that Tab counts as handled and does not leave the
    // entry.
    return true;
}

bool OverlayEntry::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel:
    // The second press of a double click arrives as this event and never reaches
    // mousePressEvent(), so its release is not taken for another tap.
    case QEvent::MouseButtonDblClick:
        // Nothing under a modal layer reacts.
        event->accept();
        return true;
    default: return QWidget::event(event);
    }
}

// ---- OverlayHost -------------------------------------------------------------------------------

OverlayHost::OverlayHost(QWidget *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("solmekOverlayHost"));
    window->installEventFilter(this);
    // Key events go to the focused widget, not to the window, so Escape has to be caught at
    // application level.
    qApp->installEventFilter(this);
}

OverlayHost *OverlayHost::install(QWidget *window)
{
    if (!window)
        return nullptr;
    // Any widget of the window will do as argument; a repeated call returns the host already
    // there, so a window has one stack of entries.
    window = window->window();
    if (auto *existing = window->findChild<OverlayHost *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto *host = new OverlayHost(window);
    hosts().append(host);
    return host;
}

OverlayHost *OverlayHost::of(const QWidget *context)
{
    if (context) {
        const QWidget *window = context->window();
        return window ? window->findChild<OverlayHost *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
    // Without a context the oldest host still alive is used.
    auto &list = hosts();
    list.removeAll(nullptr);
    return list.isEmpty() ? nullptr : list.first().data();
}

void OverlayHost::push(OverlayEntry *entry)
{
    if (!entry || !m_window)
        return;
    QWidget *focus = QApplication::focusWidget();
    // Remembered before the entry takes the focus, and only from this window, so that finish()
    // does not pull focus across windows.
    entry->m_previousFocus = (focus && focus->window() == m_window) ? focus : nullptr;
    entry->setParent(m_window);
    entry->setGeometry(m_window->rect());
    m_entries.removeAll(nullptr);
    m_entries.append(entry);
    entry->show();
    entry->raise();
    // raise() has just put the entry above the floating widgets, so they are lifted again.
    raiseFloating();
    entry->setFocus(Qt::OtherFocusReason);
}

QList<OverlayEntry *> OverlayHost::entries() const
{
    QList<OverlayEntry *> list;
    for (const auto &e : m_entries) {
        // A finished entry is still in m_entries while the slots of finished() run; it must not
        // count as the top one then.
        if (e && !e->isFinished())
            list.append(e);
    }
    return list;
}

OverlayEntry *OverlayHost::topEntry() const
{
    const auto list = entries();
    return list.isEmpty() ? nullptr : list.last();
}

namespace {

bool isWithin(const QWidget *widget, const QWidget *ancestor)
{
    // Across windows too: a popup of a modal dialog belongs to the dialog.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

bool isBlockedByModalWindow(const QWidget *widget)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal || isWithin(widget, modal))
        return false;
    if (modal->windowModality() != Qt::WindowModal)
        return true;
    // A window-modal dialog blocks only the windows it stands over.
    const QWidget *owner = modal->parentWidget();
    // For a dialog whose parent sits in window A, widgets of A are blocked, while those of an
    // unrelated window B are not.
    return owner && isWithin(owner, widget->window());
}

} // namespace

// Tells whether a modal window or an overlay entry keeps the user from the widget. Modal windows
// are checked first, so a button marked reachable is still blocked by a dialog; the mark and the
// floating list lift only the block of an entry. With entries A and B pushed in that order, the
// content of A is blocked and that of B is not.
bool OverlayHost::isBlockedByModal(const QWidget *widget)
{
    if (!widget)
        return false;
    if (isBlockedByModalWindow(widget))
        return true;
    if (widget->property(reachableProperty).toBool())
        return false;
    const OverlayHost *host = of(widget);
    const OverlayEntry *top = host ? host->topEntry() : nullptr;
    if (!top || top == widget || top->isAncestorOf(widget))
        return false;
    for (const auto &floating : host->m_floating) {
        if (floating && (floating == widget || floating->isAncestorOf(widget)))
            return false;
    }
    return true;
}

void OverlayHost::addFloating(QWidget *widget)
{
    if (!widget || !m_window)
        return;
    // Changing the parent hides a widget, so one that is already a child of the window is left
    // alone.
    if (widget->parentWidget() != m_window)
        widget->setParent(m_window);
    m_floating.removeAll(nullptr);
    if (!m_floating.contains(widget))
        m_floating.append(widget);
    widget->raise();
}

void OverlayHost::raiseFloating()
{
    m_floating.removeAll(nullptr);
    for (const auto &w : m_floating)
        w->raise();
}

void OverlayHost::forget(OverlayEntry *entry)
{
    m_entries.removeAll(entry);
    // An entry destroyed without finish() leaves a null pointer behind, swept out here.
    m_entries.removeAll(nullptr);
}

bool OverlayHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Resize) {
            for (const auto &e : m_entries) {
                if (e)
                    e->setGeometry(m_window->rect());
            }
            Q_EMIT windowResized(m_window->size());
        } else if (event->type() == QEvent::ChildAdded) {
            // A child added to the window later (a page) must not cover the overlays.
            QTimer::singleShot(0, this, [this] {
                for (const auto &e : m_entries) {
                    if (e)
                        e->raise();
                }
                raiseFloating();
            });
        }
        // The window still handles its own events; the host only follows them.
        return false;
    }
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Other windows, such as a dialog opened over this one, keep their own Escape.
    if (!widget || widget->window() != m_window)
        return false;
    OverlayEntry *top = topEntry();
    if (!top)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Escape belongs to the top overlay, not to a shortcut of the page beneath.
        event->accept();
        return true;
    }
    top->dismissFromEscape();
    // Swallowed even when the top entry does not close on Escape, so the key never acts on what
    // lies beneath.
    return true;
}

} // namespace solmek
