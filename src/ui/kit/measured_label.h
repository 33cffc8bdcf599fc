#pragma once

#include <QLabel>

#include <array>

namespace solmek {

// A QLabel that keeps its last heights for width. Wrapped text is shaped anew on every ask, and a
// layout asks many times for the same widths while it settles; the answers are kept for the text
// and shape they were measured for.
class MeasuredLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    struct MeasuredHeight {
        int width = -1;
        int height = 0;
    };
    mutable QString m_measuredText;
    mutable int m_measuredShape = 0;
    mutable std::array<MeasuredHeight, 4> m_measured;
    mutable int m_nextMeasured = 0;
};

} // namespace solmek
