#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

namespace solmek {

// The quiet layer behind the signed-out pages: two soft halos, a dot grid and two patches of
// fine lines. It never takes pointer input.
class AuthLayoutBackground : public QWidget {
    Q_OBJECT
public:
    explicit AuthLayoutBackground(QWidget *parent = nullptr);

    // Dot centres every 40 px from (20, 20) while inside `size`.
    static QList<QPointF> dotCentres(QSizeF size);
    // Line rows every 8 px from 0 while inside `height`.
    static QList<qreal> lineRows(qreal height);

    static void paintDotGrid(QPainter &painter, QSizeF size, const QColor &color);
    static void paintFineLines(QPainter &painter, QSizeF size, const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace solmek
