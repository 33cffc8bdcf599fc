#pragma once

#include "kit/tap_interaction.h"

#include "kit/elegant_surface.h"

#include "theme/app_theme.h"

#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

// The three shadow levels of a card, in rising order.
enum class ElegantElevation { flat, standard, lifted };

ShadowList elegantElevationShadows(ElegantElevation elevation);

// The plain card of the kit: radius 6, `bgCard`, the shadows of its elevation, an optional
// accent border. With a tap action it acts like a button (pointer, Space/Enter, accessibility).
class ElegantCard : public ElegantSurface {
    Q_OBJECT
public:
    explicit ElegantCard(QWidget *parent = nullptr);
    ElegantCard(QWidget *child, QMargins padding, ElegantElevation elevation = ElegantElevation::standard,
                QWidget *parent = nullptr);

    void setAccentColor(std::optional<QColor> accent);
    std::optional<QColor> accentColor() const { return m_accent; }

    void setElevation(ElegantElevation elevation);
    ElegantElevation elevation() const { return m_elevation; }
    ShadowList shadows() const;

    // Without a tap action the card is not interactive.
    void setOnTap(std::function<void()> onTap);
    bool isInteractive() const { return bool(m_onTap); }
    // Runs the tap action, as a completed tap or keyboard activation would.
    void activate();

    bool isHovered() const { return m_hovered; }
    bool isPressed() const { return m_tap.pressed(); }

    static constexpr qreal kRadius = AppTheme::radiusControl;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void init();

    std::optional<QColor> m_accent;
    ElegantElevation m_elevation = ElegantElevation::standard;
    std::function<void()> m_onTap;
    bool m_hovered = false;
    TapInteraction m_tap{this};
};

} // namespace solmek
