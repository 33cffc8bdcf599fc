#pragma once

#include "kit/kit_button.h"

#include <QString>

namespace solmek {

// One filter of the reviews list: a neutral chip, filled while its filter narrows the list,
// with a chevron after it; a press opens the filter's menu. Checked to assistive technology
// while active.
class ReviewFilterChip : public KitButton {
    Q_OBJECT
public:
    explicit ReviewFilterChip(const QString &label, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return text(); }
    void setActive(bool active);
    bool isActive() const { return m_active; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int chevronSize = 14;

protected:
    void paintEvent(QPaintEvent *event) override;
    // A press opens the menu; the check follows the filter, not the press.
    void nextCheckState() override {}

private:
    bool m_active = false;
};

} // namespace solmek
