#pragma once

#include <QString>

namespace solmek {

// An ISO date (or date-time) as the projects page shows it: "31 Mar 2026". The day is the one
// written in the text, whatever its zone. Text that does not parse comes back unchanged.
QString formatProjectDate(const QString &isoText);

} // namespace solmek
