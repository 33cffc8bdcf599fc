#pragma once

#include "features/dashboard/tile_rules.h"
#include "kit/kit_button.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace solmek {

class GlyphButton;

// One size of the tile menu's header: a pill, checked while it is the tile's size.
class SizeSegment : public KitButton {
    Q_OBJECT
public:
    SizeSegment(const QString &label, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "Size" over three segments; a tap on another size selects it and calls back once.
class SizeSegmentedHeader : public QWidget {
    Q_OBJECT
public:
    SizeSegmentedHeader(WidgetTileSize size, std::function<void(WidgetTileSize)> onChanged, QWidget *parent = nullptr);
    WidgetTileSize selected() const { return m_selected; }
    void tapSegment(WidgetTileSize size);
    QList<SizeSegment *> segments() const { return m_segments; }

private:
    WidgetTileSize m_selected;
    std::function<void(WidgetTileSize)> m_onChanged;
    QList<SizeSegment *> m_segments;
};

enum class TileActionKind { refresh, reorderDashboard, dismissTemporary, dismissPersistent };

// The tile's "More options" button; shown only when it has at least one action.
class TileMoreButton : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(WidgetTileSize)> setSize;
        std::function<void()> refresh;
        std::function<void(bool persistent)> dismiss;
        std::function<void()> reorder;
        bool any() const { return setSize || refresh || dismiss || reorder; }
    };

    TileMoreButton(WidgetTileSize size, Actions actions, QWidget *parent = nullptr);
    void open();
    void dispatch(TileActionKind kind);
    // The menu's rows in order (for tests).
    QList<TileActionKind> menuKinds() const;
    QSize sizeHint() const override;

private:
    WidgetTileSize m_size;
    Actions m_actions;
    GlyphButton *m_button = nullptr;
};

} // namespace solmek
