/*
 * Shows a modal calendar and hands the choice back as a coroutine result. pick() pushes the dialog
 * onto the overlay host and waits. Tapping a day only updates m_marked; the buttons end the wait
 * through finish(), OK with the marked day and Cancel with nothing.
 */
#include "features/updates/updates_day_picker.h"

#include "features/updates/updates_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_calendar_widget.h"
#include "kit/text_color.h"
#include "platform/overlay_host.h"
#include "state/modal_presence.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

constexpr qreal kBarrierAlpha = 0.54;

} // namespace

// The clamp moves an opening day before firstDay() to firstDay(), and one after today to today.
// std::clamp needs ordered bounds, so `today` must not lie before firstDay().
UpdatesDayPickerDialog::UpdatesDayPickerDialog(const QDate &initial, const QDate &today, QWidget *parent)
    : ElegantPickerFrame(QStringLiteral("Filter by date"), UpdatesStyle::dialogWidth, UpdatesStyle::dialogWidth, 100000,
                         parent),
      m_first(firstDay()),
      m_last(today),
      m_marked(std::clamp(initial, firstDay(), today))
{
    setObjectName(QStringLiteral("updatesDayPicker"));
    setBarrierColor(AppTheme::blackAt(kBarrierAlpha));
    // The calendar and the buttons keep these callbacks, so each checks that the dialog still
    // exists before touching it.
    QPointer<UpdatesDayPickerDialog> guard(this);
    m_calendar = new ElegantCalendarWidget(
        QDateTime(m_marked, QTime(0, 0)), {},
        [guard](const QDateTime &day) {
            if (guard && day.date() >= guard->m_first && day.date() <= guard->m_last)
                guard->m_marked = day.date();
        },
        [](const QDate &) {}, m_first, m_last);
    m_calendar->setObjectName(QStringLiteral("updatesDayCalendar"));
    auto *wrap = new QWidget();
    auto *wrapColumn = new QVBoxLayout(wrap);
    wrapColumn->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, 0);
    wrapColumn->addWidget(m_calendar);
    bodyLayout()->addWidget(wrap);

    auto *actions = new QWidget();
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
    row->addStretch(1);
    m_cancel = new TextActionButton(QStringLiteral("Cancel"), [guard] {
        if (guard)
            guard->finish(std::nullopt);
    });
    m_cancel->setObjectName(QStringLiteral("updatesDayCancel"));
    followTheme(m_cancel, [cancel = m_cancel] { cancel->setContentColor(AppTheme::txtSecondary(cancel)); });
    row->addWidget(m_cancel);
    row->addSpacing(AppTheme::space4);
    m_ok = new TextActionButton(QStringLiteral("OK"), [guard] {
        if (guard)
            guard->finish(QVariant(guard->m_marked));
    });
    m_ok->setObjectName(QStringLiteral("updatesDayOk"));
    m_ok->setTextStyle(AppTheme::labelMediumStrong());
    m_ok->setContentTone(AppTheme::accent());
    row->addWidget(m_ok);
    bodyLayout()->addWidget(actions);
}

QCoro::Task<std::optional<QDate>> UpdatesDayPickerDialog::pick(QWidget *context, std::optional<QDate> selected,
                                                               QDate today)
{
    // Lives in the coroutine's frame, so it covers the whole wait and ends on every way out.
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return std::nullopt;
    auto *dialog = new UpdatesDayPickerDialog(selected.value_or(today), today);
    // The result task is taken before the dialog is shown, so it is in hand before the user can
    // close it. After the await the dialog is not touched again, since it may be gone.
    auto result = dialog->OverlayEntry::result();
    host->push(dialog);
    const std::optional<QVariant> value = co_await std::move(result);
    if (!value)
        co_return std::nullopt;
    const QDate day = value->toDate();
    co_return day;
}

} // namespace solmek
