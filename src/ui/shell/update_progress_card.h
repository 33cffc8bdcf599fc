#pragma once

#include <QWidget>

namespace solmek {

// Drawn over everything in the shell: the card of a running, finished or failed update download.
// (Stand-in until the self-update downloads: nothing to show, so it stays hidden.)
class UpdateProgressCard : public QWidget {
    Q_OBJECT
public:
    explicit UpdateProgressCard(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {0, 0}; }
};

} // namespace solmek
