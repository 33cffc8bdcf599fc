#include "models/help_content.h"

namespace solmek {

std::optional<HelpTopic> routeToHelpTopic(const QString &) { return std::nullopt; }

} // namespace solmek
