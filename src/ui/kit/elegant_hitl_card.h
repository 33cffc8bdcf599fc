#pragma once

#include "theme/app_theme.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace solmek {

class ElegantSurfaceShadow;

// The card of a step that waits for a person's approval: `bgCard` with an accent border and
// an accent glow, so it stands out from the plain cards around it. Display only.
class ElegantHitlCard : public QWidget {
    Q_OBJECT
public:
    explicit ElegantHitlCard(QWidget *content = nullptr, QMargins padding = QMargins(), QWidget *parent = nullptr);

    // The card takes ownership of the content; a previous one is deleted.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }
    void setPadding(QMargins padding);
    QMargins padding() const;

    static ShadowList shadows();
    BoxDecoration decoration() const;
    // Without the surface the card is only its content (no fill, border or shadow).
    void setSurfaceVisible(bool visible);
    bool surfaceVisible() const { return m_surfaceVisible; }

    static constexpr qreal kRadius = AppTheme::radiusControl;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_content;
    ElegantSurfaceShadow *m_shadow = nullptr;
    bool m_surfaceVisible = true;
};

} // namespace solmek
