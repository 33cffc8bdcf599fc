#pragma once

// What other features may use of the dashboard: the holder that tells a home's cards whose
// workspace they are in.
#include "features/dashboard/home_context_bridge.h"
