#pragma once

#include "kit/elegant_dialog_frame.h"
#include "kit/kit_button.h"
#include "models/ad_campaign_metrics.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

class AdsViewModel;
class PrimaryButton;
class SaveBusyRing;
class DayPicker;
class DialogCheckLine;
class GlyphButton;
class TextActionButton;

// One labelled date row of the schedule dialog: the label, then a box with the date (or "Pick a
// date") that opens the picker, and a clear control while it has a date and may be cleared.
class ScheduleDateField : public QWidget {
    Q_OBJECT
public:
    ScheduleDateField(const QString &label, const QString &clearName, QWidget *parent = nullptr);

    // Without `onTap` the box takes no taps; without `onClear` the clear control is hidden.
    void setState(std::optional<QDate> date, std::function<void()> onTap, std::function<void()> onClear);
    QString label() const { return m_label; }
    QString shownText() const;
    KitButton *box() const { return m_box; }
    GlyphButton *clearButton() const { return m_clear; }

private:
    QString m_label;
    KitButton *m_box = nullptr;
    GlyphButton *m_clear = nullptr;
};

// Changes the run window of one campaign: a start, an end or both (either may be left empty, and
// the backend then keeps that end). It checks the dates, sends them through `ads`, closes once
// the change is answered and says in a toast what changed (also when it was closed meanwhile: the
// change belongs to the session).
class ScheduleDialog : public ElegantDialogFrame {
    Q_OBJECT
public:
    // `picker` null: the kit's calendar. `clock` empty: the current local time.
    ScheduleDialog(AdsViewModel &ads, AdCampaignMetrics campaign, DayPicker *picker = nullptr,
                   std::function<QDateTime()> clock = {}, QWidget *parent = nullptr);
    ~ScheduleDialog() override;

    std::optional<QDate> startDay() const { return m_start; }
    std::optional<QDate> endDay() const { return m_end; }
    std::optional<QString> errorText() const { return m_error; }
    bool isSaving() const { return m_saving; }

    ScheduleDateField *startField() const { return m_startField; }
    ScheduleDateField *endField() const { return m_endField; }
    PrimaryButton *saveButton() const { return m_saveButton; }
    TextActionButton *cancelButton() const { return m_cancelButton; }

    // "MMM d, yyyy" of the default locale: Mar 5, 2025.
    static QString displayDate(const QDate &day);
    // "ending …", "starting …" or "running … → …"; empty without a date.
    static QString composeSummary(const std::optional<QDate> &start, const std::optional<QDate> &end);

private:
    QCoro::Task<void> pickStart();
    QCoro::Task<void> pickEnd();
    void save();
    static QCoro::Task<void> send(QPointer<ScheduleDialog> dialog, QPointer<AdsViewModel> ads,
                                  QPointer<QWidget> toastWindow, AdCampaignMetrics campaign, std::optional<QDate> start,
                                  std::optional<QDate> end);
    void refresh();

    QPointer<AdsViewModel> m_ads;
    AdCampaignMetrics m_campaign;
    std::unique_ptr<DayPicker> m_ownPicker;
    DayPicker *m_picker;
    std::function<QDateTime()> m_clock;
    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
    std::optional<QString> m_error;
    bool m_saving = false;
    ScheduleDateField *m_startField = nullptr;
    ScheduleDateField *m_endField = nullptr;
    DialogCheckLine *m_checkLine = nullptr;
    PrimaryButton *m_saveButton = nullptr;
    std::unique_ptr<SaveBusyRing> m_busy;
    TextActionButton *m_cancelButton = nullptr;
};

// Shows the schedule dialog over `context`'s window (a tap outside closes it) and completes when
// it has closed. Counts as an open modal while shown.
QCoro::Task<void> showScheduleDialog(QWidget *context, AdsViewModel &ads, AdCampaignMetrics campaign,
                                     DayPicker *picker = nullptr, std::function<QDateTime()> clock = {});

} // namespace solmek
