#pragma once

// What other features may use of the tasks feature: the task words and colours (due labels on
// contact and follow-up pages, status labels on member pages), the pill and tag chips, and the
// pickers that change one field of a task.
#include "features/tasks/task_pickers.h"
#include "features/tasks/task_status_pill.h"
#include "features/tasks/task_tag_chip.h"
#include "features/tasks/task_visuals.h"
