#pragma once

#include "kit/elegant_picker.h"
#include "kit/kit_button.h"
#include "platform/overlay_host.h"

#include <QDate>
#include <QDateTime>

class QVBoxLayout;

namespace solmek {

class ElegantCalendarWidget;
class TextActionButton;

// The frame both pickers share: dimmed barrier, a card with the title, a rule and the body.
class ElegantPickerFrame : public OverlayEntry {
    Q_OBJECT
public:
    ElegantPickerFrame(const QString &title, int minWidth, int maxWidth, int maxHeight, QWidget *parent = nullptr);

    QVBoxLayout *bodyLayout() const { return m_body; }
    QWidget *box() const { return m_box; }

protected:
    void layoutContent() override;
    // The box is placed again when its contents ask for another size (a dialog opened over a
    // shown page measures its contents only once they are polished).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_box = nullptr;
    QVBoxLayout *m_body = nullptr;
    int m_minWidth;
    int m_maxWidth;
    int m_maxHeight;
};

// One row of the list picker.
class ElegantPickerRow : public KitButton {
    Q_OBJECT
public:
    ElegantPickerRow(const ElegantPickerItem &item, bool current, QWidget *parent = nullptr);
    bool isCurrent() const { return m_current; }
    QVariant value() const { return m_value; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariant m_value;
    bool m_current;
};

// The date picker's body and state.
class ElegantDatePickerDialog : public ElegantPickerFrame {
    Q_OBJECT
public:
    ElegantDatePickerDialog(const QString &title, const QDate &firstDate, const QDateTime &initialDate,
                            const QDate &lastDate, std::function<void()> onClear, QWidget *parent = nullptr);

    // The day "Done" would return (nullopt: "Done" is disabled).
    std::optional<QDate> selectedDay() const { return m_selected; }
    std::optional<QDateTime> doneValue() const;
    ElegantCalendarWidget *calendar() const { return m_calendar; }
    TextActionButton *doneButton() const { return m_done; }
    TextActionButton *cancelButton() const { return m_cancel; }
    TextActionButton *clearButton() const { return m_clear; }

private:
    void select(const QDate &day);

    QDate m_first;
    QDate m_last;
    std::optional<QDate> m_selected;
    ElegantCalendarWidget *m_calendar = nullptr;
    TextActionButton *m_done = nullptr;
    TextActionButton *m_cancel = nullptr;
    TextActionButton *m_clear = nullptr;
};

} // namespace solmek
