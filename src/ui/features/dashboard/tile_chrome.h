#pragma once

#include "features/dashboard/pressable_widget.h"
#include "kit/kit_button.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QMimeData;
class QVariantAnimation;

namespace solmek {

struct HomeWidget;

// A card's icon on the accent tint of its colour: the SVG asset when the card has one, else
// its glyph, 24 px in the accent text colour.
class TileIconBox : public QWidget {
    Q_OBJECT
public:
    TileIconBox(const HomeWidget &card, QColor colour, int padding, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_asset;
    char32_t m_glyph;
    QColor m_colour;
    int m_padding;
};

// "and 5 more" under the shown rows; a press runs the tile's tap.
class TileFooter : public PressableWidget {
    Q_OBJECT
public:
    TileFooter(const QString &text, QColor colour, std::function<void()> onTap, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void press() override;

private:
    QString m_text;
    QColor m_colour;
    std::function<void()> m_onTap;
};

// A suggested action's button: filled in the action's colour, the label in white.
class SuggestedActionButton : public KitButton {
    Q_OBJECT
public:
    SuggestedActionButton(const QString &label, QColor colour, QWidget *parent = nullptr);
    QColor fill() const { return m_colour; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};

// Marks a tile whose card is being resynced: the body under it at 45 % and out of reach,
// and a pulsing veil over it.
class RefreshingOverlay : public QWidget {
    Q_OBJECT
public:
    explicit RefreshingOverlay(QWidget *parent);
    qreal veilOpacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_pulse = nullptr;
    qreal m_opacity = 0.04;
};

// A grab handle: dragging it carries the tile's index under WidgetTile::mimeType with the
// tile, faded, as the drag image. The index is asked for when the drag starts: a tile kept
// across moves sits elsewhere by then.
class TileDragHandle : public QWidget {
    Q_OBJECT
public:
    TileDragHandle(std::function<int()> index, QWidget *tile, QWidget *parent = nullptr);
    int index() const { return m_index ? m_index() : -1; }
    // What a drag from here carries.
    QMimeData *dragData() const;
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<int()> m_index;
    QPointer<QWidget> m_tile;
    QPoint m_pressAt;
    bool m_pressed = false;
};

} // namespace solmek
