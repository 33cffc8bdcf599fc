#pragma once

#include "models/home_widget.h"
#include "models/widget_preview.h"

#include <QWidget>

#include <functional>
#include <optional>

class QMimeData;

namespace solmek {

class WidgetTile;

// One cell of the grid or list: the drop target around a card's tile (in its screen-context
// scope). Kept per card id, so a new card of the same id updates the tile in place.
class DashboardTileCell : public QWidget {
    Q_OBJECT
public:
    DashboardTileCell(QWidget *content, WidgetTile *tile, QWidget *parent = nullptr);
    WidgetTile *tile() const { return m_tile; }
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    bool isHighlighted() const { return m_highlight; }

    std::function<void(int from, int to)> onDrop;
    // Ctrl+Shift+arrow on the tile: -1 earlier, +1 later.
    std::function<void(int step)> onKeyboardMove;
    // What the tile shows now; a card of equal content leaves it alone.
    std::optional<HomeWidget> shownCard;
    WidgetTileSize shownSize = WidgetTileSize::medium;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<int> draggedIndex(const QMimeData *mime) const;
    void setHighlighted(bool on);

    WidgetTile *m_tile = nullptr;
    int m_index = 0;
    bool m_highlight = false;
};

} // namespace solmek
