#pragma once

#include "kit/elegant_button_base.h"

namespace solmek {

// The quiet secondary action ("Back", "Cancel", "Save"): no fill at rest, a tint on hover
// and a stronger one while pressed; nothing at all without an action.
class TextActionButton : public ElegantButtonBase {
    Q_OBJECT
public:
    explicit TextActionButton(const QString &label = {}, std::function<void()> onPressed = {},
                              QWidget *parent = nullptr);

    void setPressedFill(std::optional<QColor> fill);
    void setHoverFill(std::optional<QColor> fill);
    QColor pressedFill() const;
    QColor hoverFill() const;
    // The fill the current state paints.
    QColor currentFill() const;

    void setTextStyle(const TextStyle &style);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr qreal kRadius = AppTheme::radiusSmall;

protected:
    TextStyle labelStyle() const override { return m_style; }
    int glyphSize() const override { return m_style.pixelSize; }
    void stateChanged() override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QColor> m_pressedFill;
    std::optional<QColor> m_hoverFill;
    TextStyle m_style = AppTheme::bodyMedium();
};

} // namespace solmek
