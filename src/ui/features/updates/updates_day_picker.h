#pragma once

#include "kit/elegant_picker_dialogs.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <optional>

namespace solmek {

class ElegantCalendarWidget;
class TextActionButton;

// The feed's day filter: a month calendar from 1 January 2020 to today, "Cancel" and "OK". A
// tap only marks a day; "OK" closes with the marked day (the one shown at opening when none was
// tapped), "Cancel", Escape or a tap outside with nothing.
class UpdatesDayPickerDialog : public ElegantPickerFrame {
    Q_OBJECT
public:
    static QDate firstDay() { return QDate(2020, 1, 1); }

    UpdatesDayPickerDialog(const QDate &initial, const QDate &today, QWidget *parent = nullptr);

    QDate markedDay() const { return m_marked; }
    QDate lastDay() const { return m_last; }
    ElegantCalendarWidget *calendar() const { return m_calendar; }
    TextActionButton *okButton() const { return m_ok; }
    TextActionButton *cancelButton() const { return m_cancel; }

    // Opens the dialog over `context`'s window; the day picked, or none.
    static QCoro::Task<std::optional<QDate>> pick(QWidget *context, std::optional<QDate> selected, QDate today);

private:
    QDate m_first;
    QDate m_last;
    QDate m_marked;
    ElegantCalendarWidget *m_calendar = nullptr;
    TextActionButton *m_ok = nullptr;
    TextActionButton *m_cancel = nullptr;
};

} // namespace solmek
