#pragma once

#include "features/chat/api.h"

namespace solmek {

// The onboarding pages' shimmering placeholder while a page loads or is about to leave: a
// heading, a line and three card-sized blocks, one light band sweeping across them. It draws
// on the shared frame clock, and only while it is shown.
class OnboardingSkeleton : public TickedWidget {
    Q_OBJECT
public:
    explicit OnboardingSkeleton(QWidget *parent = nullptr);

    // Where the band is in its cycle, 0..1, on the shared clock.
    static qreal phaseAt(qint64 ms);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace solmek
