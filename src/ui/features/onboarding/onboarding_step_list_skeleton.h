#pragma once

#include "features/chat/api.h"

namespace solmek {

// The summary page's placeholder: `itemCount` card rows (none for 0), each an icon square, a
// title bar over a shorter one and a small square at the end, shimmering on the shared clock
// while shown.
class OnboardingStepListSkeleton : public TickedWidget {
    Q_OBJECT
public:
    explicit OnboardingStepListSkeleton(int itemCount = 5, QWidget *parent = nullptr);

    int itemCount() const { return m_count; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
};

} // namespace solmek
