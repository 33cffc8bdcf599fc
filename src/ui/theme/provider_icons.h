#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The icon asset of a provider or source key (any case); the fallback when the key is
// absent, empty or unknown.
std::optional<QString> providerIconAsset(const std::optional<QString> &key,
                                         const std::optional<QString> &fallback = std::nullopt);
// Every key the table knows (lower case).
QStringList providerIconKeys();

} // namespace solmek
