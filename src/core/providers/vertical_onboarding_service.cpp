/*
 * Reads and writes the onboarding state as compact JSON text under one preference key. Loading
 * falls back to an empty state, while saving reports failure by throwing.
 */
#include "providers/vertical_onboarding_service.h"

#include "platform/preferences.h"

#include <QJsonDocument>

#include <stdexcept>

namespace solmek {

namespace {
QString key() { return QString::fromLatin1(VerticalOnboardingState::preferenceKey); }
} // namespace

VerticalOnboardingState VerticalOnboardingService::loadState()
{
    try {
        const std::optional<QString> text = Preferences::getString(key());
        if (!text)
            return {};
        const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8());
        // Text that is not valid JSON gives a null document, so it ends here too.
        if (!doc.isObject())
            return {};
        return VerticalOnboardingState::fromJson(doc.object());
    } catch (...) {
        // Loading runs inside the provider's constructor, where an escaping exception would stop
        // it from being built.
        return {};
    }
}

void VerticalOnboardingService::saveState(const VerticalOnboardingState &state)
{
    Preferences::setValue(key(), QString::fromUtf8(QJsonDocument(state.toJson()).toJson(QJsonDocument::Compact)));
    // QSettings may delay its writing, so the sync must come before status can show a failed
    // write.
    Preferences::sync();
    if (Preferences::settings().status() != QSettings::NoError)
        throw std::runtime_error("vertical onboarding state could not be written");
}

void VerticalOnboardingService::resetState() { Preferences::remove(key()); }

} // namespace solmek
