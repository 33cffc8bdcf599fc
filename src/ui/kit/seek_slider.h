#pragma once

#include <QColor>
#include <QSlider>

namespace solmek {

// The seek bar of the audio strip: a thin track filled in the accent colour up to a round thumb.
// The host's position is set without a signal; only a person's move reports a value.
class SeekSlider : public QSlider {
    Q_OBJECT
public:
    SeekSlider(QColor accent, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int valueAt(int x) const;

    QColor m_accent;
};

} // namespace solmek
