/*
 * Shows two pickers, a list of items and a calendar, in one shared card frame that is filled
 * through bodyLayout(). Both show functions count an open modal, find the overlay host, take the
 * frame's result, push the frame and wait. A row or button ends the wait by calling finish() on
 * the frame; Cancel and the clear button do so without a value. The date dialog keeps its answer
 * in m_selected, which select() holds inside the allowed range and doneValue() turns into midnight
 * of that day.
 */
#include "kit/elegant_picker.h"

#include "kit/box_painter.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_calendar_widget.h"
#include "kit/elegant_picker_dialogs.h"
#include "kit/elided_text.h"
#include "kit/selectable_button_accessible.h"
#include "kit/text_color.h"
#include "state/modal_presence.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/styles/scrim_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kOuterInset = 24;
constexpr int kRadius = AppTheme::radiusPicker;
constexpr char32_t kGlyphCheck = Glyph::circleCheckBig;

// A 0.5 px rule of bdrNeutral at alpha 0.1.
class PickerRule : public QWidget {
public:
    explicit PickerRule(QWidget *parent = nullptr) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(withAlpha(AppTheme::bdrNeutral(this), 0.1), 0.5));
        // The line runs through the middle of the widget's single pixel row, so neither edge cuts
        // it.
        p.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
    }
};

// The card: clean decoration, radius 12, medium shadows painted in its margin.
class PickerBox : public QWidget {
public:
    explicit PickerBox(QWidget *parent = nullptr) : QWidget(parent)
    {
        const int reach = AppTheme::shadowReach(AppTheme::shadowThemedMd());
        // The shadow can't be painted outside the widget, so the widget is larger than the visible
        // card by this reach on each side. layoutContent() takes the reach off before it applies
        // limits and adds it back after.
        setContentsMargins(reach, reach, reach, reach);
    }
    int reach() const { return contentsMargins().left(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const BoxDecoration deco = AppTheme::cleanCardDecorationThemed(this, std::nullopt, std::nullopt, kRadius,
                                                                       AppTheme::shadowThemedMd(this));
        AppTheme::paintDecoration(p, QRectF(contentsRect()), deco);
    }
};

class ClipBody : public QWidget {
public:
    using QWidget::QWidget;
};

} // namespace

ElegantPickerFrame::ElegantPickerFrame(const QString &title, int minWidth, int maxWidth, int maxHeight, QWidget *parent)
    : OverlayEntry(parent), m_minWidth(minWidth), m_maxWidth(maxWidth), m_maxHeight(maxHeight)
{
    setBarrierColor(ScrimStyle::picker().color);
    setBarrierDismissible(true);
    auto *box = new PickerBox();
    m_box = box;
    box->setAccessibleName(title);
    auto *column = new QVBoxLayout(box);
    column->setSpacing(0);
    auto *header = new ElidedText(title, AppTheme::labelMediumStrong(), &AppTheme::txtPrimary, 1);
    auto *headerWrap = new QWidget();
    auto *hl = new QVBoxLayout(headerWrap);
    hl->setContentsMargins(16, 12, 16, 12);
    hl->addWidget(header);
    column->addWidget(headerWrap);
    column->addWidget(new PickerRule());
    // Starts empty; the date dialog and showElegantPicker() add their widgets to it after the
    // frame is built.
    m_body = new QVBoxLayout();
    m_body->setSpacing(0);
    m_body->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_body);
    setContent(box);
    box->installEventFilter(this);
}

bool ElegantPickerFrame::eventFilter(QObject *watched, QEvent *event)
{
    // When rows or texts change what they need, the card is sized and centred again. The event
    // still goes on to the box, whose own layout needs it.
    if (watched == m_box && event->type() == QEvent::LayoutRequest)
        layoutContent();
    return OverlayEntry::eventFilter(watched, event);
}

void ElegantPickerFrame::layoutContent()
{
    if (!content())
        return;
    // The cast relies on the constructor having stored a PickerBox in m_box.
    auto *box = static_cast<PickerBox *>(m_box);
    const int reach = box->reach();
    const int availW = std::max(0, width() - 2 * kOuterInset);
    const int availH = std::max(0, height() - 2 * kOuterInset);
    const int hint = box->sizeHint().width() - 2 * reach;
    // The window has the last word, even over the minimum. With limits of 320 and 420, a hint of
    // 460 gives 420, but in a window 350 wide just 302 remain. std::clamp needs m_minWidth to be
    // no larger than m_maxWidth.
    const int innerW = std::min(std::clamp(hint, m_minWidth, m_maxWidth), availW);
    const int w = innerW + 2 * reach;
    int h = box->hasHeightForWidth() ? box->heightForWidth(w) : box->sizeHint().height();
    // Limits apply to the visible card. With a reach of 20 and a limit of 480, a box that wants
    // 700 has a card of 660, which is cut to 480 and makes the box 520. The date dialog passes
    // 100000, so there the window sets the limit.
    h = std::min(h - 2 * reach, std::min(m_maxHeight, availH)) + 2 * reach;
    box->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

ElegantPickerRow::ElegantPickerRow(const ElegantPickerItem &item, bool current, QWidget *parent)
    : KitButton(parent), m_value(item.value), m_current(current)
{
    SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    setText(item.label);
    SelectableButtonAccessible::setSelected(this, current);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(current ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ElegantPickerRow::sizeHint() const
{
    const QFontMetrics fm(AppTheme::labelMediumStrong().font());
    // These numbers mirror paintEvent(): 12 on the left and right, 8 above and below, and 24 for
    // the check mark and its gap. A text 100 wide needs 124, or 148 in the current row.
    return {24 + fm.horizontalAdvance(text()) + (m_current ? 24 : 0), 16 + int(AppTheme::labelMedium().lineHeightPx())};
}

void ElegantPickerRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    // The current row doesn't react to a click, so it gets no hover fill either.
    if (isHovered() && !m_current)
        paintRoundedBox(p, r, {.fill = AppTheme::bgSecondary(this), .radius = 6});
    QRectF inner = r.adjusted(12, 8, -12, -8);
    if (m_current) {
        // In a row 300 wide the mark takes 272 to 288, and the text may run from 12 to 264, which
        // leaves a gap of 8.
        LucideIcon::paint(p, QRectF(inner.right() - 16, inner.top(), 16, inner.height()), kGlyphCheck, 16,
                          AppTheme::toastSuccess());
        inner.setRight(inner.right() - 24);
    }
    const QFont font = AppTheme::labelMediumStrong().font();
    p.setFont(font);
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font).elidedText(text(), Qt::ElideRight, inner.width()));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, 6, this);
}

// Brings a day into the range; an invalid bound leaves that side open. For the 10th to the 20th,
// the 25th becomes the 20th and the 3rd becomes the 10th. An invalid day becomes the first date,
// or the last one if there is no first. With no valid date at all, or a first date after the last,
// there is no answer.
std::optional<QDate> clampPickerDay(const QDate &day, const QDate &firstDate, const QDate &lastDate)
{
    if (firstDate.isValid() && lastDate.isValid() && firstDate > lastDate)
        return std::nullopt;
    QDate d = day.isValid() ? day : (firstDate.isValid() ? firstDate : lastDate);
    if (!d.isValid())
        return std::nullopt;
    if (firstDate.isValid() && d < firstDate)
        d = firstDate;
    if (lastDate.isValid() && d > lastDate)
        d = lastDate;
    return d;
}

ElegantDatePickerDialog::ElegantDatePickerDialog(const QString &title, const QDate &firstDate,
                                                 const QDateTime &initialDate, const QDate &lastDate,
                                                 std::function<void()> onClear, QWidget *parent)
    : ElegantPickerFrame(title, 0, 380, 100000, parent), m_first(firstDate), m_last(lastDate)
{
    m_selected = clampPickerDay(initialDate.date(), firstDate, lastDate);
    // The calendar opens on the clamped day, so what it marks agrees with m_selected from the
    // start.
    const QDateTime shown = m_selected ? QDateTime(*m_selected, QTime(0, 0)) : initialDate;
    QPointer<ElegantDatePickerDialog> guard(this);
    // Invalid bounds are handed over as nullopt, so the calendar gets no limit on that side.
    m_calendar = new ElegantCalendarWidget(
        shown, {},
        [guard](const QDateTime &day) {
            if (guard)
                guard->select(day.date());
        },
        [](const QDate &) {}, firstDate.isValid() ? std::optional<QDate>(firstDate) : std::nullopt,
        lastDate.isValid() ? std::optional<QDate>(lastDate) : std::nullopt);
    auto *calWrap = new QWidget();
    auto *cl = new QVBoxLayout(calWrap);
    cl->setContentsMargins(0, 12, 0, 12);
    cl->addWidget(m_calendar);
    bodyLayout()->addWidget(calWrap);
    bodyLayout()->addWidget(new PickerRule());

    auto *actions = new QWidget();
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(0);
    const TextStyle secondaryStyle = AppTheme::labelMedium();
    if (onClear) {
        m_clear = new TextActionButton(QStringLiteral("Clear due date"), [guard, onClear] {
            // The dialog's result is the same as for Cancel, so the caller learns of the clearing
            // through this callback alone. It runs before the dialog is finished.
            onClear();
            if (guard)
                guard->finish(std::nullopt);
        });
        m_clear->setTextStyle(secondaryStyle);
        followTheme(m_clear, [clear = m_clear] { clear->setContentColor(AppTheme::txtSecondary(clear)); });
        row->addWidget(m_clear);
    }
    row->addStretch(1);
    m_cancel = new TextActionButton(QStringLiteral("Cancel"), [guard] {
        if (guard)
            guard->finish(std::nullopt);
    });
    m_cancel->setTextStyle(secondaryStyle);
    followTheme(m_cancel, [cancel = m_cancel] { cancel->setContentColor(AppTheme::txtSecondary(cancel)); });
    row->addWidget(m_cancel);
    row->addSpacing(4);
    m_done = new TextActionButton(QStringLiteral("Done"), [guard] {
        if (!guard)
            return;
        if (const auto value = guard->doneValue())
            guard->finish(QVariant(*value));
    });
    m_done->setTextStyle(AppTheme::labelMediumStrong());
    m_done->setContentTone(AppTheme::accent());
    m_done->setEnabled(m_selected.has_value());
    row->addWidget(m_done);
    bodyLayout()->addWidget(actions);
}

void ElegantDatePickerDialog::select(const QDate &day)
{
    // "Today" ignores the range; the dialog keeps its answer inside it.
    const std::optional<QDate> clamped = clampPickerDay(day, m_first, m_last);
    if (!clamped)
        return;
    m_selected = clamped;
    // The calendar may already mark the day that was chosen. If the range ends on the 20th and the
    // 25th comes in, the mark is moved back to the 20th, the day that Done will return.
    if (*clamped != day)
        m_calendar->setSelectedDate(QDateTime(*clamped, QTime(0, 0)));
}

std::optional<QDateTime> ElegantDatePickerDialog::doneValue() const
{
    if (!m_selected)
        return std::nullopt;
    // The time of day in the initial date is dropped: 15:30 comes back as 00:00 of the chosen day.
    return QDateTime(*m_selected, QTime(0, 0));
}

QCoro::Task<std::optional<ElegantPickerResult>> showElegantPicker(QWidget *context, QVariant currentValue,
                                                                  QList<ElegantPickerItem> items, QString title)
{
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return std::nullopt;
    auto *frame = new ElegantPickerFrame(title, 320, 420, 480);
    QPointer<ElegantPickerFrame> guard(frame);
    auto *list = new QWidget();
    auto *ll = new QVBoxLayout(list);
    ll->setContentsMargins(4, 4, 4, 4);
    ll->setSpacing(2);
    for (const ElegantPickerItem &item : items) {
        // Items with equal values are all marked as current. If no item matches, each row can be
        // chosen.
        const bool current = item.value == currentValue;
        auto *row = new ElegantPickerRow(item, current, list);
        if (!current) {
            const QVariant value = item.value;
            QObject::connect(row, &QAbstractButton::clicked, frame, [guard, value] {
                // Wrapped in ElegantPickerResult, so that an item whose value is an empty QVariant
                // still counts as a choice and isn't taken for a cancelled picker.
                if (guard)
                    guard->finish(QVariant::fromValue(ElegantPickerResult{value}));
            });
        }
        ll->addWidget(row);
    }
    auto *scroll = new QScrollArea();
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which turns background filling on for the list; the card's own
    // fill shows through.
    list->setAutoFillBackground(false);
    // Lets a short list show in full without scrolling. Three rows of 36 need 3 x 36, two gaps of
    // 2 and margins of 8, which makes 120.
    scroll->setMinimumHeight(std::min(list->sizeHint().height(), 480));
    frame->bodyLayout()->addWidget(scroll);
    // Taken before push(), so that a close can't come before there is something to wait on.
    auto result = frame->OverlayEntry::result();
    host->push(frame);
    const std::optional<QVariant> value = co_await std::move(result);
    if (!value || !value->canConvert<ElegantPickerResult>())
        co_return std::nullopt;
    co_return value->value<ElegantPickerResult>();
}

QCoro::Task<std::optional<QDateTime>> showElegantDatePicker(QWidget *context, QDate firstDate, QDateTime initialDate,
                                                            QDate lastDate, std::function<void()> onClear,
                                                            QString title)
{
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return std::nullopt;
    auto *frame = new ElegantDatePickerDialog(title, firstDate, initialDate, lastDate, std::move(onClear));
    auto result = frame->OverlayEntry::result();
    host->push(frame);
    const std::optional<QVariant> value = co_await std::move(result);
    // Cancel and the clear button both end here, and so does any other close without a value.
    if (!value)
        co_return std::nullopt;
    co_return value->toDateTime();
}

} // namespace solmek
