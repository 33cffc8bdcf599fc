/*
 * Lets the user set, clear and send the start and end day of one campaign. The dialog holds the
 * state (two optional days, an error text, a saving flag), and `refresh()` pushes it into the
 * widgets, so a change shows only after that call. A tap on a row starts a coroutine that waits
 * for the day picker and stores the day. `save()` checks the days and hands copies to the static
 * `send()`, which waits for the view model, closes the dialog and shows the toast.
 */
#include "features/ads/schedule_dialog.h"

#include "features/ads/ads_schedule_style.h"
#include "features/ads/dialog_check_line.h"
#include "features/ads/save_busy_ring.h"
#include "kit/box_painter.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "models/analytics/ads_platform.h"
#include "state/modal_presence.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "view_models/ads_view_model.h"
#include "widgets/day_picker.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = AdsScheduleStyle;

// Reach of the pickers, counted from today. With today at Mar 10, 2025, a start may go back to Mar
// 10, 2024, and either date may go forward to Mar 9, 2030 (1825 days are 5 × 365, and 2028 has a
// leap day).
constexpr int kDaysBack = 365;
constexpr int kDaysAhead = 1825;

// The tappable box of a date row: the calendar glyph and the date or its placeholder; room is
// kept at the end for the clear control.
class DateBox : public KitButton {
public:
    explicit DateBox(QWidget *parent) : KitButton(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFocusPolicy(Qt::StrongFocus);
    }
    void setDate(std::optional<QDate> date)
    {
        m_date = date;
        setAccessibleDescription(shownText());
        update();
    }
    QString shownText() const { return m_date ? ScheduleDialog::displayDate(*m_date) : QStringLiteral("Pick a date"); }
    // The clear control sits at the end of the box while shown.
    void setClearControl(QWidget *clear) { m_clearControl = clear; }
    // Called with true while the clear control is shown: the date text then ends before the
    // control instead of running under it.
    void setReserveEnd(bool reserve)
    {
        m_reserveEnd = reserve;
        placeClear();
        update();
    }
    // The width is only a hint, as the box expands sideways. The height is fixed by the size
    // policy, so it must fit the taller of the glyph and one text line, plus the padding above and
    // below.
    QSize sizeHint() const override
    {
        const Style s = Style::forWidget(this);
        return {160, 2 * Style::fieldPadding + std::max(Style::fieldGlyph, int(s.fieldValue.lineHeightPx()))};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        KitButton::resizeEvent(event);
        placeClear();
    }
    void paintEvent(QPaintEvent *) override
    {
        const Style s = Style::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        paintRoundedBox(p, r, {.fill = s.fieldFill, .radius = Style::fieldRadius});
        if (isEnabled())
            paintHoverOverlay(p, Style::fieldRadius);
        QRectF inner = r.adjusted(Style::fieldPadding, Style::fieldPadding, -Style::fieldPadding, -Style::fieldPadding);
        LucideIcon::paint(p, QRectF(inner.left(), inner.top(), Style::fieldGlyph, inner.height()), Glyph::calendar,
                          Style::fieldGlyph, m_date ? s.primary : s.placeholder);
        inner.setLeft(inner.left() + Style::fieldGlyph + AppTheme::space8);
        if (m_reserveEnd)
            inner.setRight(inner.right() - 2 * Style::clearTapRadius);
        const QFont font = s.fieldValue.font();
        p.setFont(font);
        p.setPen(m_date ? s.primary : s.placeholder);
        p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(shownText(), Qt::ElideRight, inner.width()));
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, r, Style::fieldRadius, this);
    }

private:
    // Centres the control vertically and leaves half the field padding to its right. No layout
    // manages it, so this has to run again on every resize.
    void placeClear()
    {
        if (m_clearControl)
            m_clearControl->move(width() - Style::fieldPadding / 2 - m_clearControl->width(),
                                 (height() - m_clearControl->height()) / 2);
    }

    std::optional<QDate> m_date;
    bool m_reserveEnd = false;
    QWidget *m_clearControl = nullptr;
};

} // namespace

// The clear control is a child of the box, not of the row: it lies on top of the box, moves with
// it and is disabled along with it.
ScheduleDateField::ScheduleDateField(const QString &label, const QString &clearName, QWidget *parent)
    : QWidget(parent), m_label(label)
{
    const Style s = Style::forWidget(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8);
    auto *caption = new ElidedText(label, s.fieldLabel, &AppTheme::txtSecondary, 1, this);
    caption->setFixedWidth(Style::labelColumn);
    row->addWidget(caption, 0, Qt::AlignVCenter);
    auto *box = new DateBox(this);
    box->setAccessibleName(label);
    m_box = box;
    row->addWidget(box, 1);
    m_clear = new GlyphButton(Glyph::x, clearName, box);
    m_clear->setGlyphSize(Style::clearGlyph);
    m_clear->setTapRadius(Style::clearTapRadius);
    m_clear->setColorToken([](const QWidget *) { return QColor(Style::forWidget().placeholder); });
    m_clear->hide();
    box->setClearControl(m_clear);
}

// Called on every refresh, so it first drops the connections made by the call before; otherwise
// they would pile up and one click would run several handlers. The clear control needs both a date
// and an `onClear`.
void ScheduleDateField::setState(std::optional<QDate> date, std::function<void()> onTap, std::function<void()> onClear)
{
    auto *box = static_cast<DateBox *>(m_box);
    box->setDate(date);
    box->disconnect(this);
    m_clear->disconnect(this);
    box->setEnabled(bool(onTap));
    if (onTap)
        connect(box, &QAbstractButton::clicked, this, [onTap] { onTap(); });
    const bool clearable = date && onClear;
    box->setReserveEnd(clearable);
    m_clear->setVisible(clearable);
    if (clearable)
        connect(m_clear, &QAbstractButton::clicked, this, [onClear] { onClear(); });
}

// The cast holds because the constructor puts nothing but a `DateBox` into `m_box`; the header
// knows it only as a `KitButton`.
QString ScheduleDateField::shownText() const { return static_cast<DateBox *>(m_box)->shownText(); }

ScheduleDialog::ScheduleDialog(AdsViewModel &ads, AdCampaignMetrics campaign, DayPicker *picker,
                               std::function<QDateTime()> clock, QWidget *parent)
    : ElegantDialogFrame(QStringLiteral("Change schedule"), parent),
      m_ads(&ads),
      m_campaign(std::move(campaign)),
      m_picker(picker),
      m_clock(std::move(clock))
{
    // A picker passed in is not owned and has to outlive the dialog; the fallback is owned through
    // `m_ownPicker`, and `m_picker` points to whichever is in use.
    if (!m_picker) {
        m_ownPicker = std::make_unique<ElegantDayPicker>();
        m_picker = m_ownPicker.get();
    }
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
    setObjectName(QStringLiteral("scheduleDialog"));
    setMaxCardWidth(Style::scheduleMaxWidth);
    setOuterInset(Style::outerInset);
    const Style s = Style::forWidget(this);

    const QString platform = label(adsPlatformOf(m_campaign.platform));
    const QString what = m_campaign.name.isEmpty() ? platform
                                                   : QStringLiteral("\"") + m_campaign.name + QStringLiteral("\" (") +
                                                         platform + QStringLiteral(")");
    auto *body = new QWidget();
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ElidedText(QStringLiteral("I'll change the run window on ") + what +
                                         QStringLiteral(". Either date is optional — set whichever you want me "
                                                        "to update."),
                                     s.description, &AppTheme::txtSecondary, 0, body));
    column->addSpacing(AppTheme::space16);
    m_startField = new ScheduleDateField(QStringLiteral("Starts"), QStringLiteral("Clear the start date"), body);
    column->addWidget(m_startField);
    column->addSpacing(AppTheme::space12);
    m_endField = new ScheduleDateField(QStringLiteral("Ends"), QStringLiteral("Clear the end date"), body);
    column->addWidget(m_endField);
    m_checkLine = new DialogCheckLine(body);
    column->addWidget(m_checkLine);
    column->addSpacing(AppTheme::space4);
    setBody(body, AppTheme::space4);

    // The button handlers hold a guarded pointer rather than `this`, so a press that arrives after
    // the dialog is deleted does nothing.
    QPointer<ScheduleDialog> guard(this);
    m_cancelButton = addSecondaryButton(QStringLiteral("Cancel"), [guard] {
        if (guard)
            guard->finish();
    });
    addButtonGap(AppTheme::space8);
    m_saveButton = addPrimaryButton(QStringLiteral("Save"), [guard] {
        if (guard)
            guard->save();
    });
    // The busy ring needs the finished "Save" button with its label, and `refresh()` uses the
    // fields, the check line, both buttons and the ring, so these two lines come last.
    m_busy = std::make_unique<SaveBusyRing>(m_saveButton);
    refresh();
}

ScheduleDialog::~ScheduleDialog() = default;

QString ScheduleDialog::displayDate(const QDate &day) { return QLocale().toString(day, QStringLiteral("MMM d, yyyy")); }

// Both dates are tested first, so the later branches mean exactly one is set. An end of Mar 5,
// 2025 alone gives "ending Mar 5, 2025", which `send()` places inside its success toast.
QString ScheduleDialog::composeSummary(const std::optional<QDate> &start, const std::optional<QDate> &end)
{
    if (start && end)
        return QStringLiteral("running ") + displayDate(*start) + QStringLiteral(" → ") + displayDate(*end);
    if (end)
        return QStringLiteral("ending ") + displayDate(*end);
    if (start)
        return QStringLiteral("starting ") + displayDate(*start);
    return {};
}

// Brings every widget in line with the current fields. While saving, both rows get empty
// functions, which disables the boxes and hides the clear controls, so the days on screen stay the
// ones that were sent.
void ScheduleDialog::refresh()
{
    QPointer<ScheduleDialog> guard(this);
    // Turns a picking coroutine into a tap handler. The member pointer lets one lambda serve both
    // rows, and the guard is tested at tap time.
    auto run = [guard](QCoro::Task<void> (ScheduleDialog::*pick)()) {
        return [guard, pick] {
            if (guard)
                runDetached((guard.data()->*pick)(), guard.data(), QStringLiteral("ScheduleDialog"));
        };
    };
    auto clear = [guard](std::optional<QDate> ScheduleDialog::*day) {
        return [guard, day] {
            if (!guard)
                return;
            guard.data()->*day = std::nullopt;
            guard->refresh();
        };
    };
    const bool editing = !m_saving;
    m_startField->setState(m_start, editing ? run(&ScheduleDialog::pickStart) : std::function<void()>{},
                           editing ? clear(&ScheduleDialog::m_start) : std::function<void()>{});
    m_endField->setState(m_end, editing ? run(&ScheduleDialog::pickEnd) : std::function<void()>{},
                         editing ? clear(&ScheduleDialog::m_end) : std::function<void()>{});
    m_checkLine->setMessage(m_error);
    m_busy->setBusy(m_saving);
    m_cancelButton->setEnabled(!m_saving);
    // The check line's message may have come or gone, so the content is laid out after the widgets
    // are updated.
    layoutContent();
}

// Opens the calendar on the chosen start, or on today without one. Without a picked day the old
// dates stay as they are.
QCoro::Task<void> ScheduleDialog::pickStart()
{
    QPointer<ScheduleDialog> guard(this);
    const QDate today = m_clock().date();
    DayPickRequest request{today.addDays(-kDaysBack), m_start.value_or(today), today.addDays(kDaysAhead),
                           QStringLiteral("Pick a start date")};
    auto picking = m_picker->pickDay(this, request);
    const std::optional<QDate> picked = co_await std::move(picking);
    // The dialog may have been deleted, or a save may have begun, while the calendar was open.
    // Storing a day during a save would show a window other than the one sent.
    if (!guard || !picked || m_saving)
        co_return;
    m_start = picked;
    // An end before the new start is dropped rather than moved: with an end of Mar 5, picking Mar
    // 10 as the start empties the end. An end on the same day stays.
    if (m_end && *m_end < *picked)
        m_end.reset();
    m_error.reset();
    refresh();
}

QCoro::Task<void> ScheduleDialog::pickEnd()
{
    QPointer<ScheduleDialog> guard(this);
    const QDate today = m_clock().date();
    const QDate first = m_start.value_or(today);
    // The calendar must not open before its first selectable day. With the start cleared, an end
    // of Mar 1 and today Mar 10, `first` is Mar 10, so the calendar opens there and not on Mar 1.
    const QDate initial = std::max(m_end.value_or(m_start.value_or(today)), first);
    DayPickRequest request{first, initial, today.addDays(kDaysAhead), QStringLiteral("Pick an end date")};
    auto picking = m_picker->pickDay(this, request);
    const std::optional<QDate> picked = co_await std::move(picking);
    if (!guard || !picked || m_saving)
        co_return;
    m_end = picked;
    m_error.reset();
    refresh();
}

void ScheduleDialog::save()
{
    if (m_saving)
        return;
    if (!m_start && !m_end) {
        m_error = QStringLiteral("Pick a start, an end, or both.");
        refresh();
        return;
    }
    // The range given to the picker is only a request, so the order is checked again before
    // sending. Equal days pass, giving a one-day window.
    if (m_start && m_end && *m_end < *m_start) {
        m_error = QStringLiteral("End date must be after the start date.");
        refresh();
        return;
    }
    m_saving = true;
    m_error.reset();
    // The request needs the ad account id. Picking another date could not supply it, so the dialog
    // reports the problem and closes instead of showing a check line.
    const QString accountId = m_campaign.adAccountId.value_or(QString());
    if (accountId.isEmpty()) {
        m_saving = false;
        showError(this, QStringLiteral("I can't change the schedule — the ad account context didn't come through."));
        finish();
        return;
    }
    refresh();
    // `send()` is static and gets copies and guarded pointers, so it reads no dialog member after
    // the dialog has gone. The window is taken now, because the toast must still have a place to
    // appear then.
    runDetached(send(this, m_ads, window(), m_campaign, m_start, m_end), nullptr, QStringLiteral("ScheduleDialog"));
}

QCoro::Task<void> ScheduleDialog::send(QPointer<ScheduleDialog> dialog, QPointer<AdsViewModel> ads,
                                       QPointer<QWidget> toastWindow, AdCampaignMetrics campaign,
                                       std::optional<QDate> start, std::optional<QDate> end)
{
    // The days go as local midnights: the service writes their local calendar dates.
    auto atMidnight = [](const std::optional<QDate> &day) -> std::optional<QDateTime> {
        if (!day)
            return std::nullopt;
        return QDateTime(*day, QTime(0, 0));
    };
    AdsMutationResult result;
    if (ads) {
        auto sending = ads->setCampaignSchedule(campaign.platform, campaign.adAccountId.value_or(QString()),
                                                campaign.id, atMidnight(start), atMidnight(end));
        result = co_await std::move(sending);
    }
    // Closes on failure as well as success; the toast carries the outcome. A dialog closed earlier
    // is skipped, but its toast still appears as long as the window exists.
    if (dialog)
        dialog->finish();
    if (!toastWindow)
        co_return;
    if (result.ok)
        showSuccess(toastWindow, QStringLiteral("Schedule updated on ") + label(adsPlatformOf(campaign.platform)) +
                                     QStringLiteral(" — ") + composeSummary(start, end) + QStringLiteral("."));
    else
        showError(toastWindow,
                  result.reason.value_or(QStringLiteral("Couldn't change the schedule. Try again in a moment.")));
}

QCoro::Task<void> showScheduleDialog(QWidget *context, AdsViewModel &ads, AdCampaignMetrics campaign, DayPicker *picker,
                                     std::function<QDateTime()> clock)
{
    // Lives in the coroutine's frame, so the modal counts as open until the coroutine ends,
    // including the early return without an overlay host.
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return;
    auto *dialog = new ScheduleDialog(ads, std::move(campaign), picker, std::move(clock));
    // The result is taken before the dialog is pushed, and the dialog pointer is not used again
    // after the wait.
    auto result = dialog->result();
    host->push(dialog);
    co_await std::move(result);
}

} // namespace solmek
