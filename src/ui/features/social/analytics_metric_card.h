#pragma once

#include "kit/clean_container.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

namespace solmek {

// One total of the analytics page: a tinted icon box, the label and the formatted value, on a
// clean card. Read by assistive tools as "label: value".
class AnalyticsMetricCard : public CleanContainer {
    Q_OBJECT
public:
    AnalyticsMetricCard(char32_t icon, QColor color, QString label, QString value, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QColor color() const { return m_color; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QColor m_color;
    QString m_label;
    QString m_value;
};

// Two columns of tiles 12 apart both ways, each as high as its width allows (aspect 1.4,
// capped on wide windows); not scrollable by itself.
class AnalyticsMetricGrid : public QWidget {
    Q_OBJECT
public:
    explicit AnalyticsMetricGrid(const QList<QWidget *> &tiles, QWidget *parent = nullptr);

    // The height of one tile at the grid's width.
    static int tileHeight(int gridWidth);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QList<QWidget *> m_tiles;
};

// Four placeholder tiles in the grid's layout while the totals load.
QWidget *buildMetricSkeletonGrid(QWidget *parent = nullptr);

} // namespace solmek
