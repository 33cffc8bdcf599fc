// Shots of the calendar, pickers, context menu, loading card, form controls, intro card,
// camera tile and chat rows.
#include "shot_registry.h"

#include "features/chat/clean_chat_list_item.h"
#include "kit/custom_popup_menu.h"
#include "kit/elegant_accordion.h"
#include "kit/elegant_calendar_widget.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_loading_dialog.h"
#include "kit/elegant_picker.h"
#include "kit/elegant_segmented_control.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/icon_grid.h"
#include "kit/live_camera_tile.h"
#include "kit/page_intro_card.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// Puts the children into a new column without outer margins. Adding them to the layout also gives
// them the column as parent, so whoever owns the returned widget owns them all.
QWidget *stack(std::initializer_list<QWidget *> children, int spacing = 16)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *c : children)
        l->addWidget(c);
    // Takes up the spare height, so the children keep to the top and are not spread over a shot
    // taller than they are.
    l->addStretch();
    return w;
}

// Fills the window with a page for an overlay to lie on. The window must already have a layout, as
// it is used without a check. Shots that call this return nullptr afterwards, since the content is
// in place by then.
QWidget *backdrop(QWidget *window)
{
    auto *page = new QWidget(window);
    auto *layout = new QVBoxLayout(page);
    for (int i = 0; i < 6; ++i)
        layout->addWidget(new ElidedText(QStringLiteral("Row %1 of the page beneath, with some words.").arg(i + 1),
                                         AppTheme::bodyLarge(), &AppTheme::txtPrimary, 1));
    layout->addStretch();
    window->layout()->addWidget(page);
    // The window is shown and its pending events are handled before the caller opens an overlay.
    // Without this the overlay could be placed against a window that has no final size yet.
    window->show();
    QCoreApplication::processEvents();
    return page;
}

TrackedEvent dated(const QDateTime &date, EventType type)
{
    TrackedEvent e;
    e.date = date;
    e.type = type;
    return e;
}

// Events are spread over March 2026, counted from the 1st: adding 9 days gives the 10th, adding 3
// gives the 4th and adding 25 gives the 26th. Fixed dates keep the picture the same on any day it
// is taken.
QList<TrackedEvent> sampleEvents()
{
    const QDate base(2026, 3, 1);
    QList<TrackedEvent> events;
    // Five events of different types share 10 March at 09:00, which shows how a crowded day cell
    // copes.
    for (EventType t :
         {EventType::meeting, EventType::deadline, EventType::social, EventType::reminder, EventType::event})
        events.append(dated(QDateTime(base.addDays(9), QTime(9, 0)), t));
    // This falls on 4 March, one day before the lower bound of 5 March in the days shot, so an
    // event also lands on a day outside the range.
    events.append(dated(QDateTime(base.addDays(3), QTime(9, 0)), EventType::milestone));
    // Same month as the others but seven years earlier. It can appear in March 2026 only if the
    // calendar repeats this type of event each year.
    events.append(dated(QDateTime(QDate(2019, 3, 21), QTime(9, 0)), EventType::religious));
    // Two events on 26 March at different hours, a smaller group than the five on the 10th.
    events.append(dated(QDateTime(base.addDays(25), QTime(9, 0)), EventType::taskDue));
    events.append(dated(QDateTime(base.addDays(25), QTime(11, 0)), EventType::patriotic));
    return events;
}

ElegantCalendarWidget *calendar(std::optional<QDate> first = std::nullopt, std::optional<QDate> last = std::nullopt)
{
    // QTime() is an invalid time, and QDateTime turns that into midnight when the date is valid,
    // so the calendar starts from 12 March 2026 at 00:00. Both callbacks are empty because nobody
    // clicks in a shot.
    auto *cal = new ElegantCalendarWidget(
        QDateTime(QDate(2026, 3, 12), QTime()), sampleEvents(), [](const QDateTime &) {}, [](const QDate &) {}, first,
        last);
    // Replaces the real clock, so that today is 18 March 2026 on every run. It differs from the
    // starting date of the 12th, so the two marks do not fall on one cell.
    cal->setClock([] { return QDateTime(QDate(2026, 3, 18), QTime(10, 0)); });
    return cal;
}

} // namespace

// Only the lower bound is set, so 1 to 4 March lie before the range while later days have no
// limit.
SOLMEK_SHOT(
    "kit2b-calendar-days", [](QWidget *) { return calendar(QDate(2026, 3, 5), std::nullopt); }, QSize(460, 520));

SOLMEK_SHOT(
    "kit2b-calendar-months",
    [](QWidget *) {
        // The range runs from 15 March to 20 June 2026, so only four months of the year touch it
        // and the rest fall outside. The starting date of 12 March is itself three days before the
        // lower bound.
        auto *cal = calendar(QDate(2026, 3, 15), QDate(2026, 6, 20));
        cal->cycleView();
        return cal;
    },
    QSize(460, 360));

SOLMEK_SHOT(
    "kit2b-calendar-years",
    [](QWidget *) {
        auto *cal = calendar(QDate(2026, 3, 15), QDate(2026, 6, 20));
        // The view is reached by steps from the initial one: one call gives the months and a
        // second gives the years. A change in the order of views would change what this shot
        // shows.
        cal->cycleView();
        cal->cycleView();
        return cal;
    },
    QSize(460, 360));

SOLMEK_SHOT(
    "kit2b-date-picker",
    [](QWidget *w) {
        // Comes first because the picker opens over the window, which has to be filled and shown
        // by then.
        backdrop(w);
        auto t = showElegantDatePicker(w, QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 20), QTime(15, 0)),
                                       QDate(2026, 12, 31), [] {});
        Q_UNUSED(t);
        return nullptr;
    },
    QSize(760, 700), 200);

SOLMEK_SHOT(
    "kit2b-list-picker",
    [](QWidget *w) {
        backdrop(w);
        QList<ElegantPickerItem> items;
        // Each zone gives two strings. The first keeps the raw name, and the second swaps
        // underscores for spaces, so America/New_York is listed as America/New York. The other
        // four are the same in both.
        for (const char *zone : {"Europe/Paris", "Europe/London", "America/New_York", "Asia/Tokyo", "Australia/Sydney"})
            items.append(
                {QString::fromLatin1(zone), QString::fromLatin1(zone).replace(QLatin1Char('_'), QLatin1Char(' '))});
        // The preselected value is spelled like the first string of an item, the raw name. For New
        // York the readable form would not match it.
        auto t = showElegantPicker(w, QStringLiteral("Asia/Tokyo"), items, QStringLiteral("Time zone"));
        Q_UNUSED(t);
        return nullptr;
    },
    QSize(760, 560), 200);

SOLMEK_SHOT(
    "kit2b-custom-popup",
    [](QWidget *w) {
        backdrop(w);
        // fromRgba reads the number as alpha, red, green, blue and keeps the alpha: FF is opaque,
        // then 229, 62 and 62. The plain QColor constructor for such a number would ignore the
        // alpha.
        const QColor red = QColor::fromRgba(0xFFE53E3E);
        // The point lies 100 px from the right edge of the 760 px wide shot, so a menu wider than
        // that cannot simply open to the right of it.
        auto t = CustomPopupMenu::show(w, {{QStringLiteral("delete"), 0xE18E, QStringLiteral("Delete"), red, red}},
                                       QPoint(660, 120));
        Q_UNUSED(t);
        return nullptr;
    },
    QSize(760, 360), 200);

SOLMEK_SHOT(
    "kit2b-loading",
    [](QWidget *w) {
        backdrop(w);
        // Made on the heap because the card must still be up after this function returns, when the
        // picture is taken. A local controller would be gone by then.
        auto *controller = new ElegantLoadingController(w, QStringLiteral("Uploading logs..."), false, w);
        auto t = controller->show();
        Q_UNUSED(t);
        return nullptr;
    },
    QSize(760, 400), 200);

SOLMEK_SHOT(
    "kit2b-form-controls",
    [](QWidget *) {
        auto *seg = new ElegantSegmentedControl(
            {{1, QStringLiteral("Status")}, {2, QStringLiteral("Priority")}, {3, QStringLiteral("Owner")}}, 2,
            [](const QVariant &) {});
        auto *pill = new ElegantDropdownButton(QStringLiteral("All statuses"), [] {});
        pill->setGlyph(0xE0F9);
        // Three fields cover three states: empty with hint and help text, filled with an error,
        // and disabled with a value.
        ElegantTextFieldOptions plain;
        plain.label = QStringLiteral("Campaign name");
        plain.hint = QStringLiteral("Spring launch");
        plain.helpText = QStringLiteral("Shown to your team only");
        auto *field = new ElegantTextField(plain);
        ElegantTextFieldOptions filled;
        filled.label = QStringLiteral("Budget");
        auto *withError = new ElegantTextField(filled);
        withError->setText(QStringLiteral("-20"));
        // Set after the text, so the error would still stand if a change of text were to clear it.
        withError->setErrorText(QStringLiteral("Enter an amount above zero"));
        ElegantTextFieldOptions off;
        off.label = QStringLiteral("Account id");
        off.enabled = false;
        auto *disabled = new ElegantTextField(off);
        // A disabled field blocks typing by the user, while text set from code still goes in.
        disabled->setText(QStringLiteral("acc_2231"));
        ElegantAccordionOptions open;
        open.expanded = true;
        auto *accordion = new ElegantAccordion(
            new ElidedText(QStringLiteral("Advanced settings"), AppTheme::labelLarge(), &AppTheme::txtPrimary, 1),
            new ElidedText(QStringLiteral("Retry failed posts twice, then notify the owner."), AppTheme::bodySmall(),
                           &AppTheme::txtSecondary),
            open);
        // Built with default options, unlike the one above, which asks to be expanded. Its
        // "Hidden" label would show in the picture only if an accordion opened by default.
        auto *closed = new ElegantAccordion(
            new ElidedText(QStringLiteral("Notifications"), AppTheme::labelLarge(), &AppTheme::txtPrimary, 1),
            new QLabel(QStringLiteral("Hidden")));
        return stack({seg, pill, field, withError, disabled, accordion, closed});
    },
    QSize(520, 760));

SOLMEK_SHOT(
    "kit2b-icon-grid",
    [](QWidget *) {
        // Each entry names its icon in one of two ways, by a string or by a glyph number, and
        // leaves the other empty. The last label is too long for its cell on purpose, to show how
        // the grid shortens or wraps it.
        return new IconGrid({{QStringLiteral("calendar"), std::nullopt, QStringLiteral("Calendar"), {}, true},
                             {QStringLiteral("conversation"), std::nullopt, QStringLiteral("Chats"), {}, false},
                             {std::nullopt, 0xE0F9, QStringLiteral("About"), {}, false},
                             {std::nullopt, 0xE18E, QStringLiteral("Trash"), {}, true},
                             {std::nullopt, 0xE06C, QStringLiteral("A label that is far too long"), {}, false}});
    },
    QSize(448, 220));

SOLMEK_SHOT(
    "kit2b-intro-wide",
    [](QWidget *) {
        // The two cards split the optional texts between them: this one leaves out the fourth
        // argument and gives the fifth, the next does the reverse.
        auto *plain = new PageIntroCard(
            QStringLiteral("shots-calendar"), QStringLiteral("Calendar"),
            QStringLiteral(
                "What's coming up across your work and personal life \u2014 events, meetings, deadlines I'm tracking."),
            std::nullopt, QStringLiteral("the constituency rally on Saturday, the supplier call Tuesday morning."));
        auto *eyebrow = new PageIntroCard(QStringLiteral("shots-goals"), QStringLiteral("Goals"),
                                          QStringLiteral("The outcomes you are working towards."),
                                          QStringLiteral("What is on your"));
        return stack({plain, eyebrow}, 0);
    },
    QSize(1100, 300));

SOLMEK_SHOT(
    "kit2b-intro-compact",
    [](QWidget *) {
        // Both optional texts are given at once here, in a window of 480 px instead of 1100.
        return new PageIntroCard(
            QStringLiteral("shots-calendar"), QStringLiteral("Calendar"),
            QStringLiteral(
                "What's coming up across your work and personal life \u2014 events, meetings, deadlines I'm tracking."),
            QStringLiteral("What is on your"), QStringLiteral("the supplier call Tuesday morning."));
    },
    QSize(480, 260));

// A card in a narrow side column of a wide window stacks like the narrow window's card.
SOLMEK_SHOT(
    "kit2b-intro-narrow-column",
    [](QWidget *) {
        auto *holder = new QWidget();
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        auto *column = new QVBoxLayout();
        // The layout has no widget yet, so the card gets its parent only when setLayout below
        // hands the column to the side widget.
        column->addWidget(new PageIntroCard(
            QStringLiteral("shots-notes"), QStringLiteral("Notes"),
            QStringLiteral("Free-form notes \u2014 things you want me to remember without being a Playbook rule."),
            QStringLiteral("What are your"), QStringLiteral("the north field drains slowly after rain.")));
        column->addStretch(1);
        auto *side = new QWidget();
        side->setFixedWidth(360);
        side->setLayout(column);
        row->addWidget(side);
        // Takes the remaining 740 px of the 1100, which keeps the 360 px column at the left edge.
        row->addStretch(1);
        return holder;
    },
    QSize(1100, 400));

SOLMEK_SHOT(
    "kit2b-camera-tile",
    [](QWidget *) {
        // A static switch, so it applies to the class and not to one tile. It is set before either
        // tile is built, so neither starts with the web engine on.
        LiveCameraTile::setWebEngineEnabled(false);
        auto *loading =
            new LiveCameraTile(QStringLiteral("https://cams.example.com/embed/1"), QStringLiteral("Front counter"),
                               QColor::fromRgba(0xFF3D4A94), 16.0 / 9.0, false, [] {});
        auto *failed = new LiveCameraTile(QStringLiteral("https://cams.example.com/embed/2"),
                                          QStringLiteral("Stock room, north aisle"), QColor::fromRgba(0xFFD97548),
                                          16.0 / 9.0, true, [] {});
        // Calls the error handler directly, so the failed state appears without any real request
        // having to fail.
        failed->handleLoadError();
        // 400 by 225 is exactly 16 to 9, the ratio given to both tiles, so the size does not work
        // against it.
        for (auto *t : {loading, failed})
            t->setFixedSize(400, 225);
        return stack({loading, failed});
    },
    QSize(460, 540), 150);

SOLMEK_SHOT(
    "kit2b-chat-items",
    [](QWidget *) {
        const QDateTime now(QDate(2026, 3, 15), QTime(12, 0));
        // Captures the time by value, since the rows keep the clock after this function has
        // returned and a reference would dangle.
        auto clock = [now] { return now; };
        // 7200 seconds before noon is 10:00 on the same day, so this row is two hours old. The
        // next one dates from 5 March, ten days and three hours back, and has no preview text.
        auto *a = new CleanChatListItem(
            QStringLiteral("Plan for the supplier call"),
            QStringLiteral(
                "Here is a short agenda: prices for spring, delivery windows and the new packaging. I also drafted two questions."),
            QStringLiteral("assets/icons/conversation.svg"), [] {}, now.addSecs(-7200));
        auto *b = new CleanChatListItem(
            QStringLiteral("Rally on Saturday"), std::nullopt, QStringLiteral("assets/icons/calendar.svg"), [] {},
            QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
        // Ages are measured against the fixed time and not the real one, so the labels do not
        // drift from run to run.
        a->setClock(clock);
        b->setClock(clock);
        return stack({a, b}, 0);
    },
    QSize(560, 260));

} // namespace solmek::shots
