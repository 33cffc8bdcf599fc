#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

namespace solmek {

// Columns of independent heights: each item goes under the shortest column so far (the
// leftmost on a tie). A change re-places only the items from the first one whose height or
// column width changed; those before it keep their place.
class MasonryLayout : public QLayout {
    Q_OBJECT
public:
    explicit MasonryLayout(QWidget *parent = nullptr);
    ~MasonryLayout() override;

    void setColumnCount(int columns);
    int columnCount() const { return m_columns; }
    // Between columns and between items of a column.
    void setGap(int gap);
    // Each column at most this wide, the columns centred; 0: no limit.
    void setMaxColumnWidth(int width);

    void insertWidget(int index, QWidget *widget);
    // The widgets in this order; the ones left out are taken out (not deleted). Items before the
    // first that moved keep their place.
    void setWidgets(const QList<QWidget *> &widgets);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(m_items.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

    // The rectangles of the last placement, in item order (for tests and the drop hints).
    QList<QRect> placements() const { return m_placed; }
    // How many items the last placement moved.
    int lastReplacedCount() const { return m_lastReplaced; }

private:
    struct Geometry {
        int columnWidth = 0;
        int left = 0;
    };
    Geometry geometryFor(const QRect &rect) const;
    int itemHeight(QLayoutItem *item, int width) const;
    int place(const QRect &rect, bool apply);

    QList<QLayoutItem *> m_items;
    QList<QRect> m_placed;
    QList<int> m_heights;
    int m_placedWidth = -1;
    int m_placedLeft = 0;
    int m_placedTop = 0;
    int m_columns = 1;
    int m_gap = 0;
    int m_maxColumnWidth = 0;
    int m_lastReplaced = 0;
    // What the last placements answered; any invalidation forgets them.
    mutable int m_hfwWidth = -1;
    mutable int m_hfwHeight = 0;
    QRect m_appliedRect;
    // The width last given, kept through invalidations (which clear the layout's geometry).
    int m_laidWidth = 0;
};

} // namespace solmek
