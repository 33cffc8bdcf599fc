/*
 * Provides a primary button that is switched on and off through its press handler, and a
 * fixed-height slot that centres a button vertically.
 */
#include "features/onboarding_lab/lab_continue_button.h"

#include "features/onboarding_lab/lab_research_style.h"
#include "theme/styles/lab_style.h"

#include <QVBoxLayout>

namespace solmek {

LabContinueButton::LabContinueButton(const QString &label, bool enabled, QWidget *parent)
    : PrimaryButton(label, {}, parent)
{
    setObjectName(QStringLiteral("labContinue"));
    setActionEnabled(enabled);
}

void LabContinueButton::setActionEnabled(bool enabled)
{
    // An empty handler is what disables the button, so enabling passes a lambda that does nothing
    // instead of `{}`.
    if (enabled)
        setOnPressed([] {});
    else
        setOnPressed({});
}

TextStyle LabContinueButton::labelStyle() const { return LabResearchStyle::continueLabel(); }

QWidget *labActionSlot(QWidget *button)
{
    // Created without a parent, so the caller must place or own it; the layout makes `button` its
    // child.
    auto *slot = new QWidget;
    slot->setFixedHeight(LabStyle::actionHeight);
    auto *column = new QVBoxLayout(slot);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(button, 0, Qt::AlignVCenter);
    return slot;
}

} // namespace solmek
