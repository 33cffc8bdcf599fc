#pragma once

#include <QWidget>

namespace solmek {

// Drawn over the shell's frame: a toast for each newly found version. (Stand-in until the
// self-update reports versions: nothing to show, so it stays hidden and lets the pointer through.)
class UpdateToastObserver : public QWidget {
    Q_OBJECT
public:
    explicit UpdateToastObserver(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {0, 0}; }
};

} // namespace solmek
