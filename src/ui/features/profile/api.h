#pragma once

// What other features may use of the business profile: the editors and lists the leader
// profile of the home opens.
#include "features/profile/competitors_section.h"
#include "features/profile/instructions_page.h"
#include "features/profile/research_context_page.h"
#include "features/profile/tracker_list_page.h"
