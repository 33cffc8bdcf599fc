// The campaign schedule dialog (empty, with dates, refused), the time-of-day dialog (default,
// refused, LinkedIn) and the time picker in a 12-hour and a 24-hour locale.
#include "shot_registry.h"

#include "features/ads/dayparting_dialog.h"
#include "features/ads/schedule_dialog.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_time_picker_dialog.h"
#include "kit/elided_text.h"
#include "platform/overlay_host.h"
#include "theme/app_theme.h"
#include "view_models/ads_view_model.h"
#include "widgets/day_picker.h"
#include "widgets/time_of_day_picker.h"

#include <QCoreApplication>
#include <QLayout>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// Answers each pick with the next day or time of its list.
class ScriptedDayPicker : public DayPicker {
public:
    // Used up from the front, one entry for each pick. Once it is empty, a pick answers with no
    // day.
    QList<QDate> days;
    // Ignores the request, so limits it may carry are not applied to the scripted days. Nothing is
    // awaited, so the answer is ready without a dialog or a turn of the event loop.
    QCoro::Task<std::optional<QDate>> pickDay(QWidget *, DayPickRequest) override
    {
        std::optional<QDate> day;
        if (!days.isEmpty())
            day = days.takeFirst();
        co_return day;
    }
};

class ScriptedTimePicker : public TimeOfDayPicker {
public:
    QList<QTime> times;
    // Works like the day picker: the time and the text passed in are ignored, and an empty list
    // answers with no time.
    QCoro::Task<std::optional<QTime>> pickTime(QWidget *, QTime, QString) override
    {
        std::optional<QTime> time;
        if (!times.isEmpty())
            time = times.takeFirst();
        co_return time;
    }
};

// The shots differ only in platform and name; the id and the ad account are the same for all. An
// empty name is passed where a shot does not need one.
AdCampaignMetrics shotCampaign(const QString &platform, const QString &name)
{
    AdCampaignMetrics c;
    c.id = QStringLiteral("120210");
    c.name = name;
    c.platform = platform;
    c.adAccountId = QStringLiteral("act_1");
    return c;
}

// A page-like backdrop under the dialog.
void addBackdrop(QWidget *window)
{
    auto *page = new QWidget(window);
    auto *layout = new QVBoxLayout(page);
    for (int i = 0; i < 6; ++i)
        layout->addWidget(
            new ElidedText(QStringLiteral("Campaign row %1 of the ads page beneath the dialog.").arg(i + 1),
                           AppTheme::bodyLarge(), &AppTheme::txtPrimary, 1));
    layout->addStretch();
    window->layout()->addWidget(page);
    // Shown and laid out before a dialog is pushed, so the overlay host has its real size by then.
    window->show();
    QCoreApplication::processEvents();
}

// Returns the dialog with its own type, so a shot can go on to reach its fields and buttons.
template <typename Dialog>
Dialog *pushed(QWidget *window, Dialog *dialog)
{
    addBackdrop(window);
    // Without a host the dialog is not shown, but it is still returned, so the caller's clicks
    // have an object to work on.
    if (OverlayHost *host = OverlayHost::of(window))
        host->push(dialog);
    return dialog;
}

// Clicks in list order and lets events run after each click, so one pick is finished before the
// next begins. With a scripted picker, this order decides which field gets which entry.
void clickAll(const QList<QAbstractButton *> &buttons)
{
    for (QAbstractButton *b : buttons) {
        b->click();
        QCoreApplication::processEvents();
    }
}

// The times are written when the dialog fills its fields: an English clock for those moments.
struct EnglishClock {
    // Default-constructed before the constructor's body runs, so it holds the default locale from
    // before the switch to en_US.
    QLocale before;
    EnglishClock() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    ~EnglishClock() { QLocale::setDefault(before); }
};

// Stands above the shots because they copy it while they register, and static initialisers within
// one file run from top to bottom.
const QSize kWindow(760, 720);
constexpr int kSettle = 300;

} // namespace

SOLMEK_SHOT(
    "ads-schedule-dialog",
    [](QWidget *w) {
        pushed(w, new ScheduleDialog(*new AdsViewModel(w), shotCampaign(QStringLiteral("google"),
                                                                        QStringLiteral("Lunch delivery — Search"))));
        return nullptr;
    },
    kWindow, kSettle);

SOLMEK_SHOT(
    "ads-schedule-dialog-dates",
    [](QWidget *w) {
        // Static because the dialog is given its address and stays open after this function has
        // returned.
        static ScriptedDayPicker picker;
        // Filled on each run, as the clicks empty the list. The start field is clicked first and
        // takes 5 March, then the end field takes 30 April.
        picker.days = {QDate(2025, 3, 5), QDate(2025, 4, 30)};
        auto *dialog = pushed(
            w, new ScheduleDialog(*new AdsViewModel(w), shotCampaign(QStringLiteral("meta"), QString()), &picker));
        clickAll({static_cast<QAbstractButton *>(dialog->startField()->box()), dialog->endField()->box()});
        return nullptr;
    },
    kWindow, kSettle);

SOLMEK_SHOT(
    "ads-schedule-dialog-error",
    [](QWidget *w) {
        auto *dialog =
            pushed(w, new ScheduleDialog(*new AdsViewModel(w),
                                         shotCampaign(QStringLiteral("linkedin"), QStringLiteral("Spring hiring"))));
        // Save is pressed with no field touched, which is the state the dialog refuses.
        clickAll({static_cast<QAbstractButton *>(dialog->saveButton())});
        return nullptr;
    },
    kWindow, kSettle);

SOLMEK_SHOT(
    "ads-dayparting-dialog",
    [](QWidget *w) {
        // Named so that it lasts through the dialog's construction; an unnamed temporary would put
        // the old locale back at the end of its own statement.
        const EnglishClock english;
        pushed(w,
               new DaypartingDialog(*new AdsViewModel(w), shotCampaign(QStringLiteral("meta"),
                                                                       QStringLiteral("Weekend brunch — Instagram"))));
        return nullptr;
    },
    kWindow, kSettle);

SOLMEK_SHOT(
    "ads-dayparting-dialog-error",
    [](QWidget *w) {
        const EnglishClock english;
        static ScriptedTimePicker picker;
        // The window's start takes 17:00 and its end 09:00, so it ends before it starts and Save
        // has something to refuse.
        picker.times = {QTime(17, 0), QTime(9, 0)};
        auto *dialog = pushed(
            w, new DaypartingDialog(*new AdsViewModel(w), shotCampaign(QStringLiteral("google"), QString()), &picker));
        // Has to come before the lookup below: index 1 exists only once a second window has been
        // added.
        clickAll({static_cast<QAbstractButton *>(dialog->addWindowButton())});
        DaypartWindowCard *second = dialog->cards().at(1);
        // From comes before To, to match the order of the scripted times, and Save comes last,
        // when both are in.
        clickAll({second->fromField()->box(), second->toField()->box(),
                  static_cast<QAbstractButton *>(dialog->saveButton())});
        return nullptr;
    },
    kWindow, kSettle);

SOLMEK_SHOT(
    "ads-dayparting-dialog-linkedin",
    [](QWidget *w) {
        pushed(w, new DaypartingDialog(*new AdsViewModel(w),
                                       shotCampaign(QStringLiteral("linkedin"), QStringLiteral("Spring hiring"))));
        return nullptr;
    },
    kWindow, kSettle);

SOLMEK_SHOT(
    "ads-time-picker",
    [](QWidget *w) {
        // The locale is handed to the picker directly, so the default locale needs no switch here.
        // In en_US this time reads 9:00 AM.
        pushed(w, new ElegantTimePickerDialog(QStringLiteral("Window start"), QTime(9, 0),
                                              QLocale(QStringLiteral("en_US"))));
        return nullptr;
    },
    kWindow, kSettle);

SOLMEK_SHOT(
    "ads-time-picker-24h",
    [](QWidget *w) {
        // In de_DE the same dialog counts to 24, so an afternoon time shows the difference: 17:30,
        // not 5:30 PM.
        pushed(w, new ElegantTimePickerDialog(QStringLiteral("Window end"), QTime(17, 30),
                                              QLocale(QStringLiteral("de_DE"))));
        return nullptr;
    },
    kWindow, kSettle);

} // namespace solmek::shots
