#pragma once

#include "features/chat/api.h"

#include <QList>
#include <QRectF>

class QPainter;

namespace solmek {

// One grey placeholder block, in its widget's coordinates.
struct SkeletonShape {
    QRectF rect;
    qreal radius = 4;
};

// Paints `shapes` in the shimmer grey with one light band sweeping across them on the shared
// frame clock.
void paintSkeletonShapes(QPainter &painter, const QWidget *widget, const QList<SkeletonShape> &shapes);

// The onboarding pages' shimmering placeholder while a page loads or is about to leave, shaped
// like the step page: a header (title and subtitle), a progress block (label row, thin bar, five
// chips) and a step card (icon beside two bars, two lines, a caption, a content block and a
// button). It draws on the shared frame clock, and only while it is shown.
class OnboardingSkeleton : public TickedWidget {
    Q_OBJECT
public:
    explicit OnboardingSkeleton(QWidget *parent = nullptr);

    // Where the band is in its cycle, 0..1, on the shared clock.
    static qreal phaseAt(qint64 ms);
    // The blocks at `width`, top to bottom: the header, the progress block, then the card's.
    static QList<SkeletonShape> shapesFor(int width);
    // The step card's frame at `width`.
    static QRectF cardFor(int width);
    // Widths of the chip blocks, in order.
    static QList<int> chipWidths();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace solmek
