#pragma once

#include <QWidget>

namespace solmek {

// The onboarding pages' shimmering placeholder while a page loads or is about to leave: a
// heading, a line and three card-sized blocks. (Least form.)
class OnboardingSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingSkeleton(QWidget *parent = nullptr);
};

} // namespace solmek
