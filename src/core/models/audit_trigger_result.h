#pragma once

#include <QString>

#include <optional>

namespace solmek {

// The answer to a request to start an audit.
struct AuditTriggerResult {
    bool accepted = false;
    // For the user; none when the backend gave none.
    std::optional<QString> message;
};

} // namespace solmek
