#include "state/active_screen_context.h"

namespace solmek {

ActiveScreenContext::ActiveScreenContext(QObject *parent) : QObject(parent) {}

} // namespace solmek
