#pragma once

#include <QLabel>

namespace solmek {

// Plain text on one line, cut with an ellipsis at the width it gets; it asks for no width of
// its own, so a long text never widens what holds it.
class OneLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit OneLineLabel(QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace solmek
