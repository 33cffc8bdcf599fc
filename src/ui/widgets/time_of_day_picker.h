#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QTime>

#include <optional>

class QWidget;

namespace solmek {

// The time-of-day picker the pages ask for an hour and minute; dialogs take one so tests can
// answer in its place. A cancelled pick gives none.
class TimeOfDayPicker {
public:
    virtual ~TimeOfDayPicker() = default;
    virtual QCoro::Task<std::optional<QTime>> pickTime(QWidget *context, QTime initialTime, QString helpText) = 0;
};

// The kit's time dialog, in the locale's clock (AM/PM where the locale writes it).
class ElegantTimeOfDayPicker : public TimeOfDayPicker {
public:
    QCoro::Task<std::optional<QTime>> pickTime(QWidget *context, QTime initialTime, QString helpText) override;
};

} // namespace solmek
