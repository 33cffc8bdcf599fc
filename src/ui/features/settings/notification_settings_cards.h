#pragma once

#include "models/notification_prefs.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace solmek {

class TimeOfDayPicker;

namespace notification_settings {

class BreachCaption;
class ChannelSwitchRow;
class RelevanceSlider;
class SettingSwitch;
class SuppressedChannelChip;
class TimeField;

// A section caption, optionally with the spinner and "Saving…" while a save is out.
class SectionHeading : public QWidget {
    Q_OBJECT
public:
    SectionHeading(const QString &text, bool withSaving, QWidget *parent = nullptr);
    void setSaving(bool saving);
    bool showsSaving() const;
    QString text() const { return m_text; }

private:
    QString m_text;
    QWidget *m_saving = nullptr;
};

// One configurable category: its label and description, the three channel switches, the
// breach caption where the category always reaches the user, and the relevance slider where it
// has a default threshold. setValues shows the category's values in place; every switch or
// slider move reports a copy with that one field changed.
class CategoryCard : public QWidget {
    Q_OBJECT
public:
    CategoryCard(const NotificationCategoryCatalogEntry &entry, QWidget *parent = nullptr);

    // The values shown: the stored ones, else the entry's default channels with its default
    // minimum relevance as score.
    static CategoryPrefs valuesFor(const NotificationCategoryCatalogEntry &entry, const NotificationPrefs &prefs);

    void setValues(const CategoryPrefs &values);
    const CategoryPrefs &values() const { return m_values; }
    QString key() const { return m_key; }
    QString label() const { return m_label; }
    ChannelSwitchRow *pushRow() const { return m_push; }
    ChannelSwitchRow *emailRow() const { return m_email; }
    ChannelSwitchRow *inAppRow() const { return m_inApp; }
    // Null when the category has no default threshold, or does not breach quiet hours.
    RelevanceSlider *relevanceSlider() const { return m_slider; }
    BreachCaption *breachCaption() const { return m_breach; }
    // How often setValues changed what is shown (benchmarks count rebuilds by it).
    int refreshCount() const { return m_refreshes; }

Q_SIGNALS:
    void changed(const QString &key, const CategoryPrefs &values);

private:
    QString m_key;
    QString m_label;
    std::optional<int> m_defaultMinRelevance;
    CategoryPrefs m_values;
    bool m_shown = false;
    int m_refreshes = 0;
    ChannelSwitchRow *m_push = nullptr;
    ChannelSwitchRow *m_email = nullptr;
    ChannelSwitchRow *m_inApp = nullptr;
    RelevanceSlider *m_slider = nullptr;
    BreachCaption *m_breach = nullptr;
};

// The quiet hours: their switch and caption; while enabled the window ("From", "Until") and the
// channels it silences; the breach caption always.
class QuietHoursCard : public QWidget {
    Q_OBJECT
public:
    QuietHoursCard(TimeOfDayPicker &picker, QWidget *parent = nullptr);

    void setHours(const QuietHours &hours);
    const QuietHours &hours() const { return m_hours; }
    SettingSwitch *enabledSwitch() const { return m_switch; }
    QWidget *windowBlock() const { return m_window; }
    TimeField *fromField() const { return m_from; }
    TimeField *untilField() const { return m_until; }
    SuppressedChannelChip *pushChip() const { return m_pushChip; }
    SuppressedChannelChip *emailChip() const { return m_emailChip; }
    BreachCaption *breachCaption() const { return m_breach; }

Q_SIGNALS:
    void changed(const QuietHours &hours);

private:
    void toggleChannel(const QString &channel);

    QuietHours m_hours;
    SettingSwitch *m_switch = nullptr;
    QWidget *m_window = nullptr;
    TimeField *m_from = nullptr;
    TimeField *m_until = nullptr;
    SuppressedChannelChip *m_pushChip = nullptr;
    SuppressedChannelChip *m_emailChip = nullptr;
    BreachCaption *m_breach = nullptr;
};

// The digest e-mail: its switch and caption; while on, its three hours.
class DigestCard : public QWidget {
    Q_OBJECT
public:
    DigestCard(TimeOfDayPicker &picker, QWidget *parent = nullptr);

    void setDigest(const DigestPrefs &digest);
    const DigestPrefs &digest() const { return m_digest; }
    SettingSwitch *emailSwitch() const { return m_switch; }
    QWidget *hoursBlock() const { return m_hours; }
    TimeField *morningField() const { return m_morning; }
    TimeField *middayField() const { return m_midday; }
    TimeField *eveningField() const { return m_evening; }

Q_SIGNALS:
    void changed(const DigestPrefs &digest);

private:
    DigestPrefs m_digest;
    SettingSwitch *m_switch = nullptr;
    QWidget *m_hours = nullptr;
    TimeField *m_morning = nullptr;
    TimeField *m_midday = nullptr;
    TimeField *m_evening = nullptr;
};

// The loading placeholder: a heading bar and four cards of two text bars and three rows of a
// bar and a switch-sized block.
QWidget *buildSkeleton(QWidget *parent = nullptr);

} // namespace notification_settings
} // namespace solmek
