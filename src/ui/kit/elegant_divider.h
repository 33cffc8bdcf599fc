#pragma once

#include <QMargins>
#include <QWidget>

#include <optional>

namespace solmek {

// A hairline between blocks of content: 1 px of black at alpha 0.04 in either mode, inside
// the optional padding.
class ElegantDivider : public QWidget {
    Q_OBJECT
public:
    explicit ElegantDivider(std::optional<QMargins> padding = std::nullopt, QWidget *parent = nullptr);

    static QColor lineColor();
    // The line, in this widget's coordinates.
    QRect lineRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kThickness = 1;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace solmek
