#pragma once

#include "theme/app_theme.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace solmek {

// The shadows of a kit surface. A widget cannot paint outside its own rectangle, so the
// shadow lives in a sibling stacked just under the surface and follows its geometry; the
// surface's own size and place in a layout stay exactly those of its visible box.
class ElegantSurfaceShadow : public QWidget {
    Q_OBJECT
public:
    // Read on every refresh, so the list follows the mode and the surface's state.
    using ShadowsFn = std::function<ShadowList()>;

    ElegantSurfaceShadow(QWidget *target, ShadowsFn shadows, qreal radius);

    // Re-reads the shadow list (after a change of elevation or theme mode).
    void refresh();
    const ShadowList &shadows() const { return m_shadows; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followTarget();
    void syncGeometry();

    QPointer<QWidget> m_target;
    ShadowsFn m_shadowsFn;
    ShadowList m_shadows;
    qreal m_radius = 0;
    int m_reach = 0;
};

} // namespace solmek
