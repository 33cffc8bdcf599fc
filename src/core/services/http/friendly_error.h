#pragma once

#include <QString>

#include <optional>

namespace solmek {

// What the friendly error view offers beside the sentence.
enum class FriendlyErrorCta {
    retry,     // try the same thing again
    none,      // nothing to offer
    signIn,    // sign in again
    reconnect, // reconnect the outside service named by `provider`
};

// A failure as the assistant tells it to the user.
struct FriendlyError {
    QString title;
    QString message;
    FriendlyErrorCta cta = FriendlyErrorCta::retry;
    // The outside service key; set only for an expired connection.
    std::optional<QString> provider;

    bool operator==(const FriendlyError &) const = default;
};

} // namespace solmek
