#pragma once

#include "kit/elegant_surface_shadow.h"

#include "theme/app_theme.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

class QPainter;
class QVBoxLayout;

namespace solmek {

// What the kit's boxes share: one child in a padded column, a shadow sibling stacked under
// the box, and the box painted over the whole widget. Subclasses decide the decoration.
class ElegantSurface : public QWidget {
    Q_OBJECT
public:
    // The surface takes ownership of the child; a previous one is deleted.
    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }
    void setPadding(QMargins padding);
    QMargins padding() const;

protected:
    explicit ElegantSurface(QMargins padding = QMargins(), QWidget *parent = nullptr);

    // Called from the subclass's constructor, once its members can answer for the shadows.
    void attachShadow(ElegantSurfaceShadow::ShadowsFn shadows, qreal radius);
    // Re-reads the shadows after the subclass changed what they depend on.
    void refreshShadow();
    // Fill and border over the whole widget; the shadows reach outside it, the sibling paints them.
    void paintSurface(QPainter &painter, BoxDecoration box) const;

    // Puts `widget` in `slot`, deleting the widget it held; false when it is already there.
    static bool replaceOwned(QPointer<QWidget> &slot, QWidget *widget);

private:
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_child;
    ElegantSurfaceShadow *m_shadow = nullptr;
};

} // namespace solmek
