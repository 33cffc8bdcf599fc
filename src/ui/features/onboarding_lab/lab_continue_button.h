#pragma once

#include "kit/elegant_button_primary.h"

namespace solmek {

// The continue button of the lab's research, profile and goal pick screens: the kit's primary
// button (the accent gradient, 8 px corners) with a 16 px semibold label. Moving on is the real
// flow's; an enabled one does nothing when tapped.
class LabContinueButton : public PrimaryButton {
    Q_OBJECT
public:
    explicit LabContinueButton(const QString &label, bool enabled = true, QWidget *parent = nullptr);

    // Enabled does nothing on a tap; disabled is the kit's grey.
    void setActionEnabled(bool enabled);

protected:
    TextStyle labelStyle() const override;
};

// `button` centred in a box of the lab's 48 px action height.
QWidget *labActionSlot(QWidget *button);

} // namespace solmek
