#include "providers/vertical_onboarding_provider.h"

namespace solmek {

VerticalOnboardingProvider::VerticalOnboardingProvider(QObject *parent) : QObject(parent) {}

} // namespace solmek
