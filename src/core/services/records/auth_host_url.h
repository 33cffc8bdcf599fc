#pragma once

#include <QString>

namespace solmek {

// The full address of a path on the auth host, resolved by the shared HTTP client; pages that
// open such a path in the browser (the walker's connect card) cannot reach the client itself.
QString authHostUrl(const QString &path);

} // namespace solmek
