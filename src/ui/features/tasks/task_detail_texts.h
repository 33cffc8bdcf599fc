#pragma once

#include "kit/elegant_tone.h"
#include "models/task.h"

#include <QString>

namespace solmek {

// What a task's page says of a task: the sentence of each history entry, and the words and
// tones of its priority and status chips.
namespace TaskDetailTexts {

// "Ana changed the status to 'Done'", "Someone moved the deadline to Tomorrow" …
QString historySentence(const TaskHistoryEntry &entry);
// "High" (HIGH and URGENT), "Low", else "Medium".
QString priorityLabel(const QString &priority);
ElegantTone priorityTone(const QString &priority);
ElegantTone statusTone(const QString &status);

} // namespace TaskDetailTexts

} // namespace solmek
