#pragma once

#include "models/task.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

class QWidget;

namespace solmek {

// The words and colours every task view uses. `now` is one clock reading; its own zone is the
// zone whose calendar days count (the local zone for QDateTime::currentDateTime()).

// "Not started", "Working on it", "Stuck", "Done" (COMPLETED and DONE), "Cancelled"; any other
// text title-cased word by word ("ON_HOLD" → "On Hold").
QString formatTaskStatus(const QString &status);
// "Today", "Tomorrow", "Yesterday", else "5 Mar"; nothing without a date. The due day is the
// date of the due time's own fields, counted in calendar days from today.
std::optional<QString> formatTaskDueDate(const std::optional<QDateTime> &dueDate,
                                         const QDateTime &now = QDateTime::currentDateTime());
// The status colour: blue, red, green, or the theme's secondary (tertiary for CANCELLED) text.
QColor taskStatusTone(const QWidget *context, const QString &status);
// Due before the start of today; never for COMPLETED, CANCELLED or BLOCKED.
bool isTaskOverdue(const Task &task, const QDateTime &now = QDateTime::currentDateTime());

// 32-bit FNV-1a over the UTF-16 code units; entry 0 for an empty tag.
quint32 taskTagHash(const QString &tag);
int taskTagPaletteIndex(const QString &tag);
QColor taskTagColor(const QString &tag);

// The start of `day` in the zone of `clock`.
QDateTime taskStartOfDay(const QDate &day, const QDateTime &clock);

} // namespace solmek
