/*
 * Two questions asked as modal dialogs, each a coroutine that ends when its dialog closes. Both
 * follow the same path: find the overlay host, build a frame whose buttons call finish() with a
 * value, take the frame's result, push the frame and await. Closing without an answer and having
 * no host both come back as the cautious answer, nothing or false, so callers need no separate
 * case.
 */
#include "features/input_streams/input_stream_dialogs.h"

#include "features/input_streams/input_stream_texts.h"
#include "features/input_streams/input_streams_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/kit_button.h"
#include "kit/selectable_button_accessible.h"
#include "state/modal_presence.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = InputStreamsStyle;

// One cadence choice: a ring, filled and in the accent for the current one.
class CadenceChoiceRow : public KitButton {
public:
    // The current state is fixed at construction: a click closes the dialog with a value, so the
    // mark never has to move to another row.
    CadenceChoiceRow(const QString &label, bool current, QWidget *parent) : KitButton(parent), m_current(current)
    {
        SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
        setText(label);
        SelectableButtonAccessible::setSelected(this, current);
        setObjectName(QStringLiteral("cadenceChoice"));
        setFocusPolicy(Qt::StrongFocus);
    }
    bool isCurrent() const { return m_current; }
    QSize sizeHint() const override { return {Style::choiceWidth, Style::choiceHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Style style = Style::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintHoverOverlay(p);
        const QColor ink = m_current ? style.choiceCurrent : style.choiceText;
        const QRectF glyph(Style::choiceInset, (height() - Style::choiceGlyph) / 2.0, Style::choiceGlyph,
                           Style::choiceGlyph);
        LucideIcon::paint(p, glyph, m_current ? Glyph::circleCheck : Glyph::circle, Style::choiceGlyph, ink);
        p.setFont((m_current ? style.choiceCurrentLabel : style.choiceLabel).font());
        p.setPen(ink);
        // The label starts one inset after the ring, the same distance as the ring has from the
        // left edge.
        const qreal x = glyph.right() + Style::choiceInset;
        p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        // Drawn one pixel inside the row, so that the ring's stroke is not clipped at the widget's
        // edge.
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), Style::choiceRadius, this);
    }

private:
    bool m_current;
};

} // namespace

// A current value that is not among the choices, such as 45, marks no row, and no safe button is
// set then.
QCoro::Task<std::optional<int>> askStreamCadence(QWidget *context, int current)
{
    // Lives in the coroutine's frame, so the scope lasts through the wait and ends at co_return.
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return std::nullopt;
    auto *frame = new ElegantDialogFrame(QStringLiteral("How often should I check this?"));
    frame->setObjectName(QStringLiteral("cadenceDialog"));
    // The click handlers go through this guard, because a plain pointer would dangle once the
    // frame is destroyed.
    QPointer<ElegantDialogFrame> guard(frame);
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CadenceChoiceRow *marked = nullptr;
    for (const stream_texts::CadenceChoice &choice : stream_texts::cadenceChoices()) {
        auto *row = new CadenceChoiceRow(choice.label, choice.minutes == current, list);
        QObject::connect(row, &QAbstractButton::clicked, row, [guard, minutes = choice.minutes] {
            if (guard)
                guard->finish(minutes);
        });
        if (row->isCurrent())
            marked = row;
        column->addWidget(row);
    }
    frame->setBody(list, Style::dialogGap);
    if (marked)
        frame->setSafeButton(marked);
    // Taken before the push, so that nothing after the wait has to touch the frame, which may be
    // gone by then.
    auto result = frame->result();
    host->push(frame);
    const std::optional<QVariant> value = co_await std::move(result);
    // An invalid QVariant must count as no choice too: toInt() would turn it into a cadence of 0
    // minutes.
    if (!value || !value->isValid())
        co_return std::nullopt;
    co_return value->toInt();
}

// The name is taken by value, since a coroutine keeps a reference parameter as a mere reference
// and the caller's string might not outlive the wait.
QCoro::Task<bool> confirmStopWatching(QWidget *context, QString name)
{
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return false;
    auto *frame = new ElegantDialogFrame(QStringLiteral("Stop watching ") + name + QStringLiteral("?"));
    frame->setObjectName(QStringLiteral("stopWatchingDialog"));
    QPointer<ElegantDialogFrame> guard(frame);
    frame->setBodyText(QStringLiteral("I'll stop checking this source. You can ask me to watch it again any time."),
                       Style::dialogGap);
    frame->addSecondaryButton(QStringLiteral("Keep watching"), [guard] {
        if (guard)
            guard->finish(false);
    });
    frame->addButtonGap(Style::dialogGap);
    TextActionButton *stop = frame->addSecondaryButton(QStringLiteral("Stop watching"), [guard] {
        if (guard)
            guard->finish(true);
    });
    // The context is read here, before the wait; it may no longer exist when the coroutine
    // resumes.
    const Style style = Style::forWidget(context);
    stop->setContentColor(style.stopInk);
    stop->setTextStyle(style.stopLabel);
    auto result = frame->result();
    host->push(frame);
    const std::optional<QVariant> value = co_await std::move(result);
    // An empty result and an invalid value both read as false, so only "Stop watching" yields
    // true.
    co_return value && value->toBool();
}

} // namespace solmek
