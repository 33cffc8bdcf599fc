#pragma once

// What other features may use of the dashboard: the holder that tells a home's cards whose
// workspace they are in, and the review sheet of a memory capture.
#include "features/dashboard/home_context_bridge.h"
#include "features/dashboard/memory_review_sheet.h"
// The card carousel and the reorder sheet (the mobile home's card feed).
#include "features/dashboard/mobile_widget_carousel.h"
#include "features/dashboard/reorder_widgets_sheet.h"
// The digest player (the command hub plays the latest digest through it).
#include "features/dashboard/digest_audio_player.h"
