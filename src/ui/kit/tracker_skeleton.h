#pragma once

#include <QWidget>

namespace solmek {

class ShimmerLoader;

// The placeholder row of tracker lists: a round avatar and four bars.
class TrackerItemSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit TrackerItemSkeleton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ShimmerLoader *m_lastBar = nullptr;
};

} // namespace solmek
