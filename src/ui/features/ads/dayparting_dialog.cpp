/*
 * Builds the dialog that edits a campaign's weekly time windows and sends them as weekday lists
 * with minutes of the day. The dialog's window list is the state that counts: cards signal what
 * was clicked, the dialog changes the list, and refresh() writes it back into the cards. Saving
 * validates the list, marks the dialog as saving and hands copies to a static coroutine that can
 * finish after the dialog is gone. For a LinkedIn campaign the editing widgets are not created and
 * stay null, so the shared paths check for that first.
 */
#include "features/ads/dayparting_dialog.h"

#include "features/ads/ads_schedule_style.h"
#include "features/ads/dialog_check_line.h"
#include "features/ads/save_busy_ring.h"
#include "kit/box_painter.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "models/analytics/ads_platform.h"
#include "state/modal_presence.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "view_models/ads_view_model.h"
#include "widgets/time_of_day_picker.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

using Style = AdsScheduleStyle;

// Letters repeat (S and T each stand for two days), so the short and full names are what tell such
// chips apart.
struct Weekday {
    const char *letter;
    const char *shortName;
    const char *fullName;
};

// The row index is the weekday number stored in DaypartWindow::days and sent on the wire, 0 for
// Sunday. Reordering the rows would put labels on the wrong days.
constexpr Weekday kWeekdays[] = {
    {"S", "Sun", "Sunday"},   {"M", "Mon", "Monday"}, {"T", "Tue", "Tuesday"},  {"W", "Wed", "Wednesday"},
    {"T", "Thu", "Thursday"}, {"F", "Fri", "Friday"}, {"S", "Sat", "Saturday"},
};

// Counts from midnight and drops seconds: 09:00 gives 540, 17:00 gives 1020. Validation and the
// sent windows both use it, so times within the same minute compare as equal.
int minuteOfDay(const QTime &time) { return time.hour() * 60 + time.minute(); }

// The box of a time field: the clock glyph and the time.
class TimeBox : public KitButton {
public:
    explicit TimeBox(QWidget *parent) : KitButton(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFocusPolicy(Qt::StrongFocus);
    }
    // The height follows the taller of the glyph and the text line, so a larger font grows the
    // field. The 120 is a preferred width; the Expanding policy lets the layout stretch it.
    QSize sizeHint() const override
    {
        const Style s = Style::forWidget(this);
        return {120, 2 * Style::fieldPadding + std::max(Style::fieldGlyph, int(s.fieldValue.lineHeightPx()))};
    }

protected:
    // Paints back to front: box, hover tint, glyph, text, then the focus ring on top. A disabled
    // field, as during a save, gets the placeholder ink and no hover tint.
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
        const QColor ink = isEnabled() ? s.primary : s.placeholder;
        LucideIcon::paint(p, QRectF(inner.left(), inner.top(), Style::fieldGlyph, inner.height()), Glyph::clock,
                          Style::fieldGlyph, ink);
        // Moving the left edge also narrows the rectangle, so the elision below measures the width
        // left after the glyph and its gap.
        inner.setLeft(inner.left() + Style::fieldGlyph + AppTheme::space8);
        const QFont font = s.fieldValue.font();
        p.setFont(font);
        p.setPen(ink);
        p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(text(), Qt::ElideRight, inner.width()));
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, r, Style::fieldRadius, this);
    }
};

} // namespace

// A scroll area as tall as what it holds, or as the dialog lets it be: the card's layout sizes it
// by its minimum, which the dialog sets from the room the window leaves.
class DaypartScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // Uses the held widget's size hint, not its current height, because a resizable scroll area
    // stretches the widget to fill the viewport. The frame counts at top and bottom; without a
    // widget the result is 0.
    int contentHeight() const { return widget() ? widget()->sizeHint().height() + 2 * frameWidth() : 0; }
    // The floor comes back through minimumSizeHint(), and updateGeometry() tells the parent layout
    // that it changed. Setting the same value again triggers no relayout.
    void setFloor(int px)
    {
        if (px == m_floor)
            return;
        m_floor = px;
        updateGeometry();
    }
    QSize sizeHint() const override { return {widget() ? widget()->sizeHint().width() : 0, contentHeight()}; }
    QSize minimumSizeHint() const override { return {0, m_floor}; }

private:
    int m_floor = 0;
};

DaypartWindow DaypartWindow::first() { return {{1, 2, 3, 4, 5}, QTime(9, 0), QTime(17, 0)}; }

DaypartWindow DaypartWindow::added() { return {{0, 6}, QTime(10, 0), QTime(20, 0)}; }

// A QSet has no defined order, so the days are sorted to give equal windows equal lists. The
// window from first() becomes days 1 to 5, start 540, end 1020; the one from added() becomes days
// 0 and 6, 600, 1200.
DaypartingWindow DaypartWindow::toWire() const
{
    QList<int> sorted(days.cbegin(), days.cend());
    std::sort(sorted.begin(), sorted.end());
    return {sorted, minuteOfDay(start), minuteOfDay(end)};
}

// Being checkable, the chip flips itself before clicked is emitted. The dialog's refresh() then
// sets the state again from the window's days, which have the last word.
DaypartDayChip::DaypartDayChip(const QString &letter, const QString &shortName, const QString &fullName,
                               QWidget *parent)
    : KitButton(parent)
{
    setCheckable(true);
    setText(letter);
    setToolTip(shortName);
    setAccessibleName(fullName);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The width is measured on "W" for whatever letter the chip shows, so the seven chips come out
// equally wide. The selected font is used in both states, so toggling a day does not shift the
// row.
QSize DaypartDayChip::sizeHint() const
{
    const Style s = Style::forWidget(this);
    const QFontMetrics fm(s.chipSelected.font());
    return {2 * Style::chipPaddingX + fm.horizontalAdvance(QStringLiteral("W")),
            2 * Style::chipPaddingY + int(s.chipSelected.lineHeightPx())};
}

void DaypartDayChip::paintEvent(QPaintEvent *)
{
    const Style s = Style::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so that a one pixel line centred on this edge covers whole
    // pixels: a 30 px wide chip has its edges at 0.5 and 29.5.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    BoxStyle box{.fill = AppTheme::bgCard(this),
                 .radius = ElegantCard::kRadius,
                 .shadows = elegantElevationShadows(ElegantElevation::flat)};
    // Both states have a border of the same width; checking a day changes its colour, not the
    // geometry.
    if (isChecked()) {
        box.borderColor = s.accentOutline;
        box.borderWidth = 1;
    } else {
        box.borderColor = AppTheme::bdrLight(this);
        box.borderWidth = 1;
    }
    paintRoundedBox(p, r, box);
    paintHoverOverlay(p, ElegantCard::kRadius);
    const TextStyle style = isChecked() ? s.chipSelected : s.chipIdle;
    p.setFont(style.font());
    p.setPen(isChecked() ? s.accent : s.chipIdleInk);
    p.drawText(QRectF(rect()), Qt::AlignCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, ElegantCard::kRadius, this);
}

DaypartTimeField::DaypartTimeField(const QString &label, QWidget *parent) : QWidget(parent)
{
    const Style s = Style::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space4);
    column->addWidget(new ElidedText(label, s.windowTitle, &AppTheme::txtSecondary, 1, this));
    m_box = new TimeBox(this);
    // The visible label is a separate widget, so the box needs the label as its own accessible
    // name. setTime() adds the time as the description, which keeps "From" and "To" readable as
    // names.
    m_box->setAccessibleName(label);
    column->addWidget(m_box);
}

void DaypartTimeField::setTime(const QTime &time)
{
    m_text = DaypartingDialog::formatTime(time);
    m_box->setText(m_text);
    m_box->setAccessibleDescription(m_text);
}

// Builds the controls and forwards their clicks as the card's signals. Title, checked days and
// times stay unset until setWindow() is called, which refresh() does for a new card in the same
// pass.
DaypartWindowCard::DaypartWindowCard(QWidget *parent) : QWidget(parent)
{
    const Style s = Style::forWidget(this);
    auto *inner = new QWidget();
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout();
    header->setContentsMargins(0, 0, 0, 0);
    m_title = new ElidedText(QString(), s.windowTitle, &AppTheme::txtSecondary, 1, inner);
    header->addWidget(m_title, 1, Qt::AlignVCenter);
    m_remove = new GlyphButton(Glyph::x, QString(), inner);
    m_remove->setGlyphSize(Style::clearGlyph);
    m_remove->setTapRadius(Style::clearTapRadius);
    connect(m_remove, &QAbstractButton::clicked, this, &DaypartWindowCard::removeRequested);
    header->addWidget(m_remove, 0, Qt::AlignVCenter);
    column->addLayout(header);
    column->addSpacing(AppTheme::space8);

    auto *chips = new QHBoxLayout();
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(AppTheme::space4);
    for (int day = 0; day < 7; ++day) {
        const Weekday &w = kWeekdays[day];
        auto *chip = new DaypartDayChip(QString::fromUtf8(w.letter), QString::fromUtf8(w.shortName),
                                        QString::fromUtf8(w.fullName), inner);
        // `day` is captured by value, so the chip reports its own weekday after the loop has moved
        // on. It listens to clicked, which setChecked() does not emit; refilling the chips from
        // setWindow() therefore cannot come back as a toggle.
        connect(chip, &QAbstractButton::clicked, this, [this, day] { Q_EMIT dayToggled(day); });
        chips->addWidget(chip);
        m_chips << chip;
    }
    chips->addStretch(1);
    column->addLayout(chips);
    column->addSpacing(AppTheme::space12);

    auto *times = new QHBoxLayout();
    times->setContentsMargins(0, 0, 0, 0);
    times->setSpacing(AppTheme::space8);
    m_from = new DaypartTimeField(QStringLiteral("From"), inner);
    m_to = new DaypartTimeField(QStringLiteral("To"), inner);
    connect(m_from->box(), &QAbstractButton::clicked, this, &DaypartWindowCard::pickStart);
    connect(m_to->box(), &QAbstractButton::clicked, this, &DaypartWindowCard::pickEnd);
    times->addWidget(m_from, 1);
    times->addWidget(m_to, 1);
    column->addLayout(times);

    auto *card = new ElegantCard(
        inner, QMargins(Style::windowPadding, Style::windowPadding, Style::windowPadding, Style::windowPadding));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

// Overwrites what the card shows, so one card can stand for different windows over time.
// `position` is 1-based. The remove control is hidden, not just disabled, when this is the sole
// window or a save is running.
void DaypartWindowCard::setWindow(int position, const DaypartWindow &window, bool removable, bool saving)
{
    const QString title = QStringLiteral("Window ") + QString::number(position);
    m_title->setText(title);
    m_title->setAccessibleName(title);
    m_remove->setAccessibleName(QStringLiteral("Remove ") + title.toLower());
    m_remove->setToolTip(QStringLiteral("Remove window"));
    m_remove->setVisible(removable && !saving);
    for (int day = 0; day < m_chips.size(); ++day)
        m_chips.at(day)->setChecked(window.days.contains(day));
    m_from->setTime(window.start);
    m_to->setTime(window.end);
    m_from->box()->setEnabled(!saving);
    m_to->box()->setEnabled(!saving);
}

// The body is built in two shapes: LinkedIn gets the description and one button, other platforms
// also the cards, the add row, the check line and Save. A `picker` passed in is not owned and must
// outlive its use here.
DaypartingDialog::DaypartingDialog(AdsViewModel &ads, AdCampaignMetrics campaign, TimeOfDayPicker *picker,
                                   QWidget *parent)
    : ElegantDialogFrame(QStringLiteral("Set time-of-day scheduling"), parent),
      m_ads(&ads),
      m_campaign(std::move(campaign)),
      m_picker(picker),
      m_windows{DaypartWindow::first()}
{
    // The fallback picker is owned by the dialog, while m_picker is the pointer used in either
    // case, so later code need not know which one it has.
    if (!m_picker) {
        m_ownPicker = std::make_unique<ElegantTimeOfDayPicker>();
        m_picker = m_ownPicker.get();
    }
    setObjectName(QStringLiteral("daypartingDialog"));
    setMaxCardWidth(Style::daypartingMaxWidth);
    setOuterInset(Style::outerInset);
    const Style s = Style::forWidget(this);
    const QString platform = label(adsPlatformOf(m_campaign.platform));

    QString description;
    if (isLinkedIn())
        description = QStringLiteral(
            "LinkedIn doesn't support time-of-day scheduling natively. If you want to pause overnight on LinkedIn, "
            "set a start/end date via Change schedule instead, or I can run a manual pause/resume cron for you.");
    else
        description = (m_campaign.name.isEmpty()
                           ? QStringLiteral("I'll only run your ads on ")
                           : QStringLiteral("I'll only run \"") + m_campaign.name + QStringLiteral("\" on ")) +
                      platform +
                      QStringLiteral(" during the windows you set. Useful when traffic is dead overnight or your team "
                                     "only handles inquiries during business hours.");

    auto *body = new QWidget();
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ElidedText(description, s.description, &AppTheme::txtSecondary, 0, body));
    // The button callbacks hold this guarded pointer instead of a bare `this`, so one that runs
    // after the dialog was destroyed does nothing.
    QPointer<DaypartingDialog> guard(this);

    if (!isLinkedIn()) {
        column->addSpacing(AppTheme::space16);
        auto *content = new QWidget();
        auto *contentColumn = new QVBoxLayout(content);
        contentColumn->setContentsMargins(0, 0, 0, 0);
        contentColumn->setSpacing(0);
        // The cards get a column of their own above the add row and the check line, so refresh()
        // can append a card without working out an insert position.
        m_cardColumn = new QVBoxLayout();
        m_cardColumn->setContentsMargins(0, 0, 0, 0);
        m_cardColumn->setSpacing(AppTheme::space12);
        contentColumn->addLayout(m_cardColumn);

        m_addRow = new QWidget(content);
        auto *addLayout = new QHBoxLayout(m_addRow);
        addLayout->setContentsMargins(0, AppTheme::space12, 0, 0);
        m_add = new TextActionButton(QStringLiteral("Add another window"), [guard] {
            if (guard)
                guard->addWindow();
        });
        m_add->setGlyph(Glyph::plus);
        m_add->setTextStyle(s.addWindow);
        m_add->setContentTone(AppTheme::accent());
        addLayout->addWidget(m_add);
        addLayout->addStretch(1);
        contentColumn->addWidget(m_addRow);

        m_checkLine = new DialogCheckLine(content);
        contentColumn->addWidget(m_checkLine);
        contentColumn->addStretch(1);

        m_scroll = new DaypartScrollArea(body);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The scroll area takes ownership of the content here. The layout is already filled, so
        // contentHeight() has a real size hint to read.
        m_scroll->setWidget(content);
        m_scroll->viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
        column->addWidget(m_scroll, 1);
    }
    column->addSpacing(AppTheme::space4);
    setBody(body, AppTheme::space4);

    m_cancelButton = addSecondaryButton(isLinkedIn() ? QStringLiteral("Close") : QStringLiteral("Cancel"), [guard] {
        if (guard)
            guard->finish();
    });
    // Without Save there is no busy ring either: m_saveButton and m_busy stay null for LinkedIn.
    if (!isLinkedIn()) {
        addButtonGap(AppTheme::space8);
        m_saveButton = addPrimaryButton(QStringLiteral("Save"), [guard] {
            if (guard)
                guard->save();
        });
        m_busy = std::make_unique<SaveBusyRing>(m_saveButton);
    }
    // Must come last, since it creates the first card and touches the add row, the check line, the
    // busy ring and the cancel button built above.
    refresh();
}

DaypartingDialog::~DaypartingDialog() = default;

// Measures the card with the scroll area collapsed, then gives the scroll area the smaller of its
// content height and the space left. With 600 px inside the insets and 250 px for the rest, the
// room is 350: content of 300 is shown whole, content of 500 gets 350 and scrolls.
void DaypartingDialog::layoutContent()
{
    // Also skips the LinkedIn form, which has no scroll area to size.
    if (m_scroll && card()) {
        // What the rest of the card takes, then the windows get what the window has left.
        auto forgetSizes = [this] {
            for (QWidget *w : {static_cast<QWidget *>(m_scroll), body()})
                w->updateGeometry();
            for (QLayout *layout : card()->findChildren<QLayout *>())
                layout->invalidate();
        };
        // The floor of the previous pass must go first, or it would be counted as part of the
        // fixed height. Layouts cache their hints, hence the invalidation both after this and
        // after the new floor is set.
        m_scroll->setFloor(0);
        forgetSizes();
        // The card's height depends on how its text wraps, so it is asked for at the width it can
        // have: the window less both insets, capped at the maximum. Both subtractions stop at 0
        // for a very small window.
        const int w = std::min(Style::daypartingMaxWidth, std::max(0, width() - 2 * Style::outerInset));
        const int fixed = card()->hasHeightForWidth() ? card()->heightForWidth(w) : card()->sizeHint().height();
        const int room = std::max(0, height() - 2 * Style::outerInset - fixed);
        m_scroll->setFloor(std::min(m_scroll->contentHeight(), room));
        forgetSizes();
    }
    ElegantDialogFrame::layoutContent();
}

bool DaypartingDialog::isLinkedIn() const { return m_campaign.platform == QLatin1String("linkedin"); }

QString DaypartingDialog::formatTime(const QTime &time) { return QLocale().toString(time, QLocale::ShortFormat); }

// Stops at the first bad window and checks its days before its times. Overlaps between windows are
// not examined.
std::optional<QString> DaypartingDialog::validate(const QList<DaypartWindow> &windows)
{
    for (int i = 0; i < windows.size(); ++i) {
        const QString name = QStringLiteral("Window ") + QString::number(i + 1);
        if (windows.at(i).days.isEmpty())
            return name + QStringLiteral(": pick at least one day.");
        // Equal times are refused, and so is a window past midnight: 22:00 to 02:00 compares 120
        // with 1320. Such a span has to be entered as two windows.
        if (minuteOfDay(windows.at(i).end) <= minuteOfDay(windows.at(i).start))
            return name + QStringLiteral(": end time must be after the start time.");
    }
    return std::nullopt;
}

// For edits to the windows: an earlier refusal may no longer apply, so it is dropped before the
// repaint. save() calls refresh() directly when it has an error to show.
void DaypartingDialog::changed()
{
    m_error.reset();
    refresh();
}

void DaypartingDialog::toggleDay(int index, int day)
{
    if (index < 0 || index >= m_windows.size())
        return;
    QSet<int> &days = m_windows[index].days;
    // remove() returns false when the day was not in the set, and then it is added. Taking out the
    // last day is allowed here; validate() refuses the empty set at save time.
    if (!days.remove(day))
        days.insert(day);
    changed();
}

// Keeps at least one window. Later windows move down a position, so with three windows, removing
// index 0 makes the old second one "Window 1".
void DaypartingDialog::removeWindow(int index)
{
    if (m_saving || m_windows.size() <= 1 || index < 0 || index >= m_windows.size())
        return;
    m_windows.removeAt(index);
    changed();
}

void DaypartingDialog::addWindow()
{
    if (m_saving || m_windows.size() >= maxWindows)
        return;
    m_windows.append(DaypartWindow::added());
    changed();
    // Runs after changed(), because refresh() in there creates the card that is scrolled to.
    if (m_scroll && !m_cards.isEmpty())
        m_scroll->ensureWidgetVisible(m_cards.last());
}

// Checks the index before and after the wait, as the list can shrink while the picker is open. The
// current time is copied before the wait.
QCoro::Task<void> DaypartingDialog::pickTime(int index, bool start)
{
    QPointer<DaypartingDialog> guard(this);
    if (m_saving || index < 0 || index >= m_windows.size())
        co_return;
    const QTime current = start ? m_windows.at(index).start : m_windows.at(index).end;
    auto picking =
        m_picker->pickTime(this, current, start ? QStringLiteral("Window start") : QStringLiteral("Window end"));
    // The coroutine resumes here with the dialog possibly destroyed, so the guard has to be tested
    // before any member is read. An empty pick leaves the window as it was.
    const std::optional<QTime> picked = co_await std::move(picking);
    // A window removed meanwhile has moved the others: the pick then goes nowhere.
    if (!guard || !picked || m_saving || index >= m_windows.size())
        co_return;
    (start ? m_windows[index].start : m_windows[index].end) = *picked;
    // A start later than the end is accepted at this point, so both times can be changed in either
    // order; the check comes with save().
    changed();
}

// Brings the whole dialog in line with m_windows, m_error and m_saving, and can be called
// repeatedly. First the number of cards is matched to the windows, then the cards are refilled.
void DaypartingDialog::refresh()
{
    if (isLinkedIn())
        return;
    // Cards go from the end whichever window was removed: after removing the first of three, the
    // third card is dropped and the other two are refilled with the windows that remain.
    while (m_cards.size() > m_windows.size())
        delete m_cards.takeLast();
    QPointer<DaypartingDialog> guard(this);
    while (m_cards.size() < m_windows.size()) {
        auto *card = new DaypartWindowCard();
        // The position is fixed in the handlers for the card's lifetime. That holds because cards
        // are added and dropped at the end alone, so card i keeps showing window i.
        const int index = int(m_cards.size());
        connect(card, &DaypartWindowCard::dayToggled, this, [this, index](int day) { toggleDay(index, day); });
        connect(card, &DaypartWindowCard::removeRequested, this, [this, index] { removeWindow(index); });
        connect(card, &DaypartWindowCard::pickStart, this,
                [this, index] { runDetached(pickTime(index, true), this, QStringLiteral("DaypartingDialog")); });
        connect(card, &DaypartWindowCard::pickEnd, this,
                [this, index] { runDetached(pickTime(index, false), this, QStringLiteral("DaypartingDialog")); });
        m_cardColumn->addWidget(card);
        m_cards << card;
    }
    const bool removable = m_windows.size() > 1;
    for (int i = 0; i < m_windows.size(); ++i)
        m_cards.at(i)->setWindow(i + 1, m_windows.at(i), removable, m_saving);
    m_addRow->setVisible(m_windows.size() < maxWindows);
    m_add->setEnabled(!m_saving);
    m_checkLine->setMessage(m_error);
    m_busy->setBusy(m_saving);
    m_cancelButton->setEnabled(!m_saving);
    // The number of cards and the check line both change the content's height, so the scroll
    // area's floor has to be worked out anew.
    layoutContent();
}

// m_saving blocks a second save and stays set once the request is on its way, since send() closes
// the dialog whatever the answer.
void DaypartingDialog::save()
{
    if (m_saving || isLinkedIn())
        return;
    if (const std::optional<QString> problem = validate(m_windows)) {
        // The dialog stays open with the windows untouched, so the person can correct the one that
        // is named.
        m_error = problem;
        refresh();
        return;
    }
    m_error.reset();
    m_saving = true;
    const QString accountId = m_campaign.adAccountId.value_or(QString());
    // A missing and an empty account id are treated alike. Nothing on this screen could supply
    // one, so the dialog closes with an error instead of staying open for another try.
    if (accountId.isEmpty()) {
        m_saving = false;
        showError(this, QStringLiteral("I can't set the dayparting — the ad account context didn't come through."));
        finish();
        return;
    }
    refresh();
    QList<DaypartingWindow> wire;
    for (const DaypartWindow &window : std::as_const(m_windows))
        wire << window.toWire();
    // The toast belongs to the window, which can outlast the dialog, so window() is read now while
    // the dialog is still there.
    runDetached(send(this, m_ads, window(), m_campaign, wire), nullptr, QStringLiteral("DaypartingDialog"));
}

// Static, with its arguments held by value in the coroutine, so nothing here depends on the dialog
// surviving the wait. The three QPointers are tested after it, each on its own: a closed dialog
// does not suppress the toast.
QCoro::Task<void> DaypartingDialog::send(QPointer<DaypartingDialog> dialog, QPointer<AdsViewModel> ads,
                                         QPointer<QWidget> toastWindow, AdCampaignMetrics campaign,
                                         QList<DaypartingWindow> windows)
{
    AdsMutationResult result;
    if (ads) {
        auto sending =
            ads->setDayparting(campaign.platform, campaign.adAccountId.value_or(QString()), campaign.id, windows);
        result = co_await std::move(sending);
    }
    if (dialog)
        dialog->finish();
    if (!toastWindow)
        co_return;
    if (result.ok) {
        showSuccess(toastWindow, QStringLiteral("Time windows set on ") + label(adsPlatformOf(campaign.platform)) +
                                     QStringLiteral(" — I'll only run ads during the times you picked."));
        co_return;
    }
    // Used when the result carries no reason of its own. Meta and Google get a hint to the level
    // below the campaign, other platforms a plain statement.
    QString fallback;
    if (campaign.platform == QLatin1String("meta"))
        fallback = QStringLiteral("Couldn't set the time windows from the campaign view. On Meta these belong on the "
                                  "ad set — open the campaign, pick an ad set, and try again from there.");
    else if (campaign.platform == QLatin1String("google"))
        fallback = QStringLiteral("Couldn't set the time windows from the campaign view. On Google these belong on "
                                  "the ad group — open the campaign, pick an ad group, and try again from there.");
    else
        fallback = QStringLiteral(
            "Couldn't set the time windows — this platform doesn't support time-of-day scheduling natively.");
    showError(toastWindow, result.reason.value_or(fallback));
}

// The modal scope lives in the coroutine's frame, so it lasts until the dialog's result arrives.
// `ads` is a reference and is used before the wait, not after it.
QCoro::Task<void> showDaypartingDialog(QWidget *context, AdsViewModel &ads, AdCampaignMetrics campaign,
                                       TimeOfDayPicker *picker)
{
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return;
    auto *dialog = new DaypartingDialog(ads, std::move(campaign), picker);
    // Taken before the dialog is shown, so the result is already being awaited by the time
    // anything can close it.
    auto result = dialog->result();
    host->push(dialog);
    co_await std::move(result);
}

} // namespace solmek
