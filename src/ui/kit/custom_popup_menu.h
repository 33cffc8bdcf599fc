#pragma once

#include "kit/kit_button.h"
#include "platform/overlay_host.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPoint>
#include <QVariant>

#include <optional>

namespace solmek {

// One entry of the context menu.
struct CustomPopupItem {
    QVariant value;
    char32_t icon = 0; // glyph of the icon font, drawn at 16
    QString label;
    QColor iconColor;
    QColor textColor;
};

// A 40 px row: icon, label, hover fill.
class CustomPopupMenuRow : public KitButton {
    Q_OBJECT
public:
    CustomPopupMenuRow(const CustomPopupItem &item, QWidget *parent = nullptr);
    QVariant value() const { return m_item.value; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CustomPopupItem m_item;
};

// The menu's route: a transparent tap catcher over the window and the menu at its point.
class CustomPopupOverlay : public OverlayEntry {
    Q_OBJECT
public:
    CustomPopupOverlay(const QList<CustomPopupItem> &items, QPoint position, QWidget *parent = nullptr);

    QWidget *menu() const { return content(); }
    QList<CustomPopupMenuRow *> rows() const { return m_rows; }

    // Top-left of the menu for a point in a window, as the menu is placed.
    static QPoint place(QPoint position, QSize window, int itemCount);

    static constexpr int kMinWidth = 180;
    static constexpr int kRowHeight = 40;
    static constexpr int kInset = 6;
    static constexpr int kEdge = 8;

protected:
    void layoutContent() override;

private:
    QPoint m_position;
    QList<CustomPopupMenuRow *> m_rows;
};

// The kit's context menu at a point in window coordinates (a secondary click). Completes
// with the chosen value, or nothing when closed by a tap outside or Escape. Not counted as a
// modal.
class CustomPopupMenu {
public:
    CustomPopupMenu() = delete;

    static QCoro::Task<std::optional<QVariant>> show(QWidget *context, QList<CustomPopupItem> items, QPoint position);

    template <typename T>
    static QCoro::Task<std::optional<T>> showTyped(QWidget *context, QList<CustomPopupItem> items, QPoint position)
    {
        const std::optional<QVariant> v = co_await show(context, std::move(items), position);
        if (!v)
            co_return std::nullopt;
        co_return v->template value<T>();
    }
};

} // namespace solmek
