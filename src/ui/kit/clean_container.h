#pragma once

#include "kit/elegant_surface.h"

#include "theme/app_theme.h"

#include <QMargins>
#include <QWidget>

#include <optional>

namespace solmek {

// A themed box: the clean card decoration of the mode in effect (its light shadows in
// light mode, none in dark mode) with an optional fill, border colour and corner radius.
// A fixed width or height is set with setFixedWidth()/setFixedHeight(); without one the
// box fills the width it is given.
class CleanContainer : public ElegantSurface {
    Q_OBJECT
public:
    explicit CleanContainer(QWidget *child = nullptr, QMargins padding = QMargins(),
                            qreal radius = AppTheme::radiusCard, QWidget *parent = nullptr);

    void setBackgroundColor(std::optional<QColor> color);
    void setBorderColor(std::optional<QColor> color);
    qreal radius() const { return m_radius; }

    // What is painted: fill, border, radius and (drawn under the box) the shadows.
    BoxDecoration decoration() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QColor> m_background;
    std::optional<QColor> m_border;
    qreal m_radius;
};

} // namespace solmek
