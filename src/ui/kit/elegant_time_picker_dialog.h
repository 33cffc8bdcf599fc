#pragma once

#include "kit/elegant_picker_dialogs.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

namespace solmek {

class ElegantSegmentedControl;
class GlyphButton;
class TextActionButton;

// One part of a time (the hour or the minute): a value box between a step up and a step down.
// The arrow keys, Page Up/Down (ten steps) and the wheel step it too; it wraps at both ends.
// Assistive technology reads it as a spin box named `name` whose value is the shown text.
class ElegantTimeUnitSpinner : public QWidget {
    Q_OBJECT
public:
    ElegantTimeUnitSpinner(const QString &name, int minimum, int maximum, int value, std::function<QString(int)> format,
                           QWidget *parent = nullptr);

    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void setValue(int value);
    void stepBy(int steps);
    QString text() const { return m_format(m_value); }
    GlyphButton *upButton() const { return m_up; }
    GlyphButton *downButton() const { return m_down; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QRectF valueRect() const;

    int m_minimum;
    int m_maximum;
    int m_value;
    std::function<QString(int)> m_format;
    GlyphButton *m_up = nullptr;
    GlyphButton *m_down = nullptr;
    int m_wheelRemainder = 0;
};

// The time picker's body and state: the hour, the minute and, where the locale writes times
// with AM and PM, the period. "Done" answers the time shown.
class ElegantTimePickerDialog : public ElegantPickerFrame {
    Q_OBJECT
public:
    ElegantTimePickerDialog(const QString &title, const QTime &initialTime, const QLocale &locale = QLocale(),
                            QWidget *parent = nullptr);

    QTime selectedTime() const;
    // Whether the locale's short time format has a period (AM/PM).
    static bool usesPeriod(const QLocale &locale);

    ElegantTimeUnitSpinner *hourSpinner() const { return m_hour; }
    ElegantTimeUnitSpinner *minuteSpinner() const { return m_minute; }
    // Null on a 24-hour locale.
    ElegantSegmentedControl *periodControl() const { return m_period; }
    TextActionButton *doneButton() const { return m_done; }
    TextActionButton *cancelButton() const { return m_cancel; }

private:
    bool m_twelveHour;
    bool m_pm = false;
    ElegantTimeUnitSpinner *m_hour = nullptr;
    ElegantTimeUnitSpinner *m_minute = nullptr;
    ElegantSegmentedControl *m_period = nullptr;
    TextActionButton *m_done = nullptr;
    TextActionButton *m_cancel = nullptr;
};

// A dialog with the time picker titled `title`; "Done" answers the chosen time, closing it any
// other way answers none. Counts as an open modal while shown.
QCoro::Task<std::optional<QTime>> showElegantTimePicker(QWidget *context, QTime initialTime, QString title);

} // namespace solmek
