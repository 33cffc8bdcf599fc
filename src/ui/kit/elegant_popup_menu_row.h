#pragma once

#include "kit/elegant_button_base.h"
#include "kit/elegant_popup_menu_item.h"

class QVariantAnimation;

namespace solmek {

// One row of the elegant popup menu: icon, one-line label, a check when selected.
// Reported to assistive technology as a menu item with its checked and disabled state.
class ElegantPopupMenuRow : public ElegantButtonBase {
    Q_OBJECT
public:
    ElegantPopupMenuRow(const ElegantPopupItem &item, const QColor &accent, std::function<void()> onTap,
                        QWidget *parent = nullptr);

    const ElegantPopupItem &item() const { return m_item; }
    void setItem(const ElegantPopupItem &item);
    bool isSelected() const { return m_item.selected; }

    QColor labelColor() const;
    QColor iconColor() const;
    int labelWeight() const { return m_item.selected ? 600 : 500; }
    qreal hoverAlpha() const { return m_hoverT; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kHeight = 36;

protected:
    TextStyle labelStyle() const override;
    void stateChanged() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintIcon(QPainter &painter, const QRectF &box) const;
    // Disabled, selected and destructive rows colour label and icon alike; `rest` otherwise.
    QColor stateColor(const QColor &rest) const;

    ElegantPopupItem m_item;
    QColor m_accent;
    QVariantAnimation *m_hoverAnim = nullptr;
    qreal m_hoverT = 0;
};

} // namespace solmek
