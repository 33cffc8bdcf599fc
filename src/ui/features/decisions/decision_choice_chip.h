#pragma once

#include "kit/kit_button.h"

#include <QColor>

#include <functional>

namespace solmek {

// One choice of the decision editor's priority or status row: filled with its colour while
// chosen, outlined in it otherwise. Assistive technology sees a radio button and whether it is
// the chosen one; a press (or its Press action) chooses it.
class DecisionChoiceChip : public KitButton {
    Q_OBJECT
public:
    using ColorFn = std::function<QColor(const QWidget *context)>;

    DecisionChoiceChip(const QString &label, ColorFn color, QWidget *parent = nullptr);

    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen);
    QColor color() const { return m_color(this); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorFn m_color;
    bool m_chosen = false;
};

} // namespace solmek
