#pragma once

#include <QWidget>

namespace solmek {

class ElegantSurfaceLabel;

// One point of a list: a small dot in `txtPrimary`, then the text wrapping beside it.
class ElegantBulletRow : public QWidget {
    Q_OBJECT
public:
    explicit ElegantBulletRow(const QString &text, QWidget *parent = nullptr);

    ElegantSurfaceLabel *textLabel() const { return m_text; }
    // The dot, in this widget's coordinates.
    QRect dotRect() const;

    static constexpr int kDot = 5;
    static constexpr int kDotTop = 7;
    static constexpr int kDotGap = 8;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElegantSurfaceLabel *m_text = nullptr;
};

} // namespace solmek
