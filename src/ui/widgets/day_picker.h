#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QString>

#include <optional>

class QWidget;

namespace solmek {

// What a day pick offers: the days from `firstDate` to `lastDate`, `initialDate` shown first,
// and a line saying what the day is for.
struct DayPickRequest {
    QDate firstDate;
    QDate initialDate;
    QDate lastDate;
    QString helpText;

    bool operator==(const DayPickRequest &) const = default;
};

// The date picker the pages ask for a day; dialogs take one so tests can answer in its place.
// A cancelled pick gives none.
class DayPicker {
public:
    virtual ~DayPicker() = default;
    virtual QCoro::Task<std::optional<QDate>> pickDay(QWidget *context, DayPickRequest request) = 0;
};

// The kit's calendar dialog: its answer is always a day of the range.
class ElegantDayPicker : public DayPicker {
public:
    QCoro::Task<std::optional<QDate>> pickDay(QWidget *context, DayPickRequest request) override;
};

} // namespace solmek
