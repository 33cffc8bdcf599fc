#pragma once

#include "kit/kit_button.h"

class QVariantAnimation;

namespace solmek {

// An option of an interview question: a checkable pill, filled with the interview's indigo
// while chosen. The card decides the chosen state; a press only reports the tap.
class OnboardingQAChip : public KitButton {
    Q_OBJECT
public:
    OnboardingQAChip(const QString &option, bool selected, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }

    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped();

protected:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_anim = nullptr;
    qreal m_mix = 0; // 0 unselected, 1 selected
};

} // namespace solmek
