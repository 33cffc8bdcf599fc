#pragma once

// What other features may use of the sign-in pages: the brand footer (the leader profile's end).
#include "features/auth/brand_footer.h"
