#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace solmek {

// "How often should I check this?": the five cadence choices, `current` marked. The chosen
// minutes, or nothing when the dialog closes without a choice.
QCoro::Task<std::optional<int>> askStreamCadence(QWidget *context, int current);

// "Stop watching <name>?" with "Keep watching" and "Stop watching"; true only for the latter.
QCoro::Task<bool> confirmStopWatching(QWidget *context, QString name);

} // namespace solmek
