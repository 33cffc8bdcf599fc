#pragma once

#include "kit/elegant_dialog_frame.h"
#include "kit/kit_button.h"
#include "models/ad_campaign_metrics.h"
#include "services/records/analytics_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace solmek {

class AdsViewModel;
class PrimaryButton;
class SaveBusyRing;
class DialogCheckLine;
class ElidedText;
class GlyphButton;
class TextActionButton;
class TimeOfDayPicker;
class DaypartScrollArea;

// One time window being edited: weekdays 0 (Sunday) to 6 (Saturday), a start and an end.
struct DaypartWindow {
    QSet<int> days;
    QTime start;
    QTime end;

    // Monday to Friday, 09:00 to 17:00: the window the dialog opens with.
    static DaypartWindow first();
    // Sunday and Saturday, 10:00 to 20:00: a window added later.
    static DaypartWindow added();
    DaypartingWindow toWire() const;
};

// One weekday toggle of a window: its letter, the short name as tooltip, the full name for
// assistive technology; checked while the day is in the window.
class DaypartDayChip : public KitButton {
    Q_OBJECT
public:
    DaypartDayChip(const QString &letter, const QString &shortName, const QString &fullName, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A labelled time box ("From", "To") that opens the time picker.
class DaypartTimeField : public QWidget {
    Q_OBJECT
public:
    DaypartTimeField(const QString &label, QWidget *parent = nullptr);
    void setTime(const QTime &time);
    QString shownText() const { return m_text; }
    KitButton *box() const { return m_box; }

private:
    QString m_text;
    KitButton *m_box = nullptr;
};

// The card of one window: its number with the remove control, the seven day chips and the two
// times. The dialog owns the window; the card shows it and reports what the person does.
class DaypartWindowCard : public QWidget {
    Q_OBJECT
public:
    explicit DaypartWindowCard(QWidget *parent = nullptr);

    void setWindow(int position, const DaypartWindow &window, bool removable, bool saving);
    QList<DaypartDayChip *> chips() const { return m_chips; }
    DaypartTimeField *fromField() const { return m_from; }
    DaypartTimeField *toField() const { return m_to; }
    GlyphButton *removeButton() const { return m_remove; }
    ElidedText *title() const { return m_title; }

Q_SIGNALS:
    void dayToggled(int day);
    void pickStart();
    void pickEnd();
    void removeRequested();

private:
    ElidedText *m_title = nullptr;
    GlyphButton *m_remove = nullptr;
    QList<DaypartDayChip *> m_chips;
    DaypartTimeField *m_from = nullptr;
    DaypartTimeField *m_to = nullptr;
};

// Limits a campaign's delivery to chosen hours of chosen weekdays: one to eight windows, checked
// before they are sent through `ads`; the dialog closes once the change is answered and says in a
// toast what happened (also when it was closed meanwhile: the change belongs to the session). A
// LinkedIn campaign only gets the reason it cannot, and "Close".
class DaypartingDialog : public ElegantDialogFrame {
    Q_OBJECT
public:
    static constexpr int maxWindows = 8;

    // `picker` null: the kit's time dialog.
    DaypartingDialog(AdsViewModel &ads, AdCampaignMetrics campaign, TimeOfDayPicker *picker = nullptr,
                     QWidget *parent = nullptr);
    ~DaypartingDialog() override;

    const QList<DaypartWindow> &windows() const { return m_windows; }
    std::optional<QString> errorText() const { return m_error; }
    bool isSaving() const { return m_saving; }
    bool isLinkedIn() const;

    QList<DaypartWindowCard *> cards() const { return m_cards; }
    TextActionButton *addWindowButton() const { return m_add; }
    PrimaryButton *saveButton() const { return m_saveButton; }
    TextActionButton *cancelButton() const { return m_cancelButton; }

    // The locale's short time form, never forced to 24 hours (9:00 AM in English).
    static QString formatTime(const QTime &time);
    // The first problem, naming its window by its 1-based position; none when all are valid.
    static std::optional<QString> validate(const QList<DaypartWindow> &windows);

protected:
    void layoutContent() override;

private:
    void changed();
    void toggleDay(int index, int day);
    void removeWindow(int index);
    void addWindow();
    QCoro::Task<void> pickTime(int index, bool start);
    void save();
    static QCoro::Task<void> send(QPointer<DaypartingDialog> dialog, QPointer<AdsViewModel> ads,
                                  QPointer<QWidget> toastWindow, AdCampaignMetrics campaign,
                                  QList<DaypartingWindow> windows);
    void refresh();

    QPointer<AdsViewModel> m_ads;
    AdCampaignMetrics m_campaign;
    std::unique_ptr<TimeOfDayPicker> m_ownPicker;
    TimeOfDayPicker *m_picker;
    QList<DaypartWindow> m_windows;
    std::optional<QString> m_error;
    bool m_saving = false;
    DaypartScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_cardColumn = nullptr;
    QList<DaypartWindowCard *> m_cards;
    QWidget *m_addRow = nullptr;
    TextActionButton *m_add = nullptr;
    DialogCheckLine *m_checkLine = nullptr;
    PrimaryButton *m_saveButton = nullptr;
    std::unique_ptr<SaveBusyRing> m_busy;
    TextActionButton *m_cancelButton = nullptr;
};

// Shows the dialog over `context`'s window (a tap outside closes it) and completes when it has
// closed. Counts as an open modal while shown.
QCoro::Task<void> showDaypartingDialog(QWidget *context, AdsViewModel &ads, AdCampaignMetrics campaign,
                                       TimeOfDayPicker *picker = nullptr);

} // namespace solmek
