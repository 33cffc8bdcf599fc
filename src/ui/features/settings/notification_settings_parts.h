#pragma once

#include "kit/kit_button.h"

#include <QCoro/QCoroTask>
#include <QSlider>
#include <QString>
#include <QTime>
#include <QWidget>

class QVariantAnimation;

namespace solmek {

class ElidedText;
class TimeOfDayPicker;

// The building blocks of the notification settings page. None keeps a value of its own beyond
// what it shows: each is given the current value and reports what the person does.
namespace notification_settings {

// A painted on-off switch, read as a check box named by what it switches. A click or an
// assistive Toggle flips it and says so through `toggled`; setOn shows a value without a signal.
class SettingSwitch : public KitButton {
    Q_OBJECT
public:
    SettingSwitch(const QString &accessibleName, QWidget *parent = nullptr);
    void setOn(bool on);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A text with its switch: "Send to phone", "Email me", "Show in my inbox".
class ChannelSwitchRow : public QWidget {
    Q_OBJECT
public:
    ChannelSwitchRow(const QString &label, const QString &accessibleName, QWidget *parent = nullptr);
    SettingSwitch *toggle() const { return m_switch; }
    QString label() const { return m_label; }

private:
    QString m_label;
    SettingSwitch *m_switch = nullptr;
};

// The accent-tinted note that some notifications always get through quiet hours.
class BreachCaption : public QWidget {
    Q_OBJECT
public:
    explicit BreachCaption(QWidget *parent = nullptr);
    static QString text();

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The relevance slider itself: whole steps from 5 to 10 in the accent colour.
class ScoreSlider : public QSlider {
    Q_OBJECT
public:
    explicit ScoreSlider(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "Only tell me about ones scoring <value> or higher" over the slider and its value. The caption
// shows the value as stored; the slider sits at it limited to 5..10. `moved` reports the
// slider's whole-number position.
class RelevanceSlider : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimum = 5;
    static constexpr int maximum = 10;

    RelevanceSlider(const QString &category, QWidget *parent = nullptr);
    void setValue(int value);
    QSlider *slider() const { return m_slider; }
    ElidedText *caption() const { return m_caption; }
    static QString captionFor(int value);

Q_SIGNALS:
    void moved(int value);

private:
    QSlider *m_slider = nullptr;
    ElidedText *m_caption = nullptr;
    ElidedText *m_value = nullptr;
};

// A caption over a box with the clock glyph and a time in the locale's short format. A tap opens
// the time picker on the shown time; a picked time is reported, a cancelled pick changes nothing.
class TimeField : public QWidget {
    Q_OBJECT
public:
    TimeField(const QString &caption, TimeOfDayPicker &picker, QWidget *parent = nullptr);
    void setTime(QTime time);
    QTime time() const { return m_time; }
    QString caption() const { return m_caption; }
    QString shownText() const;
    KitButton *box() const { return m_box; }

Q_SIGNALS:
    void picked(QTime time);

private:
    QCoro::Task<void> pick();

    QString m_caption;
    TimeOfDayPicker &m_picker;
    QTime m_time;
    KitButton *m_box = nullptr;
};

// A channel pill of the quiet hours: selected, the check glyph, an accent tint and a bold
// label; otherwise the plus glyph and a neutral border; the look eases over 120 ms. Read as a
// check box; a click or Toggle flips it and says so through `toggled`.
class SuppressedChannelChip : public KitButton {
    Q_OBJECT
public:
    SuppressedChannelChip(const QString &label, const QString &channel, QWidget *parent = nullptr);
    QString channel() const { return m_channel; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void ease(bool selected);

    QString m_channel;
    QVariantAnimation *m_ease = nullptr;
    qreal m_look = 0; // 0 neutral, 1 selected
};

// Minutes after midnight as a time of day, limited to 0..1439 first.
QTime minutesToTimeOfDay(int minutes);

} // namespace notification_settings
} // namespace solmek
