#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

namespace solmek {

struct ElegantPickerItem {
    QVariant value;
    QString label;
};

// The list picker's answer: present when a row was chosen (its value may itself be empty),
// absent when the dialog was closed.
struct ElegantPickerResult {
    QVariant value;
};

// A dialog of short choices with a check on the current value; the current row does nothing
// when tapped. Counts as an open modal while shown.
QCoro::Task<std::optional<ElegantPickerResult>> showElegantPicker(QWidget *context, QVariant currentValue,
                                                                  QList<ElegantPickerItem> items, QString title);

// The day of `initialDate` clamped to [firstDate, lastDate]; nullopt when the range is empty.
std::optional<QDate> clampPickerDay(const QDate &day, const QDate &firstDate, const QDate &lastDate);

// A dialog with the month calendar; "Done" returns the chosen day at local midnight,
// always a day of [firstDate, lastDate] (an initial date or "Today" outside it is clamped;
// an empty range disables "Done"). With `onClear`, "Clear due date" runs it and closes.
// Counts as an open modal while shown.
QCoro::Task<std::optional<QDateTime>> showElegantDatePicker(QWidget *context, QDate firstDate, QDateTime initialDate,
                                                            QDate lastDate, std::function<void()> onClear = {},
                                                            QString title = QStringLiteral("Pick a due date"));

} // namespace solmek
