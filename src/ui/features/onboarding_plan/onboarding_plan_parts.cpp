/*
 * Builds the small pieces of the onboarding pages: toasts, cards, glyph labels, skeleton blocks,
 * tickable rows and a column that creates its rows as they come near the visible part of a scroll
 * area. Most of the state sits in that column. A null entry in its row list marks a row not yet
 * built, for which the height list holds an estimate. Scrolling, resizing and showing lead to
 * fill(), and Tab out of the last built row leads to ensureBuilt(); both build rows from the top
 * without gaps, then place them and announce a changed total height to the layout.
 */
#include "features/onboarding_plan/onboarding_plan_parts.h"

#include "features/onboarding_plan/onboarding_plan_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_divider.h"
#include "kit/progress_indicator.h"
#include "platform/ui_host.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace solmek::plan_parts {

namespace {

// Without a UI host the message is dropped silently.
void toast(const QString &text, ToastVariant variant)
{
    if (UiHost *host = UiHost::instance())
        host->showToast(ToastRequest{capped(text), std::nullopt, variant, OnboardingPlanStyle::snackMs, {}, {}});
}

} // namespace

// Keeps the result within snackLimit UTF-16 units, ellipsis included: a text one unit too long
// loses its last two and gains the ellipsis.
QString capped(const QString &text)
{
    return text.size() <= snackLimit ? text : text.left(snackLimit - 1) + QChar(0x2026);
}

void snack(const QString &text) { toast(text, ToastVariant::info); }

void errorToast(const QString &text) { toast(text, ToastVariant::error); }

ElegantSurfaceLabel *plain(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color));
    // Plain text makes tags in a message show as written instead of being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLabel *glyphLabel(char32_t glyph, const QColor &color, int size)
{
    auto *label = new QLabel;
    // The colour is baked into the pixmap, so a glyph follows a theme change only when it is built
    // again.
    label->setPixmap(LucideIcon::pixmap(glyph, size, color, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

QWidget *rowEntry(QWidget *row, bool divided)
{
    auto *entry = new QWidget;
    auto *column = new QVBoxLayout(entry);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (divided)
        column->addWidget(new ElegantDivider);
    column->addWidget(row);
    return entry;
}

QWidget *doneCard(const QString &name, QWidget *title, QWidget *detail)
{
    using Style = OnboardingPlanStyle;
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space16);
    row->addWidget(glyphLabel(Glyph::circleCheck, Style::approvedGreen(), Style::doneIcon), 0, Qt::AlignTop);
    if (detail) {
        auto *texts = new QVBoxLayout;
        texts->setSpacing(AppTheme::space4);
        texts->addWidget(title);
        texts->addWidget(detail);
        row->addLayout(texts, 1);
    } else {
        row->addWidget(title, 1);
    }
    auto *card = new ElegantCard(
        box, QMargins(Style::kitDonePadding, Style::kitDonePadding, Style::kitDonePadding, Style::kitDonePadding));
    card->setAccentColor(Style::approvedGreen());
    card->setObjectName(name);
    return card;
}

void ringInPlaceOfLabel(PrimaryButton *button, const QString &label, const QString &description)
{
    using Style = OnboardingPlanStyle;
    // Measured on a throwaway button that still has the label, and fixed on the real one, so that
    // emptying the text does not make it shrink.
    const int width = PrimaryButton(label).sizeHint().width();
    button->setText(QString());
    button->setFixedWidth(width);
    button->setAccessibleDescription(description);
    auto *ring = new CircularLoader(button);
    ring->setFixedSize(Style::buttonRing, Style::buttonRing);
    // The ring is in no layout, so it is centred by hand from the fixed width and the button's
    // constant height.
    ring->move((width - Style::buttonRing) / 2, (PrimaryButton::kHeight - Style::buttonRing) / 2);
    // A child added to a parent that is already visible stays hidden until shown.
    ring->show();
}

ShimmerBlock::ShimmerBlock(QVariantAnimation *anim, int height, std::optional<int> width, qreal radius, Sweep sweep)
    : m_anim(anim), m_radius(radius), m_sweep(sweep)
{
    if (width)
        setFixedSize(*width, height);
    else
        setFixedHeight(height);
    // Without an animation the block still paints, standing at the sweep's start.
    if (anim)
        connect(anim, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ShimmerBlock::paintEvent(QPaintEvent *)
{
    using Style = OnboardingPlanStyle;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal v = m_anim ? m_anim->currentValue().toReal() : 0;
    QColor base = AppTheme::bgSecondary(this);
    QColor mid = base;
    mid.setAlphaF(Style::shimmerFade);
    if (m_sweep == Sweep::light) {
        const bool dark = AppTheme::isDark(this);
        base = dark ? Style::shimmerBase(this) : Style::lightShimmerBase();
        mid = dark ? Style::shimmerHighlight(this) : Style::lightShimmerHighlight();
    }
    // The highlight sits at v and fades to the base colour a spread away on either side. Stops are
    // clamped to 0..1, and a later stop at the same position replaces the earlier one: at v = 0
    // the highlight stands on the left edge, at v = 1 the last base stop covers it and the band is
    // gone.
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(qBound(0.0, v - Style::shimmerSpread, 1.0), base);
    g.setColorAt(qBound(0.0, v, 1.0), mid);
    g.setColorAt(qBound(0.0, v + Style::shimmerSpread, 1.0), base);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.fillPath(path, g);
}

TickRow::TickRow(bool selected, bool wasSelected, bool striped, TintFn tint, std::function<void()> onTap)
    : m_selected(selected), m_striped(striped), m_tint(std::move(tint)), m_onTap(std::move(onTap))
{
    m_mix = new QVariantAnimation(this);
    m_mix->setDuration(OnboardingPlanStyle::rowTintMs);
    // A tap replaces the row with a new one, so the new row is told the old state and fades from
    // it. With both states equal the animation is not started.
    m_mix->setStartValue(wasSelected ? 1.0 : 0.0);
    m_mix->setEndValue(selected ? 1.0 : 0.0);
    connect(m_mix, &QVariantAnimation::valueChanged, this, [this] { update(); });
    if (wasSelected != selected)
        m_mix->start();
}

void TickRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_press.start();
    QWidget::mousePressEvent(event);
}

void TickRow::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap is a left press released inside the row before the long-press time is up. The timer is
    // invalidated after each release, so a release without a press of its own does not count.
    const bool tap = m_press.isValid() && m_press.elapsed() < OnboardingPlanStyle::longPressMs &&
                     rect().contains(event->pos()) && event->button() == Qt::LeftButton;
    m_press.invalidate();
    // Queued: the tap rebuilds this very row.
    if (tap && m_onTap)
        QMetaObject::invokeMethod(this, m_onTap, Qt::QueuedConnection);
    QWidget::mouseReleaseEvent(event);
}

void TickRow::paintEvent(QPaintEvent *)
{
    using Style = OnboardingPlanStyle;
    QPainter p(this);
    // Once the fade has stopped, or if it never ran, the selected flag alone decides the colour.
    const qreal mix =
        m_mix->state() == QAbstractAnimation::Running ? m_mix->currentValue().toReal() : (m_selected ? 1.0 : 0.0);
    if (m_striped && mix < 1.0) {
        QColor stripe = AppTheme::txtSecondary(this);
        // Stripe and tint cross-fade: at a mix of 0.25 the stripe has three quarters of its
        // strength and the tint one quarter. An unstriped row just fades its tint.
        stripe.setAlphaF(Style::stripeTint * (1.0 - mix));
        p.fillRect(rect(), stripe);
    }
    if (mix > 0 && m_tint) {
        QColor tint = m_tint(this);
        tint.setAlphaF(Style::keptTint * mix);
        p.fillRect(rect(), tint);
    }
}

// ---- LazyRowColumn ----

namespace {
// Height counted for a row before any row of the column was measured.
constexpr int kFirstEstimate = 72;
} // namespace

// A negative count gives an empty column. Before a row is measured each counts 72, so 50 rows ask
// for a height of 3600, and the fixed vertical policy has the layout follow that sum.
LazyRowColumn::LazyRowColumn(int count, Builder builder, QWidget *parent)
    : QWidget(parent), m_builder(std::move(builder))
{
    m_rows.fill(nullptr, std::max(0, count));
    m_heights.fill(kFirstEstimate, std::max(0, count));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize LazyRowColumn::sizeHint() const
{
    int total = 0;
    for (int h : m_heights)
        total += h;
    return {m_minWidth, total};
}

QSize LazyRowColumn::minimumSizeHint() const { return sizeHint(); }

// Builds the missing rows before `index` too, which keeps the built rows an unbroken run from the
// top; focusNextPrevChild() finds the last built row by relying on that. An index out of range
// gives null.
QWidget *LazyRowColumn::ensureBuilt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    if (!m_rows.at(index)) {
        const int before = sizeHint().height();
        for (int i = 0; i <= index; ++i) {
            if (!m_rows.at(i))
                build(i);
        }
        place();
        if (sizeHint().height() != before)
            updateGeometry();
    }
    return m_rows.at(index);
}

int LazyRowColumn::measure(QWidget *row) const
{
    const int w = width();
    // Before the column has a width, a wrapped height cannot be asked for and the size hint stands
    // in. A plain QWidget without a layout hints -1, which is counted as 0.
    if (row->hasHeightForWidth() && w > 0)
        return std::max(0, row->heightForWidth(w));
    return std::max(0, row->sizeHint().height());
}

void LazyRowColumn::build(int index)
{
    QWidget *row = m_builder ? m_builder(index) : nullptr;
    if (!row)
        row = new QWidget;
    // The column owns the row from here on. setParent() hides a widget, so show() has to come
    // after it.
    row->setParent(this);
    row->show();
    m_rows[index] = row;
    m_heights[index] = measure(row);
    m_minWidth = std::max(m_minWidth, row->minimumSizeHint().width());
    // Example: ten rows count 720 at first; when the first one measures 90, the nine unbuilt ones
    // take 90 as well and the total becomes 900. Rows already built keep their own heights.
    if (m_estimate == 0) {
        // The first row measured stands for the rows not yet built.
        m_estimate = m_heights.at(index);
        for (int i = 0; i < count(); ++i) {
            if (!m_rows.at(i))
                m_heights[i] = m_estimate;
        }
    }
    // Built after the rows around it, the row's controls would come last in the tab order.
    QWidget *previous = focusAnchorBefore(index);
    // Each control is put right behind the one before it, so the row's own order is kept. With no
    // control ahead, the order stays as Qt made it.
    if (previous) {
        for (QWidget *w : focusables(row)) {
            QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
}

// The row's own controls that take focus, in the order of the focus chain.
QList<QWidget *> LazyRowColumn::focusables(QWidget *row) const
{
    QList<QWidget *> out;
    if (!row)
        return out;
    // findChildren() follows the object tree, which can differ from the Tab order, so with two or
    // more controls the focus chain is walked to sort them.
    for (QWidget *w : row->findChildren<QWidget *>()) {
        if (w->focusPolicy() != Qt::NoFocus)
            out << w;
    }
    if (out.size() < 2)
        return out;
    QList<QWidget *> ordered;
    // The chain runs through the whole window, so the walk is bounded: three controls allow 1036
    // steps. Controls not met by then are appended in tree order.
    const int limit = 4 * int(out.size()) + 1024;
    QWidget *w = row->nextInFocusChain();
    for (int step = 0; w && w != row && step < limit && ordered.size() < out.size();
         ++step, w = w->nextInFocusChain()) {
        if (out.contains(w) && !ordered.contains(w))
            ordered << w;
    }
    for (QWidget *rest : std::as_const(out)) {
        if (!ordered.contains(rest))
            ordered << rest;
    }
    return ordered;
}

// The control the row's first control follows: the last of the row before, else the last
// control ahead of the column.
QWidget *LazyRowColumn::focusAnchorBefore(int index) const
{
    for (int i = index - 1; i >= 0; --i) {
        const QList<QWidget *> controls = focusables(m_rows.at(i));
        if (!controls.isEmpty())
            return controls.last();
    }
    // The focus chain is a ring, so walking back to the window itself means that no control stands
    // ahead of the column.
    QWidget *w = previousInFocusChain();
    for (int step = 0; w && w != this && step < 100000; ++step, w = w->previousInFocusChain()) {
        if (w->isWindow())
            return nullptr;
        if (!isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
            return w;
    }
    return nullptr;
}

// Unbuilt rows take up their estimated height too. As they all lie below the built ones, a changed
// estimate does not move a row already on screen.
void LazyRowColumn::place()
{
    int y = 0;
    for (int i = 0; i < count(); ++i) {
        if (QWidget *row = m_rows.at(i))
            row->setGeometry(0, y, width(), m_heights.at(i));
        y += m_heights.at(i);
    }
}

void LazyRowColumn::remeasure()
{
    const int before = sizeHint().height();
    for (int i = 0; i < count(); ++i) {
        if (QWidget *row = m_rows.at(i))
            m_heights[i] = measure(row);
    }
    // Noted before the geometry is updated: the resize that follows changes the height alone, and
    // resizeEvent() then skips another measuring.
    m_measuredWidth = width();
    place();
    if (sizeHint().height() != before)
        updateGeometry();
}

void LazyRowColumn::fill()
{
    // Squeezed below its rows' height the column stands where a layout pass on its way put it,
    // not where it will be shown: the pass that gives it its height fills it.
    if (m_busy || !isVisible() || width() <= 0 || height() < sizeHint().height() || !m_area)
        return;
    const QWidget *view = m_area->viewport();
    if (!view->isAncestorOf(this))
        return;
    // Building and placing rows can bring move or resize events back here; the flag keeps them
    // from starting a second pass inside this one.
    m_busy = true;
    // Rows are built down to one view's height below the visible part.
    const int limit = mapFrom(view, QPoint(0, view->height())).y() + view->height();
    const int before = sizeHint().height();
    bool built = false;
    int y = 0;
    // Example: with a view 600 high and 900 of the column scrolled past its top, the limit is 900
    // + 600 + 600 = 2100, so rows of 90 are built up to the 24th. A column far below the view gets
    // a negative limit and builds nothing.
    for (int i = 0; i < count() && y < limit; ++i) {
        if (!m_rows.at(i)) {
            build(i);
            built = true;
        }
        y += m_heights.at(i);
    }
    if (built) {
        place();
        // The layout answers with a new height, and that resize calls fill() again, which goes on
        // if the real heights left room.
        if (sizeHint().height() != before)
            updateGeometry();
    }
    m_busy = false;
}

// Looks for the nearest scroll area above, and keeps the first one found. Without one fill() does
// nothing, and the next show looks again.
void LazyRowColumn::watchScrollArea()
{
    if (m_area)
        return;
    for (QWidget *p = parentWidget(); p; p = p->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            m_area = area;
            break;
        }
    }
    if (!m_area)
        return;
    // A scroll moves the area's widget; a change of the rows above resizes it.
    if (QWidget *body = m_area->widget())
        body->installEventFilter(this);
    m_area->viewport()->installEventFilter(this);
}

bool LazyRowColumn::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed and goes on to the watched widget.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        fill();
    return QWidget::eventFilter(watched, event);
}

bool LazyRowColumn::event(QEvent *event)
{
    // A built row changed its height (a toggle, the editor's panel). Measured on the next turn:
    // a row's new view shows only then, and measured before it the row would fold for a moment,
    // moving every row below it twice.
    if (event->type() == QEvent::LayoutRequest && !m_remeasureQueued) {
        // Several requests in one turn share one measuring. The flag is dropped before remeasure()
        // runs, so a request raised by it is queued and not lost.
        m_remeasureQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_remeasureQueued = false;
                remeasure();
            },
            Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void LazyRowColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Row heights depend on the width, so a change of height alone needs no measuring, though it
    // may make room for more rows.
    if (width() != m_measuredWidth)
        remeasure();
    fill();
}

void LazyRowColumn::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // By now the column sits among its final parents, so the search for the scroll area can
    // succeed; fill() needs its result.
    watchScrollArea();
    fill();
}

bool LazyRowColumn::focusNextPrevChild(bool next)
{
    // Tab out of the last built row goes on to the next row, built for it.
    QWidget *focused = QApplication::focusWidget();
    if (next && focused && isAncestorOf(focused)) {
        int last = -1;
        // Stops at the first gap, which is the end of the built run.
        for (int i = 0; i < count() && m_rows.at(i); ++i)
            last = i;
        if (last >= 0 && last + 1 < count() && m_rows.at(last)->isAncestorOf(focused)) {
            QWidget *lastTab = nullptr;
            for (QWidget *w : focusables(m_rows.at(last))) {
                // Disabled, hidden and click-only controls are passed over, as Tab does not stop
                // at them; counting one as the last would keep the next row from being built.
                if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window()))
                    lastTab = w;
            }
            if (focused == lastTab) {
                // Without this Tab would leave the column, since the unbuilt rows have no controls
                // in the focus chain yet.
                QWidget *row = ensureBuilt(last + 1);
                for (QWidget *w : focusables(row)) {
                    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window())) {
                        w->setFocus(Qt::TabFocusReason);
                        if (m_area)
                            m_area->ensureWidgetVisible(w);
                        return true;
                    }
                }
            }
        }
    }
    // Moves backwards, moves from an earlier control and a next row without a Tab stop are left to
    // Qt.
    return QWidget::focusNextPrevChild(next);
}

} // namespace solmek::plan_parts
