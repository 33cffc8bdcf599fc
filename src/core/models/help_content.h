#pragma once

#include "models/help_topic.h"

#include <QString>

#include <optional>

namespace solmek {

// The help topic that documents the page at a route path, or none. The topics' pages come
// with the help hub; until then no path names one.
std::optional<HelpTopic> routeToHelpTopic(const QString &path);

} // namespace solmek
