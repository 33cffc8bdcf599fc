#pragma once

#include "models/contact.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <optional>

class QComboBox;

namespace solmek {

class ElegantTextField;
class PrimaryButton;
class TextActionButton;

// The body of the "Add Special Day" sheet: the type, a custom name for "Other", the date (picked
// between 1900 and 2100) and the button that closes the sheet with the day. Nothing is checked.
class AddSpecialDaySheet : public QWidget {
    Q_OBJECT
public:
    explicit AddSpecialDaySheet(const QDateTime &initialDate, QWidget *parent = nullptr);

    SpecialDayType type() const { return m_type; }
    QDateTime date() const { return m_date; }
    QComboBox *typeBox() const { return m_typeBox; }
    ElegantTextField *customNameField() const { return m_custom; }
    TextActionButton *dateButton() const { return m_dateButton; }
    PrimaryButton *addButton() const { return m_add; }
    // The day the button closes the sheet with.
    SpecialDay day() const;

    static SpecialDay fromValue(const QVariant &value);

private:
    QCoro::Task<void> pickDate();
    void showDate();

    SpecialDayType m_type = SpecialDayType::BIRTHDAY;
    QDateTime m_date;
    QComboBox *m_typeBox = nullptr;
    ElegantTextField *m_custom = nullptr;
    TextActionButton *m_dateButton = nullptr;
    PrimaryButton *m_add = nullptr;
};

// Opens the sheet; the day, or none when it was closed any other way.
QCoro::Task<std::optional<SpecialDay>> showAddSpecialDaySheet(QWidget *context, QDateTime initialDate);

} // namespace solmek
