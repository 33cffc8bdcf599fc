#pragma once

#include "kit/elegant_button_base.h"

class QVariantAnimation;

namespace solmek {

class ElegantSurfaceShadow;

enum class CleanButtonVariant { primary, secondary, outline, ghost };

// A button in four variants with a loading state: while loading (or without an action)
// it fades to 0.38 and ignores taps; loading swaps the label for a small spinning ring.
class CleanButton : public ElegantButtonBase {
    Q_OBJECT
public:
    explicit CleanButton(const QString &label = {}, std::function<void()> onPressed = {},
                         CleanButtonVariant variant = CleanButtonVariant::primary, QWidget *parent = nullptr);

    void setVariant(CleanButtonVariant variant);
    CleanButtonVariant variant() const { return m_variant; }
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    void setFillWidth(bool fill);

    // White on the primary variant, `txtPrimary` on the others.
    QColor contentColor() const;
    // The variant's box: fill (a gradient for primary), border, shadows.
    ShadowList shadows() const;
    std::optional<QColor> borderColor() const;
    qreal targetOpacity() const { return isEnabled() ? 1.0 : 0.38; }
    qreal paintedOpacity() const { return m_opacity; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr qreal kRadius = AppTheme::radiusControl;
    static constexpr int kSpinnerSize = 16;

protected:
    bool canBeEnabled() const override { return !m_loading; }
    TextStyle labelStyle() const override;
    void stateChanged() override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateSpinner();

    CleanButtonVariant m_variant;
    bool m_loading = false;
    QVariantAnimation *m_fadeAnim = nullptr;
    QVariantAnimation *m_spinAnim = nullptr;
    ElegantSurfaceShadow *m_shadow = nullptr;
    qreal m_opacity = 0.38;
    qreal m_spinAngle = 0;
};

} // namespace solmek
