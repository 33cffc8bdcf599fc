#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace solmek {

// Tiles side by side, each an equal share of the width, 8 px apart and none at the ends.
class ElegantStatsRow : public QWidget {
    Q_OBJECT
public:
    explicit ElegantStatsRow(const QList<QWidget *> &tiles = {}, QWidget *parent = nullptr);

    void addTile(QWidget *tile);
    int tileCount() const;

private:
    QHBoxLayout *m_layout = nullptr;
};

} // namespace solmek
