#pragma once

// What the shell may use of the team feature: the team pill of the top bar and its switcher
// popup.
#include "features/team/team_pill.h"
#include "features/team/team_switcher_popup.h"
// The team switch sheet (the mobile home's pill).
#include "features/team/team_switch_modal.h"
