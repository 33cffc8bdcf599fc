#include "features/dashboard/widget_tile_parts.h"

#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/widget_tile.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_segmented_control.h"
#include "kit/glyph_button.h"
#include "kit/svg_asset.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <variant>

namespace solmek {

namespace {

constexpr int kDot = 6;
constexpr int kAudio = 32;
constexpr int kSource = 28;
constexpr int kSourceAsset = 14;
constexpr int kDateChip = 36;
constexpr int kFileIcon = 32;
constexpr int kChipGlyph = 14;
constexpr int kDragImageWidth = 340;

QString monthName(int month)
{
    static const char *names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return QString::fromLatin1(names[std::clamp(month, 1, 12) - 1]);
}

ElegantPopupItem menuItem(const QVariant &value, const QString &label, char32_t icon)
{
    ElegantPopupItem item;
    item.value = value;
    item.label = label;
    item.icon = icon;
    return item;
}

char32_t trailingGlyphFor(const QString &icon)
{
    if (icon == QLatin1String("forum"))
        return Glyph::messagesSquare;
    if (icon == QLatin1String("work"))
        return Glyph::briefcase;
    return Glyph::circleDot;
}

} // namespace

QLabel *dashboardLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

// ---- TintedBox

void TintedBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill ? m_fill(this) : QColor(Qt::transparent));
    p.drawRoundedRect(rect(), AppTheme::radiusMenu, AppTheme::radiusMenu);
}

// ---- RowLeading

RowLeading::RowLeading(TileRules::Leading leading, QColor accent, QWidget *parent)
    : QWidget(parent), m_leading(std::move(leading)), m_accent(accent)
{
    setAccessibleName(QString());
    setLeading(m_leading, accent);
}

void RowLeading::setLeading(TileRules::Leading leading, QColor accent)
{
    m_leading = std::move(leading);
    m_accent = accent;
    const bool audio = m_leading.kind == TileRules::LeadingKind::audio;
    setCursor(audio ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAccessibleName(audio ? (m_playing ? QStringLiteral("Pause") : QStringLiteral("Play")) : QString());
    setFixedSize(sizeHint());
    update();
}

void RowLeading::setAudio(bool active, bool loading, bool playing)
{
    m_active = active;
    m_loading = active && loading;
    m_playing = active && playing;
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
        const QColor colour = m_leading.workingDate ? AppTheme::accent() : DashboardStyle::dateChipOther();
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::accentBgTint(colour, this));
        p.drawRoundedRect(r, AppTheme::radiusMenu, AppTheme::radiusMenu);
        p.setPen(AppTheme::accentText(colour, 1.0, this));
        p.setFont(AppTheme::labelSmallStrong().font());
        p.drawText(QRectF(r.x(), r.y() + 2, r.width(), r.height() / 2), Qt::AlignCenter,
                   monthName(m_leading.date.date().month()));
        p.setFont(AppTheme::labelMediumStrong().font());
        p.drawText(QRectF(r.x(), r.center().y() - 2, r.width(), r.height() / 2), Qt::AlignCenter,
                   QString::number(m_leading.date.date().day()));
        break;
    }
    case TileRules::LeadingKind::fileIcon: {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::bgSecondary(this));
        p.drawRoundedRect(r, AppTheme::radiusControl, AppTheme::radiusControl);
        p.setPen(AppTheme::txtSecondary(this));
        p.setFont(AppTheme::labelSmallStrong().font());
        p.drawText(r, Qt::AlignCenter, m_leading.extension.toUpper());
        break;
    }
    }
}

void RowLeading::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_leading.kind == TileRules::LeadingKind::audio && rect().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

OneLineLabel::OneLineLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize OneLineLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void OneLineLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QRect r = contentsRect();
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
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
    m_trailing->setFont(AppTheme::labelSmallStrong().font());
    row->addWidget(m_trailing);
    m_chevron = new GlyphButton(Glyph::chevronDown, QStringLiteral("Show details"), this);
    m_chevron->setGlyphSize(kChipGlyph);
    m_chevron->setTapRadius(AppTheme::space12);
    connect(m_chevron, &GlyphButton::clicked, this, [this] { setExpanded(!m_expanded); });
    row->addWidget(m_chevron);
    outer->addLayout(row);
    setItem(m_item, accent, audio);
    setCursor(Qt::PointingHandCursor);
}

void PreviewItemRow::setItem(HomeWidgetPreviewItem item, QColor accent, const WidgetTileAudioState *audio)
{
    const bool sameExpansion =
        item.expansion.has_value() == m_item.expansion.has_value() &&
        (!item.expansion || item.expansion->toJson().toByteArray() == m_item.expansion->toJson().toByteArray());
    m_item = std::move(item);
    m_accent = accent;
    m_leading->setLeading(TileRules::resolveLeading(m_item, audio != nullptr), m_accent);
    m_title->setText(m_item.title);
    m_subtitle->setText(m_item.subtitle.value_or(QString()));
    m_subtitle->setVisible(m_item.subtitle && !m_item.subtitle->isEmpty());
    setTextColor(m_title, AppTheme::txtPrimary(this));
    setTextColor(m_subtitle, AppTheme::txtSecondary(this));
    const bool glyph = m_item.marker && m_item.icon;
    m_trailingGlyph->setVisible(glyph);
    if (glyph) {
        const QString &icon = *m_item.icon;
        if (icon.startsWith(QLatin1String("svg:"))) {
            m_trailingGlyph->setPixmap(SvgAsset::render(icon.mid(4), QSize(kChipGlyph, kChipGlyph), m_accent));
        } else {
            m_trailingGlyph->setText(LucideIcon::text(trailingGlyphFor(icon)));
            DecorativeGlyph::mark(m_trailingGlyph);
            setTextColor(m_trailingGlyph, AppTheme::txtSecondary(this));
        }
    }
    const QString trailing = m_item.trailing ? TileRules::trailingText(*m_item.trailing) : QString();
    m_trailing->setText(trailing);
    m_trailing->setVisible(!trailing.isEmpty());
    if (m_item.trailing)
        setTextColor(m_trailing, DashboardStyle::toneColor(m_item.trailing->tone, this));
    const bool expandable = m_item.expansion && !m_item.expansion->isEmpty();
    m_chevron->setVisible(expandable);
    if (!expandable)
        m_expanded = false;
    if (!sameExpansion && m_expansion) {
        delete m_expansion;
        m_expansion = nullptr;
    }
    setAudio(audio);
    setAccessibleName(m_item.title);
    refill();
}

void PreviewItemRow::setAudio(const WidgetTileAudioState *audio)
{
    m_toggleAudio = audio ? audio->toggle : nullptr;
    if (audio)
        m_leading->setAudio(audio->isActive(m_item), audio->loading, audio->playing);
}

void PreviewItemRow::setExpanded(bool expanded)
{
    if (!m_item.expansion || m_item.expansion->isEmpty())
        expanded = false;
    m_expanded = expanded;
    refill();
}

void PreviewItemRow::refill()
{
    m_chevron->setGlyph(m_expanded ? Glyph::chevronUp : Glyph::chevronDown);
    m_chevron->setAccessibleName(m_expanded ? QStringLiteral("Hide details") : QStringLiteral("Show details"));
    if (m_expanded && !m_expansion) {
        m_expansion = new QWidget(this);
        auto *layout = new QVBoxLayout(m_expansion);
        layout->setContentsMargins(AppTheme::space24, 0, 0, AppTheme::space4);
        layout->setSpacing(AppTheme::space4);
        for (const WidgetDetailBlock &block : m_item.expansion->blocks) {
            if (const auto *text = std::get_if<TextDetailBlock>(&block)) {
                if (text->label)
                    layout->addWidget(dashboardLabel(*text->label, m_expansion));
                auto *value = dashboardLabel(text->value, m_expansion);
                value->setWordWrap(true);
                layout->addWidget(value);
            } else if (const auto *meter = std::get_if<MeterDetailBlock>(&block)) {
                layout->addWidget(dashboardLabel(meter->label + QStringLiteral("  ") +
                                                     QString::number(qRound(meter->value * 100)) + QStringLiteral(" %"),
                                                 m_expansion));
            } else if (const auto *rows = std::get_if<RowsDetailBlock>(&block)) {
                for (const WidgetDetailRow &r : rows->items)
                    layout->addWidget(dashboardLabel(
                        r.subtitle ? r.title + QStringLiteral(" · ") + *r.subtitle : r.title, m_expansion));
            }
        }
        static_cast<QVBoxLayout *>(this->layout())->addWidget(m_expansion);
    }
    if (m_expansion)
        m_expansion->setVisible(m_expanded);
}

void PreviewItemRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        event->accept();
        m_onTap(m_item);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- RefreshingOverlay

RefreshingOverlay::RefreshingOverlay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("refreshingOverlay"));
    setAccessibleName(QStringLiteral("Refreshing"));
    m_pulse = new QVariantAnimation(this);
    m_pulse->setStartValue(0.04);
    m_pulse->setEndValue(0.12);
    m_pulse->setDuration(900);
    m_pulse->setEasingCurve(QEasingCurve::InOutSine);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = v.toReal();
        update();
    });
    connect(m_pulse, &QVariantAnimation::finished, this, [this] {
        m_pulse->setDirection(m_pulse->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                  : QAbstractAnimation::Forward);
        m_pulse->start();
    });
    m_pulse->start();
}

void RefreshingOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The body under it is drawn at 45 %: the page's background over it at 55 %.
    QColor veil = AppTheme::bgCard(this);
    veil.setAlphaF(0.55);
    p.setPen(Qt::NoPen);
    p.setBrush(veil);
    p.drawRoundedRect(rect(), AppTheme::radiusMenu, AppTheme::radiusMenu);
    QColor pulse = AppTheme::txtSecondary(this);
    pulse.setAlphaF(m_opacity);
    p.setBrush(pulse);
    p.drawRoundedRect(rect(), AppTheme::radiusMenu, AppTheme::radiusMenu);
}

// ---- SizeSegmentedHeader

SizeSegmentedHeader::SizeSegmentedHeader(WidgetTileSize size, std::function<void(WidgetTileSize)> onChanged,
                                         QWidget *parent)
    : QWidget(parent), m_selected(size), m_onChanged(std::move(onChanged))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
    layout->setSpacing(AppTheme::space6);
    auto *label = new QLabel(QStringLiteral("Size"), this);
    label->setFont(AppTheme::sectionCaption().font());
    setTextColor(label, AppTheme::txtSecondary(this));
    layout->addWidget(label);
    QList<ElegantSegmentedOption> options = {
        {QVariant(int(WidgetTileSize::small)), QStringLiteral("Small")},
        {QVariant(int(WidgetTileSize::medium)), QStringLiteral("Medium")},
        {QVariant(int(WidgetTileSize::large)), QStringLiteral("Large")},
    };
    auto *control = new ElegantSegmentedControl(
        options, QVariant(int(size)), [this](const QVariant &v) { tapSegment(static_cast<WidgetTileSize>(v.toInt())); },
        this);
    control->setAccessibleName(QStringLiteral("Size"));
    m_control = control;
    layout->addWidget(control);
}

void SizeSegmentedHeader::tapSegment(WidgetTileSize size)
{
    if (size == m_selected)
        return;
    m_selected = size;
    static_cast<ElegantSegmentedControl *>(m_control)->setValue(QVariant(int(size)));
    if (m_onChanged)
        m_onChanged(size);
}

// ---- TileMoreButton

TileMoreButton::TileMoreButton(WidgetTileSize size, Actions actions, QWidget *parent)
    : QWidget(parent), m_size(size), m_actions(std::move(actions))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new GlyphButton(Glyph::ellipsisVertical, QStringLiteral("More options"), this);
    m_button->setToolTip(QStringLiteral("More options"));
    m_button->setGlyphSize(18);
    m_button->setTapRadius(AppTheme::space16);
    m_button->setColorToken([](const QWidget *w) { return withAlpha(AppTheme::txtTertiary(w), 0.55); });
    connect(m_button, &GlyphButton::clicked, this, [this] { open(); });
    layout->addWidget(m_button);
}

QSize TileMoreButton::sizeHint() const { return m_button->sizeHint(); }

QList<TileActionKind> TileMoreButton::menuKinds() const
{
    QList<TileActionKind> kinds;
    if (m_actions.refresh)
        kinds.append(TileActionKind::refresh);
    if (m_actions.reorder)
        kinds.append(TileActionKind::reorderDashboard);
    if (m_actions.dismiss)
        kinds.append({TileActionKind::dismissTemporary, TileActionKind::dismissPersistent});
    return kinds;
}

void TileMoreButton::open()
{
    QList<ElegantPopupItem> items;
    for (const TileActionKind kind : menuKinds()) {
        switch (kind) {
        case TileActionKind::refresh:
            items.append(menuItem(QVariant(int(kind)), QStringLiteral("Refresh widget"), Glyph::refreshCw));
            break;
        case TileActionKind::reorderDashboard:
            items.append(menuItem(QVariant(int(kind)), QStringLiteral("Reorder dashboard"), Glyph::arrowUpDown));
            break;
        case TileActionKind::dismissTemporary:
            items.append(menuItem(QVariant(int(kind)), QStringLiteral("Dismiss for now"), Glyph::eyeOff));
            break;
        case TileActionKind::dismissPersistent: {
            ElegantPopupItem item;
            item.value = QVariant(int(kind));
            item.label = QStringLiteral("Remove from dashboard");
            item.icon = Glyph::trash2;
            item.destructive = true;
            items.append(item);
            break;
        }
        }
    }
    ElegantPopupOptions options;
    options.menuWidth = 240;
    if (m_actions.setSize)
        options.header = new SizeSegmentedHeader(m_size, m_actions.setSize);
    QPointer<TileMoreButton> self(this);
    showElegantPopup(
        m_button, items,
        [self](const QVariant &value) {
            if (self)
                self->dispatch(static_cast<TileActionKind>(value.toInt()));
        },
        options);
}

void TileMoreButton::dispatch(TileActionKind kind)
{
    switch (kind) {
    case TileActionKind::refresh:
        if (m_actions.refresh)
            m_actions.refresh();
        break;
    case TileActionKind::reorderDashboard:
        if (m_actions.reorder)
            m_actions.reorder();
        break;
    case TileActionKind::dismissTemporary:
        if (m_actions.dismiss)
            m_actions.dismiss(false);
        break;
    case TileActionKind::dismissPersistent:
        if (m_actions.dismiss)
            m_actions.dismiss(true);
        break;
    }
}

// ---- TileDragHandle

TileDragHandle::TileDragHandle(std::function<int()> index, QWidget *tile, QWidget *parent)
    : QWidget(parent), m_index(std::move(index)), m_tile(tile)
{
    setToolTip(QStringLiteral("Drag to reorder"));
    setAccessibleName(QStringLiteral("Drag to reorder"));
    setCursor(Qt::OpenHandCursor);
    setFixedSize(sizeHint());
}

QMimeData *TileDragHandle::dragData() const
{
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(WidgetTile::mimeType), QByteArray::number(index()));
    return mime;
}

QSize TileDragHandle::sizeHint() const { return {AppTheme::space24, AppTheme::space24 + AppTheme::space8}; }

void TileDragHandle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    LucideIcon::paint(p, rect(), Glyph::gripVertical, 16, withAlpha(AppTheme::txtTertiary(this), 0.55));
}

void TileDragHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressAt = event->position().toPoint();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TileDragHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    m_pressed = false;
    auto *drag = new QDrag(this);
    drag->setMimeData(dragData());
    if (m_tile) {
        QPixmap image = m_tile->grab();
        if (image.width() > kDragImageWidth)
            image = image.scaledToWidth(kDragImageWidth, Qt::SmoothTransformation);
        QPixmap faded(image.size());
        faded.fill(Qt::transparent);
        QPainter p(&faded);
        p.setOpacity(0.7);
        p.drawPixmap(0, 0, image);
        p.end();
        drag->setPixmap(faded);
    }
    drag->exec(Qt::MoveAction);
}

} // namespace solmek
