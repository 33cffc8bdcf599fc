#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace solmek {

// Turns a failed ads campaign change into a short piece of advice for a small-business owner,
// chosen by the campaign's platform ("meta", "google", "linkedin", compared exactly) and by words
// of the error; a connection failure is advised on for any platform. None when nothing matches:
// the page then shows its own message for the action.
std::optional<QString> translateAdsMutationError(const std::exception &error, const QString &platform);

} // namespace solmek
