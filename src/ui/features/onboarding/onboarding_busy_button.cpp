/*
 * Swaps a primary button's label for a centred ring while work runs. The label is kept in m_label
 * because setBusy empties the button's text, and both setBusy and resizeEvent place the ring,
 * which no layout manages.
 */
#include "features/onboarding/onboarding_busy_button.h"

#include "features/onboarding/onboarding_qa_style.h"
#include "kit/progress_indicator.h"

#include <algorithm>

namespace solmek {

OnboardingBusyButton::OnboardingBusyButton(const QString &label, std::function<void()> onPressed, int spinnerSize,
                                           qreal spinnerAlpha, QWidget *parent)
    : PrimaryButton(label, std::move(onPressed), parent), m_label(label)
{
    setAccessibleName(label);
    m_spinner = new CircularLoader(this);
    m_spinner->setFixedSize(spinnerSize, spinnerSize);
    m_spinner->setStrokeWidth(OnboardingQAStyle::spinnerStroke);
    m_spinner->setColor(withAlpha(OnboardingQAStyle::spinnerInk(), spinnerAlpha));
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spinner->hide();
}

void OnboardingBusyButton::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    // The width stays that of the label, so the row does not jump.
    const int hint = PrimaryButton::sizeHint().width();
    // The hint is read before the text is emptied, so it still measures the label. A visible
    // button 180 wide with a hint of 150 stays at 180; a hidden one takes 150. Zero lifts the
    // floor again.
    setMinimumWidth(busy ? (isVisible() ? std::max(width(), hint) : hint) : 0);
    setText(busy ? QString() : m_label);
    setAccessibleDescription(busy ? QStringLiteral("Busy") : QString());
    m_spinner->setVisible(busy);
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

void OnboardingBusyButton::resizeEvent(QResizeEvent *event)
{
    PrimaryButton::resizeEvent(event);
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

} // namespace solmek
