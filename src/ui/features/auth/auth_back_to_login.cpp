/*
 * Sets one text button, centred and without margins, in a widget of its own.
 */
#include "features/auth/auth_back_to_login.h"

#include <QHBoxLayout>

namespace solmek {

AuthBackToLogin::AuthBackToLogin(std::function<void()> onPressed, const QString &label, QWidget *parent)
    : QWidget(parent), m_onPressed(std::move(onPressed))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = new TextActionButton(label, m_onPressed, this);
    m_button->setTextStyle(AppTheme::labelLarge());
    m_button->setContentTone(AppTheme::accent());
    row->addWidget(m_button, 0, Qt::AlignHCenter);
}

// m_onPressed stays stored here while the button holds nullptr, which is how a later true brings
// the action back.
void AuthBackToLogin::setActionEnabled(bool enabled) { m_button->setOnPressed(enabled ? m_onPressed : nullptr); }

} // namespace solmek
