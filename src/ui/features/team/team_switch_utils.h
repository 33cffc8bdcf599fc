#pragma once

#include "models/session_team_membership.h"

class QWidget;

namespace solmek {

// Start a switch of workspace from anywhere: both open "/switching" (replacing the location)
// with the target's name in the query. A second start within 500 ms of the first does nothing.
void switchToTeam(QWidget *context, const SessionTeamMembership &membership);
void switchToPersonal(QWidget *context);

// The location of the switching page for a target name ("Switching to " + name).
QString teamSwitchingLocation(const QString &targetName);

// Test-only: forget a start that is still being swallowed.
void resetTeamSwitchGuardForTesting();

} // namespace solmek
