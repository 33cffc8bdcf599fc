#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QMargins>

#include <functional>

namespace solmek {

// A scrolling column of rows that builds only the rows in view (plus a small overscan) and
// deletes those that leave it, so cost follows the viewport and not the row count. Row
// heights are measured when a row is built; rows not yet built count at an estimate.
class VirtualRowViewport : public QAbstractScrollArea {
    Q_OBJECT
public:
    using RowBuilder = std::function<QWidget *(int index)>;
    // Horizontal place of every row inside the viewport's width: x and width.
    using RowSpan = std::function<std::pair<int, int>(int viewportWidth)>;
    // A row's identity (empty: none).
    using RowKey = std::function<QString(int index)>;
    // What assistive technology calls a row that is not built (empty: "Row N of M").
    using RowName = std::function<QString(int index)>;

    explicit VirtualRowViewport(QWidget *parent = nullptr);

    void setRowBuilder(RowBuilder builder);
    void setRowSpan(RowSpan span);
    void setRowKey(RowKey key) { m_rowKey = std::move(key); }
    void setRowName(RowName name) { m_rowName = std::move(name); }
    QString rowName(int index) const;
    void setPadding(QMargins padding);
    // Height used for rows not yet built; when none is given, the first row built sets it, and
    // the first row built at another width sets it again.
    void setEstimatedRowHeight(int height);
    // Rows are built as far as `views` view heights beyond the view; 0: a small margin.
    void setOverscanViews(int views);

    int rowCount() const { return int(m_heights.size()); }
    // Moves on whenever rows are inserted, removed or counted anew (row indices shift).
    quint64 rowsGeneration() const { return m_generation; }
    // Drops every built row and measurement and takes a new count.
    void resetRows(int count);
    // Like resetRows, but a built row whose key the new rows still have keeps its widget and
    // height at its new index (the rows were narrowed or widened, not changed).
    void resetRowsKeepingKeys(int count);
    // Grows or shrinks the count; rows from `firstChanged` on are built anew.
    void setRowCount(int count, int firstChanged);
    // Rebuilds the rows in view (after their content changed).
    void rebuildVisibleRows();
    // Lays the built rows out again (after a change of their widths).
    void relayoutRows();
    // Inserts `count` rows before `at`; built rows after it keep their widgets and heights.
    void insertRows(int at, int count);
    // Removes `count` rows from `at`; built rows after them keep their widgets and heights.
    void removeRows(int at, int count);
    // Measures one built row again (its content changed in place); no other row is touched.
    void remeasureRow(int index);
    // Rebuilds one row (its content changed), or only drops its measurement when it is not built.
    void rebuildRow(int index);
    // While set, a change of height above the first row in view (a prepended page, a row
    // measured for the first time) moves the scroll position with it, so what the reader
    // sees holds still.
    void setKeepsAnchor(bool keeps) { m_keepsAnchor = keeps; }
    bool isAtEnd() const;
    void scrollToEnd();

    QWidget *rowWidget(int index) const { return m_built.value(index); }
    // The index a built row stands at, or -1 once it is no longer built; costs the rows in view.
    int indexOfRow(const QWidget *row) const;
    QList<int> builtRows() const;
    int rowTop(int index) const;
    int rowHeight(int index) const { return m_heights.value(index); }
    void scrollToRow(int index);
    // Brings the row into view (building it) and gives the focus to its first control (its
    // last one when `last`); false when the row has none.
    bool focusRow(int index, bool last = false);

Q_SIGNALS:
    // The wheel turned while the list could not move further that way.
    void overscrolled(int angleDelta);
    // A row was built and measured.
    void rowBuilt(int index, QWidget *row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The row's controls that Tab stops at, in their tab order.
    QList<QWidget *> tabStops(QWidget *row) const;
    int rowHolding(const QWidget *widget) const;
    void revealRow(int index);
    // Moves the focus past the rows, to the control before or after the list.
    void placeInFocusChain(QWidget *row);
    bool leaveRows(bool next);
    void rowsRestructured();
    void layoutRows();
    void rebuildTree();
    void addHeight(int index, int delta);
    qint64 prefix(int count) const; // sum of the first `count` heights
    int indexAt(qint64 y) const;    // row whose span holds y (clamped)
    int measure(QWidget *row, int width) const;
    int overscan() const;
    // A measured estimate taken again at `width` before the rows are placed; rows never built
    // that still count at the former one take it.
    void reestimate(int height, int width);
    std::pair<int, int> span() const;
    void dropRow(int index);
    void discard(QWidget *row);

    RowBuilder m_builder;
    RowSpan m_span;
    RowKey m_rowKey;
    RowName m_rowName;
    quint64 m_generation = 0;
    QMargins m_padding;
    int m_estimate = 0;
    // The width the estimate was measured at (-1: it was given).
    int m_estimateWidth = -1;
    int m_overscanViews = 0;
    QList<int> m_heights;
    QList<qint64> m_tree; // Fenwick tree over m_heights
    QHash<int, QWidget *> m_built;
    bool m_layingOut = false;
    bool m_relayoutQueued = false;
    int m_lastWidth = -1;
    bool m_keepsAnchor = false;
};

} // namespace solmek
