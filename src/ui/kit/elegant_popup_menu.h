#pragma once

#include "kit/elegant_popup_menu_handle.h"
#include "kit/elegant_popup_menu_item.h"
#include "theme/app_theme.h"

#include <QList>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace solmek {

class ElegantPopupMenuRow;

// The body of the kit's small anchored menu: an optional header, then the rows, in a card
// of `menuWidth` that scrolls when the window is too short for it.
class ElegantPopupMenu : public QWidget {
    Q_OBJECT
public:
    ElegantPopupMenu(const QList<ElegantPopupItem> &items, std::function<void(const QVariant &)> onTap,
                     const ElegantPopupOptions &options, QWidget *parent = nullptr);

    QList<ElegantPopupMenuRow *> rows() const { return m_rows; }
    QWidget *header() const { return m_header; }
    bool hasDivider() const { return m_header && !m_rows.isEmpty(); }
    QList<QVariant> selectedValues() const { return m_selected; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The card's rectangle inside this widget (the rest is room for its shadow).
    QRect boxRect() const;
    int shadowMargin() const { return m_margin; }
    // Selection accent: the brand accent in dark mode, the scheme's indigo in light mode.
    QColor accent() const;
    // Gives keyboard focus to the selected row, else the first enabled one.
    void focusFirstRow();

    // What showElegantPopup does.
    static ElegantPopupHandle open(QWidget *anchor, const QList<ElegantPopupItem> &items,
                                   std::function<void(const QVariant &)> onSelected, ElegantPopupOptions options);

    // Estimated height of the card: 36 px a row, the 6 px insets and the header.
    static int estimateHeight(int rowCount, int headerHeight, bool divider);
    // Where the card goes: anchor and available area in overlay coordinates.
    static QRect placeBox(const QRect &anchor, const QSize &area, int menuWidth, PopupAlign align, int estimatedHeight);

    static constexpr int kRowHeight = 36;
    static constexpr int kInset = 6;
    static constexpr qreal kRadius = 10;
    static constexpr int kEdge = 8;
    static constexpr int kGapToAnchor = 4;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handleTap(ElegantPopupMenuRow *row);
    void moveFocus(int step);
    ShadowList shadows() const;

    std::function<void(const QVariant &)> m_onTap;
    bool m_multiSelect = false;
    QList<QVariant> m_selected;
    QList<ElegantPopupMenuRow *> m_rows;
    QWidget *m_header = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_layout = nullptr;
    int m_margin = 0;
};

// Opens the menu next to `anchor`, which must be on screen; returns at once. The choice is
// reported through `onSelected`; nothing is reported when the menu closes without one.
// An anchor that is not shown, or a window without an overlay host, shows nothing and
// yields a handle that is already dismissed.
ElegantPopupHandle showElegantPopup(QWidget *anchor, const QList<ElegantPopupItem> &items,
                                    std::function<void(const QVariant &)> onSelected, ElegantPopupOptions options = {});

// The same with values of type T: showElegantPopup<TaskStatus>(anchor, items, [](TaskStatus s) { ... }).
template <typename T>
ElegantPopupHandle showElegantPopup(QWidget *anchor, const QList<ElegantPopupItem> &items,
                                    std::function<void(T)> onSelected, ElegantPopupOptions options = {})
{
    return showElegantPopup(anchor, items,
                            std::function<void(const QVariant &)>([cb = std::move(onSelected)](const QVariant &v) {
                                if (cb)
                                    cb(v.template value<T>());
                            }),
                            std::move(options));
}

} // namespace solmek
