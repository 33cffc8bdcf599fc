/*
 * Builds and paints one preview entry: a leading mark, a title over a subtitle, a trailing glyph
 * and chip, and a chevron that opens a detail body below. The constructor creates the children and
 * hands over to setItem, which also puts new data into an existing row. Playback state travels
 * through setAudio to the leading mark, whose clicked signal comes back to the row and runs the
 * toggle callback. The detail body is built in refill when the row first opens, hidden while it is
 * closed, and deleted by setItem once the item's expansion differs.
 */
#include "features/dashboard/preview_item_row.h"

#include "features/dashboard/dashboard_label.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/disclosure_controls.h"
#include "features/dashboard/widget_tile.h"
#include "kit/decorative_glyph.h"
#include "kit/one_line_label.h"
#include "kit/svg_asset.h"
#include "kit/text_capitals.h"
#include "kit/text_color.h"
#include "kit/tinted_box.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <variant>

namespace solmek {

namespace {

// Sizes are in device-independent pixels. kDot is the painted diameter; the widget around it is
// twice that, so a 6 px dot sits in a 12 px square with 3 px free on each side.
constexpr int kDot = 6;
constexpr int kAudio = 32;
constexpr int kSource = 28;
constexpr int kSourceAsset = 14;
constexpr int kDateChip = 36;
constexpr int kFileIcon = 32;
constexpr int kChipGlyph = 14;
constexpr int kMeterBar = 4;
constexpr int kDetailIcon = 16;
constexpr int kDetailGap = 12;

QLabel *styledLabel(const QString &text, const TextStyle &style, const QColor &colour, QWidget *parent)
{
    QLabel *label = dashboardLabel(text, parent);
    label->setFont(style.font());
    setTextColor(label, colour);
    return label;
}

// The mark in front of a detail row: the marker's dot, a bundled icon, else a card-coloured dot.
QWidget *detailRowLeading(const WidgetDetailRow &row, QColor cardColour, QWidget *parent)
{
    // A marker beats an icon, so a row with both gets the toned dot. An icon for which no bundled
    // asset is found also falls through to the dot, so the caller gets a widget in every case.
    if (!row.marker && row.icon) {
        if (const std::optional<QString> asset = TileRules::bundledSvgAsset(*row.icon)) {
            auto *icon = new QLabel(parent);
            // The pixmap is rendered once, with the colour and pixel ratio the parent has at this
            // moment.
            icon->setPixmap(SvgAsset::render(*asset, QSize(kDetailIcon, kDetailIcon), AppTheme::txtTertiary(parent),
                                             parent->devicePixelRatioF()));
            icon->setFixedSize(kDetailIcon, kDetailIcon);
            return icon;
        }
    }
    TileRules::Leading dot;
    dot.tone = row.marker ? row.marker->tone : PreviewTone::neutral;
    // The card's colour is for rows without a marker. A marker whose own tone is neutral leaves
    // this false, and RowLeading then paints the neutral tone colour instead of the card's.
    dot.accentForNeutral = !row.marker;
    auto *leading = new RowLeading(dot, cardColour, parent);
    return leading;
}

// Fixed English abbreviations, independent of the locale: 3 reads names[2] and gives "MAR". QDate
// reports month 0 for an invalid date, which the range check turns into an empty string instead of
// an index of -1.
QString monthName(int month)
{
    static const char *names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(names[month - 1]);
}

} // namespace

// ---- DetailMeter

DetailMeter::DetailMeter(const QString &label, double value, PreviewTone tone, QWidget *parent)
    : QWidget(parent), m_label(label), m_fraction(TileRules::meterFraction(value)), m_tone(tone)
{
    // The label and percentage are painted, not held in child labels, so the accessible name has
    // to carry both. m_fraction is already set by the initialiser list when percentText() reads
    // it.
    setAccessibleName(label + QStringLiteral(": ") + percentText());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString DetailMeter::percentText() const
{
    // Derived from the stored fraction, not the value passed in, so the number and the bar's
    // length come from the same source.
    return QString::number(TileRules::meterPercent(m_fraction)) + QStringLiteral("%");
}

QSize DetailMeter::sizeHint() const
{
    const DashboardStyle style = DashboardStyle::forWidget(this);
    // The two texts share one line in different fonts, so the taller font decides its height.
    // paintEvent takes the same gap and bar height off again; a change to one sum needs the other
    // changed too.
    const int line =
        std::max(QFontMetrics(style.detailLabel.font()).height(), QFontMetrics(style.meterPercent.font()).height());
    return {AppTheme::space24 * 4, line + AppTheme::space4 + kMeterBar};
}

void DetailMeter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const DashboardStyle style = DashboardStyle::forWidget(this);
    const QColor tone = DashboardStyle::toneColor(m_tone, this);
    const int line = height() - AppTheme::space4 - kMeterBar;
    p.setFont(style.detailLabel.font());
    p.setPen(AppTheme::txtTertiary(this));
    // The label is put in capitals before it is measured, since capitals take more room. It may
    // fill three quarters of the width: at 200 px it is cut at 150, which leaves 50 for the
    // percentage drawn over the same rectangle.
    p.drawText(QRectF(0, 0, width(), line), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(p.font()).elidedText(m_label.toUpper(), Qt::ElideRight, width() * 3 / 4));
    p.setFont(style.meterPercent.font());
    p.setPen(tone);
    p.drawText(QRectF(0, 0, width(), line), Qt::AlignRight | Qt::AlignVCenter, percentText());
    const QRectF bar(0, height() - kMeterBar, width(), kMeterBar);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::subtleOverlay(0.10, this));
    p.drawRoundedRect(bar, kMeterBar / 2.0, kMeterBar / 2.0);
    // The fill lies on top of the full-width track: a fraction of 0.25 on a 200 px bar covers 50
    // px. At zero the bare track stays.
    if (m_fraction > 0) {
        p.setBrush(tone);
        p.drawRoundedRect(QRectF(bar.x(), bar.y(), bar.width() * m_fraction, bar.height()), kMeterBar / 2.0,
                          kMeterBar / 2.0);
    }
}

// Stacks the blocks in list order, one child widget for each of the three kinds handled below. All
// of them are parented under the body, so deleting the body removes the whole tree, which setItem
// relies on. The body is not shown here; refill() does that.
QWidget *buildExpansionBody(const QList<WidgetDetailBlock> &blocks, QColor cardColour, QWidget *parent)
{
    auto *body = new TintedBox([](const QWidget *w) { return AppTheme::subtleOverlay(0.03, w); }, parent);
    body->setObjectName(QStringLiteral("expansionBody"));
    const DashboardStyle style = DashboardStyle::forWidget(parent);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(AppTheme::space24 + AppTheme::space8 + AppTheme::space2, AppTheme::space8, AppTheme::space16,
                          AppTheme::space12);
    v->setSpacing(kDetailGap);
    for (const WidgetDetailBlock &block : blocks) {
        if (const auto *text = std::get_if<TextDetailBlock>(&block)) {
            auto *box = new QWidget(body);
            auto *col = new QVBoxLayout(box);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(3);
            // The label can be absent or present but empty. Both cases add no widget, so no blank
            // line stands above the value.
            if (text->label && !text->label->isEmpty())
                col->addWidget(
                    paintInCapitals(styledLabel(*text->label, style.detailLabel, AppTheme::txtTertiary(body), box)));
            QLabel *value = styledLabel(text->value, style.detailValue, AppTheme::txtSecondary(body), box);
            value->setWordWrap(true);
            col->addWidget(value);
            v->addWidget(box);
        } else if (const auto *meter = std::get_if<MeterDetailBlock>(&block)) {
            v->addWidget(new DetailMeter(meter->label, meter->value, meter->tone, body));
        } else if (const auto *rows = std::get_if<RowsDetailBlock>(&block)) {
            auto *box = new QWidget(body);
            auto *col = new QVBoxLayout(box);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(AppTheme::space8);
            for (const WidgetDetailRow &r : rows->items) {
                auto *line = new QWidget(box);
                line->setObjectName(QStringLiteral("detailRow"));
                auto *h = new QHBoxLayout(line);
                h->setContentsMargins(0, 0, 0, 0);
                h->setSpacing(AppTheme::space8);
                QWidget *mark = detailRowLeading(r, cardColour, line);
                mark->setObjectName(QStringLiteral("detailRowLeading"));
                // Aligned to the top so that the mark stays beside the first line when the title
                // wraps or a subtitle follows.
                h->addWidget(mark, 0, Qt::AlignTop);
                // Created without a parent; addLayout below hands it to the row's layout. The
                // labels placed in it already have the line widget as their parent.
                auto *texts = new QVBoxLayout;
                texts->setSpacing(2);
                QLabel *title = styledLabel(r.title, style.detailRowTitle, AppTheme::txtPrimary(body), line);
                title->setWordWrap(true);
                texts->addWidget(title);
                if (r.subtitle && !r.subtitle->isEmpty()) {
                    QLabel *sub = styledLabel(*r.subtitle, style.detailRowSubtitle, AppTheme::txtTertiary(body), line);
                    sub->setWordWrap(true);
                    texts->addWidget(sub);
                }
                h->addLayout(texts, 1);
                col->addWidget(line);
            }
            v->addWidget(box);
        }
    }
    return body;
}

// ---- RowLeading

RowLeading::RowLeading(TileRules::Leading leading, QColor accent, QWidget *parent)
    : QWidget(parent), m_leading(std::move(leading)), m_accent(accent)
{
    setAccessibleName(QString());
    // The same path as a later change, so cursor, accessible name and size fit the kind from the
    // start. The parameter is taken by value, so passing the member copies it before it is
    // assigned again.
    setLeading(m_leading, accent);
}

// A row can be given an item of another kind, so whatever depends on the kind is set again. Going
// from audio to a source icon, for example, shrinks the widget from 32 to 28 px, drops the hand
// cursor and clears the accessible name.
void RowLeading::setLeading(TileRules::Leading leading, QColor accent)
{
    m_leading = std::move(leading);
    m_accent = accent;
    const bool audio = m_leading.kind == TileRules::LeadingKind::audio;
    setCursor(audio ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAccessibleName(audio ? (m_playing ? QStringLiteral("Pause") : QStringLiteral("Play")) : QString());
    // sizeHint() reads m_leading, so this has to follow the assignment above.
    setFixedSize(sizeHint());
    // Needed even when the size stays the same: audio and file icon are both 32 px, so a switch
    // between them causes no resize that would repaint.
    update();
}

// Loading and playing describe the player, which may be busy with another item. Both are therefore
// masked with active: (false, true, true) leaves this mark showing "Play".
void RowLeading::setAudio(bool active, bool loading, bool playing)
{
    m_active = active;
    m_loading = active && loading;
    m_playing = active && playing;
    // Other kinds have no action of their own, so their empty accessible name is left alone.
    if (m_leading.kind == TileRules::LeadingKind::audio)
        setAccessibleName(m_loading ? QStringLiteral("Loading audio")
                                    : (m_playing ? QStringLiteral("Pause") : QStringLiteral("Play")));
    update();
}

QSize RowLeading::sizeHint() const
{
    switch (m_leading.kind) {
    case TileRules::LeadingKind::audio: return {kAudio, kAudio};
    case TileRules::LeadingKind::sourceIcon: return {kSource, kSource};
    case TileRules::LeadingKind::dateChip: return {kDateChip, kDateChip};
    case TileRules::LeadingKind::fileIcon: return {kFileIcon, kFileIcon};
    case TileRules::LeadingKind::dot: break;
    }
    return {kDot * 2, kDot * 2};
}

void RowLeading::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    switch (m_leading.kind) {
    case TileRules::LeadingKind::dot: {
        // The accent replaces the tone colour when both conditions hold: a neutral tone and the
        // flag. Any other tone keeps its own colour, whatever the flag says.
        const QColor c = (m_leading.tone == PreviewTone::neutral && m_leading.accentForNeutral)
                             ? m_accent
                             : DashboardStyle::toneColor(m_leading.tone, this);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QRectF(r.center().x() - kDot / 2.0, r.center().y() - kDot / 2.0, kDot, kDot));
        break;
    }
    case TileRules::LeadingKind::audio: {
        p.setPen(Qt::NoPen);
        p.setBrush(m_accent);
        p.drawEllipse(r);
        const char32_t glyph = m_playing ? Glyph::pause : (m_loading ? Glyph::loaderCircle : Glyph::play);
        LucideIcon::paint(p, r, glyph, kChipGlyph, AppTheme::onAccent());
        break;
    }
    case TileRules::LeadingKind::sourceIcon: {
        // A copy, because only the box is faint; m_accent stays at its own strength for the asset
        // painted on top.
        QColor tint = m_accent;
        tint.setAlphaF(0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(r, AppTheme::radiusControl, AppTheme::radiusControl);
        const QRectF inner(r.center().x() - kSourceAsset / 2.0, r.center().y() - kSourceAsset / 2.0, kSourceAsset,
                           kSourceAsset);
        SvgAsset::paint(p, inner, m_leading.asset, m_accent);
        break;
    }
    case TileRules::LeadingKind::dateChip: {
        const DashboardStyle style = DashboardStyle::forWidget(this);
        const QColor colour =
            m_leading.workingDate ? DashboardStyle::dateChipWorking() : DashboardStyle::dateChipOther();
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::accentBgTint(colour, this));
        p.drawRoundedRect(r, AppTheme::radiusControl, AppTheme::radiusControl);
        p.setPen(AppTheme::accentText(colour, 1.0, this));
        // Month and day as the time was written: a UTC time stays UTC.
        const QFont month = style.dateMonth.font();
        const QFont day = style.dateDay.font();
        const qreal monthH = QFontMetricsF(month).height();
        const qreal dayH = QFontMetricsF(day).height();
        // Month, a 1 px gap and day are centred as one block. With heights of 12 and 17 the block
        // is 30 px, so in the 36 px chip it starts at 18 - 15 = 3.
        const qreal top = r.center().y() - (monthH + 1 + dayH) / 2.0;
        p.setFont(month);
        p.drawText(QRectF(r.x(), top, r.width(), monthH), Qt::AlignCenter, monthName(m_leading.date.date().month()));
        p.setFont(day);
        p.drawText(QRectF(r.x(), top + monthH + 1, r.width(), dayH), Qt::AlignCenter,
                   QString::number(m_leading.date.date().day()));
        break;
    }
    case TileRules::LeadingKind::fileIcon: {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::subtleOverlay(0.05, this));
        p.drawRoundedRect(r, AppTheme::radiusControl, AppTheme::radiusControl);
        p.setPen(AppTheme::txtSecondary(this));
        p.setFont(DashboardStyle::forWidget(this).fileBadge.font());
        p.drawText(r, Qt::AlignCenter, m_leading.extension.toUpper());
        break;
    }
    }
}

// Accepting the event keeps it from reaching the row, so toggling audio does not also run the
// row's tap. For the other kinds QWidget's handler ignores the event and Qt passes it on to the
// parent, which makes the mark part of the row's tap area.
void RowLeading::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_leading.kind == TileRules::LeadingKind::audio && rect().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
// ---- PreviewItemRow

PreviewItemRow::PreviewItemRow(HomeWidgetPreviewItem item, QColor accent,
                               std::function<void(const HomeWidgetPreviewItem &)> onTap,
                               const WidgetTileAudioState *audio, QWidget *parent)
    : QWidget(parent), m_item(std::move(item)), m_accent(accent), m_onTap(std::move(onTap))
{
    const DashboardStyle style = DashboardStyle::forWidget(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space4);
    outer->setSpacing(AppTheme::space4);
    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space12);
    m_leading = new RowLeading(TileRules::resolveLeading(m_item, audio != nullptr), m_accent, this);
    // The callback and the item are read at click time, so setItem and setAudio can replace both
    // without connecting again. With no callback set, a click does nothing here.
    connect(m_leading, &RowLeading::clicked, this, [this] {
        if (m_toggleAudio)
            m_toggleAudio(m_item);
    });
    row->addWidget(m_leading, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    // One line each, cut with an ellipsis: a long title must not widen the tile.
    m_title = new OneLineLabel(this);
    m_title->setFont(style.rowTitle.font());
    m_subtitle = new OneLineLabel(this);
    m_subtitle->setFont(style.rowSubtitle.font());
    // The texts sit centred beside a taller leading glyph.
    texts->addStretch(1);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    m_trailingGlyph = new QLabel(this);
    m_trailingGlyph->setFont(LucideIcon::font(kChipGlyph));
    row->addWidget(m_trailingGlyph);
    m_trailing = dashboardLabel(QString(), this);
    m_trailing->setFont(style.trailingChip.font());
    row->addWidget(m_trailing);
    m_chevron = new DisclosureChevron(QStringLiteral("Show details"), this);
    // The row's m_expanded is the state that counts. The signal merely asks for a flip; refill()
    // then writes the result back to the chevron, including the case where setExpanded refuses to
    // open.
    connect(m_chevron, &DisclosureChevron::toggled, this, [this] { setExpanded(!m_expanded); });
    row->addWidget(m_chevron);
    outer->addLayout(row);
    // Comes after all children exist, because it writes to each of them. It gets a copy of m_item,
    // so the comparison inside finds the expansion unchanged.
    setItem(m_item, accent, audio);
    setCursor(Qt::PointingHandCursor);
}

void PreviewItemRow::setItem(HomeWidgetPreviewItem item, QColor accent, const WidgetTileAudioState *audio)
{
    // Must run before m_item is overwritten, as it compares the old expansion with the new one.
    // Two absent expansions count as equal, and one absent against one present as different. The
    // JSON is compared only when both are present, so neither optional is read while empty.
    const bool sameExpansion =
        item.expansion.has_value() == m_item.expansion.has_value() &&
        (!item.expansion || item.expansion->toJson().toByteArray() == m_item.expansion->toJson().toByteArray());
    m_item = std::move(item);
    m_accent = accent;
    m_leading->setLeading(TileRules::resolveLeading(m_item, audio != nullptr), m_accent);
    m_title->setText(m_item.title);
    m_subtitle->setText(m_item.subtitle.value_or(QString()));
    // An empty subtitle is hidden so that it takes no height, and the stretches in the constructor
    // then centre the title alone.
    m_subtitle->setVisible(m_item.subtitle && !m_item.subtitle->isEmpty());
    setTextColor(m_title, &AppTheme::txtPrimary);
    setTextColor(m_subtitle, &AppTheme::txtSecondary);
    const bool glyph = m_item.marker && m_item.icon;
    m_trailingGlyph->setVisible(glyph);
    if (glyph) {
        const TileRules::TrailingGlyph look = TileRules::trailingGlyphOf(*m_item.icon);
        const QColor ink = AppTheme::txtTertiary(this);
        // QLabel holds either a pixmap or a text, and setting one clears the other, so a reused
        // row can change between asset and font glyph without leaving the old one behind.
        if (look.asset) {
            m_trailingGlyph->setPixmap(
                SvgAsset::render(*look.asset, QSize(look.size, look.size), ink, devicePixelRatioF()));
        } else {
            m_trailingGlyph->setFont(LucideIcon::font(look.size));
            m_trailingGlyph->setText(LucideIcon::text(look.glyph));
            DecorativeGlyph::mark(m_trailingGlyph);
            setTextColor(m_trailingGlyph, ink);
        }
    }
    const QString trailing = m_item.trailing ? TileRules::trailingText(*m_item.trailing) : QString();
    m_trailing->setText(trailing);
    // The chip goes by the resulting text, so a trailing value that yields an empty string is
    // hidden just like an absent one.
    m_trailing->setVisible(!trailing.isEmpty());
    if (m_item.trailing)
        setTextColor(m_trailing, DashboardStyle::toneColor(m_item.trailing->tone, this));
    const bool expandable = m_item.expansion && !m_item.expansion->isEmpty();
    m_chevron->setVisible(expandable);
    // With the chevron hidden the user could not close the row, and refill() would read an
    // expansion that is absent or empty.
    if (!expandable)
        m_expanded = false;
    // The built body shows the old blocks, so it has to go. Plain delete takes it out of the
    // layout at once, and the null pointer tells refill() to build a new one. A row that is open
    // thus stays open with the new details, while an unchanged expansion keeps its widget.
    if (!sameExpansion && m_expansion) {
        delete m_expansion;
        m_expansion = nullptr;
    }
    // Follows setLeading above, since RowLeading::setAudio updates the accessible name according
    // to the kind it finds there.
    setAudio(audio);
    setAccessibleName(m_item.title);
    // Last, once m_expanded and m_expansion have settled for the new item.
    refill();
}

// The state is read during this call and the pointer is not kept, so a change in playback needs
// another call. Null clears the toggle, after which a click on the mark has no effect.
void PreviewItemRow::setAudio(const WidgetTileAudioState *audio)
{
    m_toggleAudio = audio ? audio->onToggle : nullptr;
    if (audio)
        m_leading->setAudio(audio->isActive(m_item), audio->isLoading(), audio->isPlaying());
}

void PreviewItemRow::setExpanded(bool expanded)
{
    // Keeps the rule that an expanded row has a non-empty expansion, which refill() depends on
    // when it dereferences the optional.
    if (!m_item.expansion || m_item.expansion->isEmpty())
        expanded = false;
    m_expanded = expanded;
    refill();
}

void PreviewItemRow::refill()
{
    m_chevron->setOpen(m_expanded);
    m_chevron->setAccessibleName(m_expanded ? QStringLiteral("Hide details") : QStringLiteral("Show details"));
    m_chevron->setToolTip(m_chevron->accessibleName());
    // Built at the first opening, so a row that stays closed creates no detail widgets. Later
    // toggles find m_expansion set and just show or hide it.
    if (m_expanded && !m_expansion) {
        m_expansion = buildExpansionBody(m_item.expansion->blocks, m_accent, this);
        // The cast holds because the constructor installs a QVBoxLayout. The body is appended to
        // it and so lands below the header row.
        static_cast<QVBoxLayout *>(this->layout())->addWidget(m_expansion);
    }
    if (m_expansion)
        m_expansion->setVisible(m_expanded);
}

void PreviewItemRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Without a callback, or with another button, the event goes to QWidget's handler and on to
    // the parent. The callback receives a reference to the row's own item, so a setItem call made
    // inside it changes the item it is looking at.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        event->accept();
        m_onTap(m_item);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace solmek
