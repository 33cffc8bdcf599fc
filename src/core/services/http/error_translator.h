#pragma once

#include "services/http/friendly_error.h"

#include <QString>

#include <exception>
#include <optional>

namespace solmek {

// Turns a failure that a page caught into what the user is told. `what` names what was being
// loaded and only shapes the default title. Reads nothing but the error; never throws.
FriendlyError translateError(const std::exception &error, const std::optional<QString> &what = std::nullopt);
FriendlyError translateError(std::exception_ptr error, const std::optional<QString> &what = std::nullopt);

// The message of translateError without `what`, for a toast.
QString friendlyErrorMessage(const std::exception &error);
QString friendlyErrorMessage(std::exception_ptr error);
// What a page's failed-load view reads: a failed request as friendlyErrorMessage tells it (the
// server's own words where it gave some), never the client's raw exception text; any other
// failure its own text.
QString failureTextForView(const std::exception &error);

// "google_business" → "Google Business"; a word keeps its other letters as they are.
QString providerTitleCase(const QString &provider);

} // namespace solmek
