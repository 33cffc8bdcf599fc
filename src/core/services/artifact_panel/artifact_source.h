#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace solmek {

// Bytes fetched from an address; `saveUrl` (a path such as "/documents/<id>/content" resolves
// against the API host) is where they are written back in place, when they can be.
struct UrlSource {
    QString url;
    std::optional<QString> saveUrl;
};

// Bytes made on the client (a sheet exported as CSV); never saved in place.
struct InlineSource {};

using ArtifactSource = std::variant<UrlSource, InlineSource>;

} // namespace solmek
