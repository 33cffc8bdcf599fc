#pragma once

#include <QMargins>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace solmek {

enum class ShimmerShape { rectangle, circle };

// A grey placeholder shape with a light band sweeping across it every 1.5 s.
class ShimmerLoader : public QWidget {
    Q_OBJECT
public:
    // No width: as wide as the parent gives.
    ShimmerLoader(std::optional<qreal> width, qreal height, qreal borderRadius = 4,
                  ShimmerShape shape = ShimmerShape::rectangle, QMargins margin = {}, QWidget *parent = nullptr);

    void setShimmerWidth(std::optional<qreal> width);
    std::optional<qreal> shimmerWidth() const { return m_width; }
    qreal shimmerHeight() const { return m_height; }
    ShimmerShape shape() const { return m_shape; }
    bool isAnimating() const;
    // The band's centre in the box's alignment space (-1 left edge, 1 right edge).
    qreal value() const { return m_value; }

    QSize sizeHint() const override;

    static constexpr int kPeriodMs = 1500;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void applySize();

    std::optional<qreal> m_width;
    qreal m_height;
    qreal m_radius;
    ShimmerShape m_shape;
    QMargins m_margin;
    QVariantAnimation *m_anim = nullptr;
    qreal m_value = -2;
};

} // namespace solmek
