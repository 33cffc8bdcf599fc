#pragma once

// What other features may use of the business profile: the editors and lists the leader
// profile of the home opens, and the tracked profile card and page.
#include "features/profile/competitors_section.h"
#include "features/profile/instructions_page.h"
#include "features/profile/research_context_page.h"
#include "features/profile/social_profile_card.h"
#include "features/profile/tracked_page_detail_page.h"
#include "features/profile/tracker_list_page.h"
