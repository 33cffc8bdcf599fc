/*
 * Shows one stream with a control that tells how often it is checked, and saves a new choice. A
 * click opens a popup of presets, and a pick goes through onPickCadence, which writes the shared
 * SourceCadenceState, calls ConnectionSettingsService and writes the state again with the outcome.
 * Each real change of that state emits changed, which runs sync to refresh the control. The saving
 * flag in the state blocks a second pick until the first has ended.
 */
#include "features/chat/proposals/source_cadence_row.h"

#include "features/chat/proposals/strategy_card_style.h"
#include "features/chat/proposals/strategy_draft_parts.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_surface_label.h"
#include "kit/shown_loop.h"
#include "platform/ui_host.h"
#include "services/records/connection_settings_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

namespace solmek {

namespace {

constexpr int kSnackCap = 200;

// Whitespace runs, line breaks included, collapse to single spaces before the length is measured.
// The ellipsis counts towards the cap: 250 characters become 199 plus "…", so 200 in all.
QString capped(const QString &text)
{
    const QString plain = text.simplified();
    return plain.size() <= kSnackCap ? plain : plain.left(kSnackCap - 1) + QStringLiteral("…");
}

// Without a UiHost instance the message is dropped silently.
void snack(const QString &text)
{
    if (UiHost *host = UiHost::instance())
        host->showToast(ToastRequest{
            capped(text), std::nullopt, ToastVariant::error, StrategyCardStyle::snackMs, {}, std::nullopt});
}

} // namespace

CadenceControl::CadenceControl(QWidget *parent) : KitButton(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_spin = new QVariantAnimation(this);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(1.0);
    m_spin->setDuration(900);
    // -1 repeats the turn until the animation is stopped, so the spinner lasts as long as the save
    // does.
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_turn = v.toReal();
        update();
    });
    // Nothing here starts m_spin directly; setSaving passes the saving flag to this loop instead.
    m_spinLoop = new ShownLoop(this, m_spin, false);
}

void CadenceControl::setLabel(const QString &label)
{
    m_label = label;
    // The size hint depends on the label's width, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void CadenceControl::setSaving(bool saving)
{
    m_saving = saving;
    m_spinLoop->setBusy(saving);
    updateGeometry();
    update();
}

// The widths mirror the offsets in paintEvent: space4 before the text, then the text, space4 and
// the chevron. Change both together, or the chevron gets clipped or loses its margin.
QSize CadenceControl::sizeHint() const
{
    const QFontMetrics fm(StrategyCardStyle::cadenceControl().font());
    const int h = fm.height() + AppTheme::space8;
    if (m_saving)
        return {StrategyCardStyle::spinner + AppTheme::space8, h};
    return {fm.horizontalAdvance(m_label) + AppTheme::space4 + StrategyCardStyle::chevron + AppTheme::space8, h};
}

void CadenceControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isHovered() && !m_saving)
        paintHoverOverlay(p, AppTheme::radiusSmall);
    const qreal x = AppTheme::space4;
    if (m_saving) {
        const QRectF ring(x, (height() - StrategyCardStyle::spinner) / 2.0, StrategyCardStyle::spinner,
                          StrategyCardStyle::spinner);
        // The ring is inset by 1 because half of the 1.5 pen falls outside the path and would be
        // cut off at the edge.
        p.setPen(QPen(StrategyCardStyle::accent(), 1.5, Qt::SolidLine, Qt::RoundCap));
        // drawArc counts in sixteenths of a degree, with positive angles running anticlockwise, so
        // the minus sign turns the ring clockwise. At m_turn 0.25 the start is -1440, which is -90
        // degrees. The 270 degree span leaves a quarter open, which makes the turning visible.
        p.drawArc(ring.adjusted(1, 1, -1, -1), int(-m_turn * 360 * 16), 270 * 16);
        return;
    }
    p.setFont(StrategyCardStyle::cadenceControl().font());
    p.setPen(StrategyCardStyle::accentLabel(this));
    const int textWidth = p.fontMetrics().horizontalAdvance(m_label);
    p.drawText(QRectF(x, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    const QRectF chevron(x + textWidth + AppTheme::space4, (height() - StrategyCardStyle::chevron) / 2.0,
                         StrategyCardStyle::chevron, StrategyCardStyle::chevron);
    LucideIcon::paint(p, chevron, Glyph::chevronDown, StrategyCardStyle::chevron, StrategyCardStyle::marker());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
}

const QList<QPair<QString, int>> &SourceCadenceRow::presets()
{
    // Static storage keeps the returned reference valid for callers that loop over it.
    static const QList<QPair<QString, int>> list{{QStringLiteral("Every 15 minutes"), 15},
                                                 {QStringLiteral("Hourly"), 60},
                                                 {QStringLiteral("A few times a day"), 360},
                                                 {QStringLiteral("Once a day"), 1440}};
    return list;
}

QString SourceCadenceRow::labelForMinutes(int minutes)
{
    for (const auto &[label, m] : presets()) {
        if (m == minutes)
            return label;
    }
    return QStringLiteral("Once a day");
}

// Rounds up to the next preset: 20 gives 60, 61 gives 360 and 361 gives 1440. Zero and negative
// values give 15, and a missing value gives 1440.
int SourceCadenceRow::initialMinutes(std::optional<int> minutes)
{
    if (!minutes || *minutes > 360)
        return 1440;
    if (*minutes <= 15)
        return 15;
    if (*minutes <= 60)
        return 60;
    return 360;
}

void SourceCadenceState::set(int minutes, bool saving)
{
    // Without a real change no signal goes out. Both fields are written before changed is emitted,
    // so sync never reads a new value with an old flag.
    if (m_minutes == minutes && m_saving == saving)
        return;
    m_minutes = minutes;
    m_saving = saving;
    Q_EMIT changed();
}

SourceCadenceRow::SourceCadenceRow(const CommittedStreamRef &stream, QWidget *parent)
    : SourceCadenceRow(stream, nullptr, parent)
{
}

SourceCadenceRow::SourceCadenceRow(const CommittedStreamRef &stream, std::shared_ptr<SourceCadenceState> state,
                                   QWidget *parent)
    : QWidget(parent),
      m_stream(stream),
      m_state(state ? std::move(state) : std::make_shared<SourceCadenceState>(initialMinutes(stream.cadenceMinutes)))
{
    // The row built last takes over the state, and onPickCadence later reports the outcome through
    // that row.
    m_state->setShownBy(this);
    setObjectName(QStringLiteral("sourceCadenceRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, AppTheme::space8);
    row->setSpacing(AppTheme::space8);
    row->addWidget(new DraftGlyph(
                       stream.isCalendar() ? Glyph::calendar : Glyph::rss, StrategyCardStyle::markerIcon,
                       [](const QWidget *) { return StrategyCardStyle::marker(); }, this),
                   0, Qt::AlignVCenter);
    auto *label = new ElegantSurfaceLabel(stream.label, StrategyCardStyle::streamLabel(), &AppTheme::txtPrimary, this);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label, 1);
    m_control = new CadenceControl(this);
    connect(m_control, &QAbstractButton::clicked, this, &SourceCadenceRow::showCadencePicker);
    row->addWidget(m_control, 0, Qt::AlignVCenter);
    connect(m_state.get(), &SourceCadenceState::changed, this, &SourceCadenceRow::sync);
    // changed fires only on later changes, so the first label and a save already running must be
    // pulled in here.
    sync();
}

void SourceCadenceRow::sync()
{
    const QString shown = labelForMinutes(m_state->minutes());
    m_control->setLabel(shown);
    m_control->setSaving(m_state->isSaving());
    m_control->setAccessibleName(m_stream.label + QStringLiteral(": ") + shown);
    m_control->setAccessibleDescription(m_state->isSaving() ? QStringLiteral("Saving")
                                                            : QStringLiteral("How often I check"));
}

void SourceCadenceRow::showCadencePicker()
{
    if (m_state->isSaving())
        return;
    QList<ElegantPopupItem> items;
    for (const auto &[label, minutes] : presets()) {
        ElegantPopupItem item;
        item.value = minutes;
        item.label = label;
        item.icon = Glyph::clock;
        item.selected = minutes == m_state->minutes();
        items << item;
    }
    ElegantPopupOptions options;
    auto *header = new ElegantSurfaceLabel(QStringLiteral("How often I check"), StrategyCardStyle::pickerHeader(),
                                           &AppTheme::txtTertiary);
    header->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space4);
    options.header = header;
    // The popup's callback may run after the row is deleted, so it holds a guarded pointer and
    // checks it first.
    QPointer<SourceCadenceRow> self(this);
    m_picker = showElegantPopup<int>(
        m_control, items,
        [self](int minutes) {
            if (self)
                runDetached(self->onPickCadence(minutes), self, QStringLiteral("SourceCadenceRow"));
        },
        options);
}

QCoro::Task<void> SourceCadenceRow::onPickCadence(int minutes)
{
    // Only the state after the await: the row may be gone, or built again over the same state.
    const std::shared_ptr<SourceCadenceState> state = m_state;
    // Checked again because a save may have started on the shared state while the popup was open.
    // Picking the current value sends no request.
    if (state->isSaving() || minutes == state->minutes())
        co_return;
    const int before = state->minutes();
    // The new value shows before the server answers. If a change from 60 to 15 fails, the state
    // goes from (60, false) to (15, true) and back to (60, false).
    state->set(minutes, true);
    auto saving = ConnectionSettingsService::patchCadence(m_stream.id, minutes);
    const StreamCadenceOutcome outcome = co_await std::move(saving);
    state->set(outcome.saved ? minutes : before, false);
    // This may be another row than the one that was clicked. With no row left, the state is still
    // updated but neither toast nor signal follows.
    SourceCadenceRow *shown = state->shownBy();
    if (!shown)
        co_return;
    if (!outcome.saved)
        snack(outcome.serverMessage.value_or(failureText()));
    else
        Q_EMIT shown->cadenceChanged(minutes);
}

} // namespace solmek
