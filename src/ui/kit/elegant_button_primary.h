#pragma once

#include "kit/elegant_button_base.h"

class QVariantAnimation;

namespace solmek {

// The main action of a page, card or dialog: the accent gradient, white label, a darkening
// overlay on hover and press; grey and forbidden without an action.
class PrimaryButton : public ElegantButtonBase {
    Q_OBJECT
public:
    explicit PrimaryButton(const QString &label = {}, std::function<void()> onPressed = {}, QWidget *parent = nullptr);

    // Fills the parent's width instead of hugging the label.
    void setFillWidth(bool fill);

    bool isPressed() const { return isDown(); }
    // The overlay the current state asks for (the painted one follows it over 120 ms).
    QColor targetOverlay() const;
    // White on the gradient; dark on the grey of a disabled button, following the fill's change.
    QColor labelColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kHeight = 44;
    static constexpr qreal kRadius = 8;

protected:
    TextStyle labelStyle() const override;
    void stateChanged() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_overlayAnim = nullptr;
    QVariantAnimation *m_fillAnim = nullptr;
    qreal m_overlayAlpha = 0;
    qreal m_enabledMix = 0; // 0 grey, 1 gradient
};

} // namespace solmek
