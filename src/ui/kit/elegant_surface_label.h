#pragma once

#include "kit/measured_label.h"
#include "theme/app_theme.h"

#include <functional>

namespace solmek {

// A text of the kit: a style of the type scale and a colour token, re-read whenever the
// mode in effect changes.
class ElegantSurfaceLabel : public MeasuredLabel {
    Q_OBJECT
public:
    using ColorFn = std::function<QColor(const QWidget *context)>;

    ElegantSurfaceLabel(const QString &text, const TextStyle &style, ColorFn color, QWidget *parent = nullptr);

    void setTextStyle(const TextStyle &style);
    void setColorFn(ColorFn color);
    QColor textColor() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColor();

    TextStyle m_style;
    ColorFn m_color;
    bool m_applying = false;
};

} // namespace solmek
