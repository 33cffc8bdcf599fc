#pragma once

#include "theme/app_theme.h"

#include <QLabel>

#include <array>
#include <functional>

namespace solmek {

// A text of the kit: a style of the type scale and a colour token, re-read whenever the
// mode in effect changes.
class ElegantSurfaceLabel : public QLabel {
    Q_OBJECT
public:
    using ColorFn = std::function<QColor(const QWidget *context)>;

    ElegantSurfaceLabel(const QString &text, const TextStyle &style, ColorFn color, QWidget *parent = nullptr);

    void setTextStyle(const TextStyle &style);
    void setColorFn(ColorFn color);
    QColor textColor() const;

    // Wrapped text is shaped anew on every ask, and a layout asks many times for the same
    // widths; the last few answers are kept for the text they were measured for.
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColor();

    struct MeasuredHeight {
        int width = -1;
        int height = 0;
    };
    mutable QString m_measuredText;
    mutable int m_measuredShape = 0;
    mutable std::array<MeasuredHeight, 4> m_measured;
    mutable int m_nextMeasured = 0;

    TextStyle m_style;
    ColorFn m_color;
    bool m_applying = false;
};

} // namespace solmek
