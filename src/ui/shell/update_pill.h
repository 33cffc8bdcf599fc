#pragma once

#include <QWidget>

namespace solmek {

// The rail's update button. (Stand-in until the self-update shows what it found: no update is
// known yet, so it takes no room and shows nothing.)
class UpdatePill : public QWidget {
    Q_OBJECT
public:
    explicit UpdatePill(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {0, 0}; }
};

} // namespace solmek
