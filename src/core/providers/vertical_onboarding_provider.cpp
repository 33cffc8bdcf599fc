#include "providers/vertical_onboarding_provider.h"

namespace solmek {

VerticalOnboardingProvider::VerticalOnboardingProvider(QObject *parent) : QObject(parent) {}

void VerticalOnboardingProvider::setSelection(const QString &key, const QVariant &value)
{
    if (m_selections.value(key) == value && m_selections.contains(key))
        return;
    m_selections.insert(key, value);
    Q_EMIT changed();
}

} // namespace solmek
