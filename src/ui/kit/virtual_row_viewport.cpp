#include "kit/virtual_row_viewport.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

namespace solmek {

namespace {
constexpr int kOverscanPx = 120;
constexpr int kFallbackEstimate = 48;
constexpr int kWheelStepPx = 40;
// Rows without a control that Tab looks past before it leaves the list.
constexpr int kFocusScanRows = 200;
// Where a built row keeps the key it was built for.
constexpr const char *kRowKeyProperty = "solmekRowKey";
// A row not built yet, as assistive technology sees it: a list item named by the list, off
// screen, whose action brings it into view and focuses its first control.
class UnbuiltRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    UnbuiltRowAccessible(VirtualRowViewport *list, int index)
        : m_list(list), m_index(index), m_generation(list->rowsGeneration())
    {
    }

    int index() const { return m_index; }
    const VirtualRowViewport *list() const { return m_list; }

    bool isValid() const override
    {
        return m_list && m_list->rowsGeneration() == m_generation && m_index < m_list->rowCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_list && m_list->window() ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_list ? QAccessible::queryAccessibleInterface(m_list->viewport()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_list->rowName(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QWidget *view = m_list->viewport();
        const int top = m_list->rowTop(m_index) - m_list->verticalScrollBar()->value();
        return {view->mapToGlobal(QPoint(0, top)), QSize(view->width(), m_list->rowHeight(m_index))};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.offscreen = true;
        s.focusable = true;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {setFocusAction()}; }
    void doAction(const QString &name) override
    {
        if (name != setFocusAction() || !isValid())
            return;
        const QPointer<VirtualRowViewport> list = m_list;
        const int index = m_index;
        if (!list->focusRow(index))
            list->scrollToRow(index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<VirtualRowViewport> m_list;
    int m_index;
    quint64 m_generation;
};

// The list's viewport holds the rows: it reads as a list with one child a row, built or not.
class RowsAccessible : public QAccessibleWidget {
public:
    RowsAccessible(QWidget *viewport, VirtualRowViewport *list)
        : QAccessibleWidget(viewport, QAccessible::List), m_list(list)
    {
    }
    ~RowsAccessible() override { dropPlaceholders(); }

    int childCount() const override { return m_list ? m_list->rowCount() : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (!m_list || index < 0 || index >= m_list->rowCount())
            return nullptr;
        if (QWidget *row = m_list->rowWidget(index))
            return QAccessible::queryAccessibleInterface(row);
        if (m_generation != m_list->rowsGeneration()) {
            dropPlaceholders();
            m_generation = m_list->rowsGeneration();
        }
        auto it = m_placeholders.constFind(index);
        if (it == m_placeholders.constEnd()) {
            auto *placeholder = new UnbuiltRowAccessible(m_list, index);
            it = m_placeholders.insert(index, QAccessible::registerAccessibleInterface(placeholder));
        }
        return QAccessible::accessibleInterface(*it);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !m_list)
            return -1;
        if (const auto *placeholder = dynamic_cast<const UnbuiltRowAccessible *>(child))
            return placeholder->list() == m_list && placeholder->isValid() ? placeholder->index() : -1;
        QObject *object = child->object();
        return object && object->isWidgetType() ? m_list->indexOfRow(static_cast<QWidget *>(object)) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!m_list)
            return nullptr;
        for (int index : m_list->builtRows()) {
            QAccessibleInterface *row = QAccessible::queryAccessibleInterface(m_list->rowWidget(index));
            if (row && row->rect().contains(x, y))
                return row;
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty() && m_list)
            text = m_list->accessibleName();
        return text;
    }

private:
    void dropPlaceholders() const
    {
        for (QAccessible::Id id : std::as_const(m_placeholders))
            QAccessible::deleteAccessibleInterface(id);
        m_placeholders.clear();
    }

    QPointer<VirtualRowViewport> m_list;
    mutable QHash<int, QAccessible::Id> m_placeholders;
    mutable quint64 m_generation = 0;
};

QAccessibleInterface *rowsAccessibleFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *list = qobject_cast<VirtualRowViewport *>(object->parent());
    if (list && list->viewport() == object)
        return new RowsAccessible(static_cast<QWidget *>(object), list);
    return nullptr;
}

} // namespace

VirtualRowViewport::VirtualRowViewport(QWidget *parent) : QAbstractScrollArea(parent)
{
    static const bool installed = (QAccessible::installFactory(rowsAccessibleFactory), true);
    Q_UNUSED(installed);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(kWheelStepPx);
}

void VirtualRowViewport::setRowBuilder(RowBuilder builder) { m_builder = std::move(builder); }

void VirtualRowViewport::setRowSpan(RowSpan span) { m_span = std::move(span); }

void VirtualRowViewport::setPadding(QMargins padding)
{
    m_padding = padding;
    layoutRows();
}

void VirtualRowViewport::setEstimatedRowHeight(int height)
{
    m_estimate = height;
    m_estimateWidth = -1; // given, not measured: it holds at every width
}

void VirtualRowViewport::setOverscanViews(int views)
{
    m_overscanViews = std::max(0, views);
    layoutRows();
}

void VirtualRowViewport::reestimate(int height, int width)
{
    const int before = m_estimate;
    m_estimate = std::max(1, height);
    m_estimateWidth = width;
    if (m_estimate == before)
        return;
    // Rows never built still count at the former estimate; a built row is measured anyway.
    bool changed = false;
    for (int i = 0; i < m_heights.size(); ++i) {
        if (m_heights[i] == before && !m_built.contains(i)) {
            m_heights[i] = m_estimate;
            changed = true;
        }
    }
    if (changed)
        rebuildTree();
}

int VirtualRowViewport::overscan() const
{
    return m_overscanViews > 0 ? m_overscanViews * std::max(1, viewport()->height()) : kOverscanPx;
}

QList<int> VirtualRowViewport::builtRows() const
{
    QList<int> rows = m_built.keys();
    std::sort(rows.begin(), rows.end());
    return rows;
}

int VirtualRowViewport::indexOfRow(const QWidget *row) const
{
    for (auto it = m_built.cbegin(); it != m_built.cend(); ++it) {
        if (it.value() == row)
            return it.key();
    }
    return -1;
}

void VirtualRowViewport::dropRow(int index)
{
    if (QWidget *w = m_built.take(index))
        discard(w);
}

void VirtualRowViewport::discard(QWidget *row)
{
    // Deleting a row that holds focus would leave the focus nowhere.
    if (row->isAncestorOf(QApplication::focusWidget()))
        setFocus();
    // Later: the row may be the one whose click led here.
    row->hide();
    row->deleteLater();
}

void VirtualRowViewport::resetRows(int count)
{
    for (int index : m_built.keys())
        dropRow(index);
    // A fresh list: Qt 6.4's fill() asserts on a list with room at its front (after removeRows).
    m_heights = QList<int>(std::max(0, count), m_estimate > 0 ? m_estimate : kFallbackEstimate);
    rowsRestructured();
    rebuildTree();
    verticalScrollBar()->setValue(0);
    layoutRows();
}

void VirtualRowViewport::resetRowsKeepingKeys(int count)
{
    count = std::max(0, count);
    struct Kept {
        QWidget *row;
        int height;
    };
    QHash<QString, Kept> kept;
    for (auto it = m_built.cbegin(); it != m_built.cend(); ++it) {
        const QString key = it.value()->property(kRowKeyProperty).toString();
        if (key.isEmpty() || kept.contains(key)) // no identity, or one that two rows share
            discard(it.value());
        else
            kept.insert(key, {it.value(), m_heights.value(it.key())});
    }
    m_built.clear();
    m_heights = QList<int>(count, m_estimate > 0 ? m_estimate : kFallbackEstimate);
    for (int i = 0; i < count && !kept.isEmpty() && m_rowKey; ++i) {
        const auto it = kept.constFind(m_rowKey(i));
        if (it == kept.constEnd())
            continue;
        m_built.insert(i, it->row);
        m_heights[i] = it->height;
        kept.erase(it);
    }
    for (const Kept &gone : std::as_const(kept))
        discard(gone.row);
    rowsRestructured();
    rebuildTree();
    verticalScrollBar()->setValue(0);
    layoutRows();
}

void VirtualRowViewport::setRowCount(int count, int firstChanged)
{
    count = std::max(0, count);
    for (int index : m_built.keys()) {
        if (index >= firstChanged || index >= count)
            dropRow(index);
    }
    const int estimate = m_estimate > 0 ? m_estimate : kFallbackEstimate;
    const int keep = std::min(std::min(firstChanged, count), int(m_heights.size()));
    m_heights.resize(keep);
    m_heights.resize(count, estimate);
    std::fill(m_heights.begin() + keep, m_heights.end(), estimate);
    rowsRestructured();
    rebuildTree();
    layoutRows();
}

void VirtualRowViewport::rebuildVisibleRows()
{
    for (int index : m_built.keys())
        dropRow(index);
    layoutRows();
}

void VirtualRowViewport::relayoutRows()
{
    m_lastWidth = -1;
    layoutRows();
}

void VirtualRowViewport::insertRows(int at, int count)
{
    at = std::clamp(at, 0, int(m_heights.size()));
    if (count <= 0)
        return;
    QHash<int, QWidget *> moved;
    for (auto it = m_built.cbegin(); it != m_built.cend(); ++it)
        moved.insert(it.key() >= at ? it.key() + count : it.key(), it.value());
    m_built = moved;
    const int estimate = m_estimate > 0 ? m_estimate : kFallbackEstimate;
    m_heights.insert(at, count, estimate);
    rowsRestructured();
    rebuildTree();
    QScrollBar *bar = verticalScrollBar();
    if (m_keepsAnchor && rowTop(at) <= bar->value() + m_padding.top()) {
        // The new rows stand above the reader's place: move down past them.
        const qint64 added = qint64(count) * estimate;
        bar->setRange(0, int(std::max<qint64>(bar->maximum() + added, 0)));
        m_layingOut = true;
        bar->setValue(int(bar->value() + added));
        m_layingOut = false;
    }
    layoutRows();
}

void VirtualRowViewport::removeRows(int at, int count)
{
    at = std::clamp(at, 0, int(m_heights.size()));
    count = std::min(count, int(m_heights.size()) - at);
    if (count <= 0)
        return;
    for (int index = at; index < at + count; ++index)
        dropRow(index);
    QHash<int, QWidget *> moved;
    for (auto it = m_built.cbegin(); it != m_built.cend(); ++it)
        moved.insert(it.key() >= at + count ? it.key() - count : it.key(), it.value());
    m_built = moved;
    m_heights.remove(at, count);
    rowsRestructured();
    rebuildTree();
    layoutRows();
}

void VirtualRowViewport::remeasureRow(int index)
{
    QWidget *row = m_built.value(index);
    if (!row)
        return;
    const auto [x, width] = span();
    Q_UNUSED(x);
    const int h = measure(row, width);
    if (h == m_heights[index])
        return;
    addHeight(index, h - m_heights[index]);
    layoutRows();
}

void VirtualRowViewport::rebuildRow(int index)
{
    if (index < 0 || index >= m_heights.size())
        return;
    dropRow(index);
    layoutRows();
}

bool VirtualRowViewport::isAtEnd() const
{
    const QScrollBar *bar = verticalScrollBar();
    return bar->value() >= bar->maximum();
}

void VirtualRowViewport::scrollToEnd()
{
    layoutRows();
    // Rows measured on the way down change the end: follow it until it holds.
    for (int pass = 0; pass < 4; ++pass) {
        QScrollBar *bar = verticalScrollBar();
        if (bar->value() == bar->maximum())
            break;
        bar->setValue(bar->maximum());
    }
}

void VirtualRowViewport::rebuildTree()
{
    const int n = int(m_heights.size());
    m_tree.fill(0, n + 1);
    for (int i = 0; i < n; ++i) {
        m_tree[i + 1] += m_heights[i];
        const int parent = (i + 1) + ((i + 1) & -(i + 1));
        if (parent <= n)
            m_tree[parent] += m_tree[i + 1];
    }
}

void VirtualRowViewport::addHeight(int index, int delta)
{
    m_heights[index] += delta;
    for (int i = index + 1; i < m_tree.size(); i += i & -i)
        m_tree[i] += delta;
}

qint64 VirtualRowViewport::prefix(int count) const
{
    qint64 sum = 0;
    for (int i = std::min(count, int(m_tree.size()) - 1); i > 0; i -= i & -i)
        sum += m_tree[i];
    return sum;
}

int VirtualRowViewport::indexAt(qint64 y) const
{
    const int n = int(m_heights.size());
    if (n == 0)
        return 0;
    int pos = 0;
    int step = 1;
    while (step * 2 <= n)
        step *= 2;
    for (; step > 0; step /= 2) {
        if (pos + step <= n && m_tree[pos + step] <= y) {
            pos += step;
            y -= m_tree[pos];
        }
    }
    return std::min(pos, n - 1);
}

int VirtualRowViewport::rowTop(int index) const { return m_padding.top() + int(prefix(index)); }

void VirtualRowViewport::scrollToRow(int index)
{
    verticalScrollBar()->setValue(rowTop(std::clamp(index, 0, std::max(0, int(m_heights.size()) - 1))));
}

std::pair<int, int> VirtualRowViewport::span() const
{
    const int w = viewport()->width();
    if (m_span)
        return m_span(w);
    return {m_padding.left(), std::max(0, w - m_padding.left() - m_padding.right())};
}

int VirtualRowViewport::measure(QWidget *row, int width) const
{
    if (row->hasHeightForWidth())
        return std::max(1, row->heightForWidth(width));
    return std::max(1, row->sizeHint().height());
}

void VirtualRowViewport::layoutRows()
{
    if (!m_builder)
        return;
    if (m_layingOut) {
        // Rows changed while they were being laid out (a scroll listener grew the list):
        // go over them again once this pass is done.
        if (!m_relayoutQueued) {
            m_relayoutQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_relayoutQueued = false;
                    layoutRows();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    m_layingOut = true;
    const auto [x, width] = span();
    if (width != m_lastWidth && m_lastWidth >= 0) {
        // Heights depend on the width: measure the built rows again.
        qint64 sum = 0;
        for (auto it = m_built.cbegin(); it != m_built.cend(); ++it) {
            const int h = measure(it.value(), width);
            sum += h;
            addHeight(it.key(), h - m_heights[it.key()]);
        }
        if (m_estimateWidth >= 0 && !m_built.isEmpty())
            reestimate(int(sum / m_built.size()), width);
    }
    m_lastWidth = width;

    QScrollBar *bar = verticalScrollBar();
    // The first row in view and how far into it the view starts.
    const int anchor = m_heights.isEmpty() ? -1 : indexAt(std::max<qint64>(0, bar->value() - m_padding.top()));
    const qint64 anchorOffset = anchor < 0 ? 0 : bar->value() - rowTop(anchor);
    // A view held at its end stays there as rows grow; one scrolled elsewhere keeps its anchor.
    const bool atEnd = bar->value() >= bar->maximum();
    for (int pass = 0; pass < 4; ++pass) {
        const int n = int(m_heights.size());
        const int viewH = viewport()->height();
        const qint64 top = bar->value();
        QSet<int> wanted;
        if (n > 0) {
            int i = indexAt(std::max<qint64>(0, top - m_padding.top() - overscan()));
            qint64 y = m_padding.top() + prefix(i);
            while (i < n && y < top + viewH + overscan()) {
                QWidget *row = m_built.value(i);
                if (!row) {
                    row = m_builder(i);
                    if (!row)
                        row = new QWidget;
                    // A row made in the view already stays: moving it walks the focus chain.
                    if (row->parentWidget() != viewport())
                        row->setParent(viewport());
                    if (m_rowKey)
                        row->setProperty(kRowKeyProperty, m_rowKey(i));
                    m_built.insert(i, row);
                    placeInFocusChain(row);
                    const int h = measure(row, width);
                    if (m_estimate <= 0) {
                        // The first row measured stands for the rows not yet built.
                        m_estimate = h;
                        m_estimateWidth = width;
                        std::fill(m_heights.begin(), m_heights.end(), h);
                        rebuildTree();
                    } else if (m_estimateWidth >= 0 && m_estimateWidth != width) {
                        // Heights follow the width: a row measured at another width (the view
                        // before it was laid out) no longer stands for the rows to come. The
                        // rows above are placed already: only rows added later take it.
                        m_estimate = h;
                        m_estimateWidth = width;
                    }
                    addHeight(i, h - m_heights[i]);
                    Q_EMIT rowBuilt(i, row);
                }
                row->setGeometry(x, int(y - top), width, m_heights[i]);
                row->show();
                wanted.insert(i);
                y += m_heights[i];
                ++i;
            }
        }
        for (int index : m_built.keys()) {
            if (!wanted.contains(index))
                dropRow(index);
        }
        const qint64 total = m_padding.top() + prefix(n) + m_padding.bottom();
        const int maximum = int(std::max<qint64>(0, total - viewH));
        bar->setPageStep(viewH);
        const int before = bar->value();
        bar->setRange(0, maximum);
        if (m_keepsAnchor && atEnd)
            bar->setValue(maximum);
        else if (m_keepsAnchor && anchor >= 0 && anchor < n && before > 0)
            bar->setValue(int(std::clamp<qint64>(rowTop(anchor) + anchorOffset, 0, maximum)));
        if (bar->value() == before)
            break; // positions above are final
    }
    m_layingOut = false;
}

void VirtualRowViewport::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutRows();
}

void VirtualRowViewport::scrollContentsBy(int, int)
{
    // A move made by the layout itself is already being laid out.
    if (m_keepsAnchor && m_layingOut)
        return;
    layoutRows();
}

bool VirtualRowViewport::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
        layoutRows();
    return QAbstractScrollArea::viewportEvent(event);
}

void VirtualRowViewport::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    QScrollBar *bar = verticalScrollBar();
    if ((delta < 0 && bar->value() >= bar->maximum()) || (delta > 0 && bar->value() <= bar->minimum())) {
        Q_EMIT overscrolled(delta);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

bool VirtualRowViewport::focusNextPrevChild(bool next)
{
    // Keep keyboard focus inside the rows and bring the next row into view.
    QWidget *focused = QApplication::focusWidget();
    int current = -1;
    for (auto it = m_built.cbegin(); it != m_built.cend(); ++it) {
        if (it.value() == focused || it.value()->isAncestorOf(focused))
            current = it.key();
    }
    // Qt moves the focus on from a control that is hidden or disabled (a resolved card's
    // buttons); the next control of the window would be the title bar. It stays in the list,
    // on the row when the row takes focus, else on the list, never on another of the row's
    // buttons (a second Enter must not press it).
    if (current >= 0 && focused && (!focused->isVisible() || !focused->isEnabled())) {
        QWidget *row = m_built.value(current);
        QWidget *target = row && row != focused && row->isVisible() && (row->focusPolicy() & Qt::TabFocus)
                              ? row
                              : static_cast<QWidget *>(this);
        target->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const int step = next ? 1 : -1;
    if (current >= 0) {
        // The next control of the row, then the first (Shift+Tab: last) control of the rows
        // beside it in index order, built as they come into view: Qt's own chain follows the
        // order rows were made in and knows nothing of rows not built.
        const QList<QWidget *> stops = tabStops(m_built.value(current));
        const qsizetype at = stops.indexOf(focused);
        if (at < 0)
            return QAbstractScrollArea::focusNextPrevChild(next);
        if (at + step >= 0 && at + step < stops.size()) {
            stops.at(at + step)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        const int last =
            next ? std::min(rowCount(), current + 1 + kFocusScanRows) : std::max(-1, current - 1 - kFocusScanRows);
        for (int index = current + step; index != last; index += step) {
            if (focusRow(index, !next))
                return true;
        }
        return leaveRows(next);
    }
    if (focused == this && next && rowCount() > 0) {
        // From the list itself into the first row in view.
        const int first = indexAt(std::max<qint64>(0, verticalScrollBar()->value() - m_padding.top()));
        for (int index = first; index < std::min(rowCount(), first + kFocusScanRows); ++index) {
            if (focusRow(index))
                return true;
        }
        return leaveRows(next);
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

} // namespace solmek

namespace solmek {

QString VirtualRowViewport::rowName(int index) const
{
    if (m_rowName) {
        const QString name = m_rowName(index);
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("Row %1 of %2").arg(index + 1).arg(rowCount());
}

void VirtualRowViewport::rowsRestructured()
{
    ++m_generation;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(viewport(), QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

int VirtualRowViewport::rowHolding(const QWidget *widget) const
{
    if (!widget)
        return -1;
    for (auto it = m_built.cbegin(); it != m_built.cend(); ++it) {
        if (it.value() == widget || it.value()->isAncestorOf(widget))
            return it.key();
    }
    return -1;
}

QList<QWidget *> VirtualRowViewport::tabStops(QWidget *row) const
{
    QList<QWidget *> stops;
    if (!row)
        return stops;
    // The window's focus chain from the row on holds the row's controls in their tab order.
    QWidget *w = row;
    do {
        if ((w == row || row->isAncestorOf(w)) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            !w->focusProxy() && w->isEnabled() && w->isVisible())
            stops << w;
        w = w->nextInFocusChain();
    } while (w && w != row);
    return stops;
}

void VirtualRowViewport::revealRow(int index)
{
    if (index < 0 || index >= rowCount())
        return;
    QScrollBar *bar = verticalScrollBar();
    const int top = rowTop(index);
    if (top < bar->value())
        bar->setValue(top);
    else if (top + m_heights[index] > bar->value() + viewport()->height())
        bar->setValue(top + m_heights[index] - viewport()->height());
    if (!m_built.contains(index))
        layoutRows();
}

bool VirtualRowViewport::focusRow(int index, bool last)
{
    revealRow(index);
    const QList<QWidget *> stops = tabStops(m_built.value(index));
    if (stops.isEmpty())
        return false;
    // A row measured on being built may have moved the rows: show the one focused.
    revealRow(index);
    QWidget *target = last ? stops.last() : stops.first();
    target->setFocus(last ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

void VirtualRowViewport::placeInFocusChain(QWidget *row)
{
    // A row's controls stand in the window's focus chain right after the list, whenever the row
    // is made, so leaving the rows goes on to what follows the list and passes over nothing that
    // was made between the list and the row. setTabOrder moves one widget at a time and only
    // widgets that take focus: the list's policy is lent for it.
    QList<QWidget *> stops;
    QWidget *w = row;
    do {
        if ((w == row || row->isAncestorOf(w)) && w->focusPolicy() != Qt::NoFocus)
            stops << w;
        w = w->nextInFocusChain();
    } while (w && w != row);
    if (stops.isEmpty())
        return;
    const Qt::FocusPolicy listPolicy = focusPolicy();
    if (listPolicy == Qt::NoFocus)
        setFocusPolicy(Qt::TabFocus);
    QWidget *previous = this;
    for (QWidget *stop : std::as_const(stops)) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
    if (listPolicy == Qt::NoFocus)
        setFocusPolicy(Qt::NoFocus);
}

bool VirtualRowViewport::leaveRows(bool next)
{
    // Shift+Tab from the first row stops at the list itself when it takes the focus.
    if (!next && (focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
        setFocus(Qt::BacktabFocusReason);
        return true;
    }
    // Else the window (or the dialog holding the list) picks the control before or after the
    // list, from the list; rows made after the controls around the list stand later in its
    // chain, and are passed over.
    setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    const QPointer<VirtualRowViewport> self(this);
    for (int pass = 0; pass <= m_built.size() * 4 + 1; ++pass) {
        if (!QAbstractScrollArea::focusNextPrevChild(next) || !self)
            return true;
        QWidget *now = QApplication::focusWidget();
        if (now == this || rowHolding(now) < 0)
            return true;
    }
    return true;
}

} // namespace solmek
