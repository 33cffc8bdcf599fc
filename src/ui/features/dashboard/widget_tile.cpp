#include "features/dashboard/widget_tile.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/queue_rows.h"
#include "features/dashboard/review_section.h"
#include "features/dashboard/tile_accordion.h"
#include "features/dashboard/tile_rules.h"
#include "features/dashboard/visual_chart.h"
#include "features/dashboard/widget_settings_sheet.h"
#include "features/dashboard/widget_tile_parts.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_section_label.h"
#include "kit/glyph_button.h"
#include "kit/svg_asset.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kIcon = 18;
constexpr int kSuggestionGlyph = 14;
constexpr int kStatColumns = 2;

QString sizeName(WidgetTileSize size) { return toWire(size); }

} // namespace

WidgetTile::WidgetTile(HomeWidget card, WidgetTileSize size, WidgetTileActions actions, QWidget *parent)
    : QWidget(parent), m_card(std::move(card)), m_size(size), m_actions(std::move(actions))
{
    markDashboardAccessible(this, QAccessible::ListItem);
    setObjectName(QStringLiteral("widgetTile"));
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    m_layout->setSpacing(AppTheme::space8);
    m_body = this;
    m_bodyLayout = m_layout;
    rebuild();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { applyTheme(); });
}

WidgetTile::~WidgetTile() = default;

void WidgetTile::setCard(HomeWidget card, WidgetTileSize size)
{
    m_card = std::move(card);
    m_size = size;
    rebuild();
}

void WidgetTile::setAccordionForm(bool on)
{
    if (on == m_accordionForm)
        return;
    m_accordionForm = on;
    rebuild();
}

void WidgetTile::setRowCap(std::optional<int> cap)
{
    if (cap == m_rowCap)
        return;
    m_rowCap = cap;
    rebuild();
}

void WidgetTile::setRefreshing(bool refreshing)
{
    if (refreshing == (m_overlay != nullptr))
        return;
    if (refreshing) {
        m_overlay = new RefreshingOverlay(this);
        m_overlay->setGeometry(rect());
        m_overlay->show();
        m_overlay->raise();
    } else {
        delete m_overlay;
        m_overlay = nullptr;
    }
}

void WidgetTile::audioChanged()
{
    const WidgetTileAudioState *audio = m_actions.audioState ? m_actions.audioState() : nullptr;
    for (const QPointer<PreviewItemRow> &row : std::as_const(m_rows))
        if (row)
            row->setAudio(audio);
}

QWidget *WidgetTile::takeOrBuild(QHash<QString, Block> &old, const QString &slot, const QString &key,
                                 const std::function<QWidget *()> &build)
{
    auto it = old.find(slot);
    if (it != old.end() && it->key == key && it->widget) {
        QWidget *kept = it->widget;
        old.erase(it);
        m_blocks.insert(slot, {key, kept});
        return kept;
    }
    QWidget *made = build();
    ++m_rebuilt;
    if (made)
        m_blocks.insert(slot, {key, made});
    return made;
}

void WidgetTile::rebuild()
{
    m_rebuilt = 0;
    ++m_passes;
    QHash<QString, Block> old = std::move(m_blocks);
    m_blocks.clear();
    QHash<QString, QPointer<PreviewItemRow>> oldRows = std::move(m_rows);
    m_rows.clear();
    // Take every piece out of the layout; kept ones go back in their new order.
    while (QLayoutItem *item = m_bodyLayout->takeAt(0)) {
        if (item->layout())
            delete item->layout();
        delete item;
    }
    // The rows are read once: an update of a long card spends most of its time reading them.
    // A repeated id shows once: rows are kept by id across updates.
    const QList<HomeWidgetPreviewItem> rows = TileRules::distinctRows(m_card.previewItems());
    const TileRules::BodyChoice choice = TileRules::chooseBody(TileRules::bodyFlagsOf(m_card, rows), m_size, m_rowCap);
    m_rich = choice.rich;
    setAccessibleName(m_card.title);
    // A rich tile's header is its title alone: its rows, not the subtitle, say what it holds.
    setAccessibleDescription(m_rich ? QString() : m_card.subtitle.value_or(QString()));
    const QColor accent = m_card.color ? QColor::fromRgba(m_card.color) : AppTheme::accent();
    const WidgetTileAudioState *audio = m_actions.audioState ? m_actions.audioState() : nullptr;

    const QString headerKey =
        m_card.title + QLatin1Char('\x1f') + m_card.subtitle.value_or(QString()) + QLatin1Char('\x1f') + m_card.icon +
        QLatin1Char('\x1f') + m_card.iconAsset.value_or(QString()) + QLatin1Char('\x1f') +
        QString::number(m_card.color) + QLatin1Char('\x1f') + sizeName(m_size) + QLatin1Char('\x1f') +
        QString::number(m_card.isDismissible) + QString::number(m_rich) + QLatin1Char('\x1f') + settingsKey();
    m_bodyLayout->addWidget(takeOrBuild(old, QStringLiteral("header"), headerKey, [this] { return buildHeader(); }));

    if (!m_rich) {
        const QString key = m_card.description.value_or(QString()) + QString::number(rows.size());
        m_bodyLayout->addWidget(takeOrBuild(old, QStringLiteral("small"), key, [this] { return buildSmallBody(); }));
    } else {
        // In the accordion form the blocks go into three sections; otherwise one under another.
        QList<QWidget *> zones[3];
        const auto place = [this, &zones](int zone, QWidget *widget) {
            if (!widget)
                return;
            if (m_accordionForm)
                zones[zone].append(widget);
            else
                m_bodyLayout->addWidget(widget);
        };
        if (const auto playbar = m_card.playbar()) {
            const QString key = playbar->digestId + playbar->title + QString::number(playbar->audioReady);
            place(0,
                  takeOrBuild(old, QStringLiteral("playbar"), key, [this, playbar] { return buildPlaybar(*playbar); }));
        }
        if (!choice.showVisual) {
            // A small card's queue leaves no room for its visual.
        } else if (const auto visual = m_card.previewVisual()) {
            const QString key = QString::fromUtf8(visual->toJson().toByteArray());
            place(0, takeOrBuild(old, QStringLiteral("visual"), key, [this, visual] { return buildVisual(*visual); }));
        } else if (m_card.metadata && m_card.metadata->contains(QStringLiteral("previewVisual"))) {
            // A visual the card carries but that cannot be read is left out; the rest still draws.
            qWarning().noquote() << QStringLiteral("[WidgetTile] unreadable visual skipped on ") + m_card.id;
        }
        const QList<HomeWidgetPreviewItem> memory = m_card.pendingMemoryCaptures();
        if (!memory.isEmpty()) {
            QString key;
            for (const auto &item : memory)
                key += QString::fromUtf8(item.toJson().toByteArray());
            place(0, takeOrBuild(old, QStringLiteral("memory"), key, [this, memory, accent] {
                      return new ReviewSection(ReviewSection::Kind::memory, memory, accent, m_actions.onRefresh, this);
                  }));
        }
        const QList<HomeWidgetPreviewItem> tracking = m_card.trackingHealth();
        if (!tracking.isEmpty()) {
            QString key;
            for (const auto &item : tracking)
                key += QString::fromUtf8(item.toJson().toByteArray());
            place(0, takeOrBuild(old, QStringLiteral("tracking"), key, [this, tracking, accent] {
                      return new ReviewSection(ReviewSection::Kind::tracking, tracking, accent, m_actions.onRefresh,
                                               this);
                  }));
        }
        const int limit = choice.rowLimit;
        for (int i = 0; i < rows.size() && i < limit; ++i) {
            const HomeWidgetPreviewItem &item = rows.at(i);
            QPointer<PreviewItemRow> row = oldRows.take(item.id);
            if (row) {
                // Same id: updated in place, so an open row stays open.
                row->setItem(item, accent, audio);
            } else {
                row = new PreviewItemRow(item, accent, m_actions.onItemTap, audio, this);
                ++m_rebuilt;
            }
            m_rows.insert(item.id, row);
            place(0, row);
        }
        const int hidden = TileRules::remainderCount(rows.size(), limit, m_card.previewRemainder());
        if (hidden > 0) {
            const QColor footerColour = AppTheme::accentText(accent, 1.0, this);
            place(0, takeOrBuild(old, QStringLiteral("footer"), QString::number(hidden), [this, hidden, footerColour] {
                      auto *footer = new TileFooter(TileRules::footerText(hidden), footerColour, m_actions.onTap, this);
                      footer->setObjectName(QStringLiteral("tileFooter"));
                      return footer;
                  }));
        }
        std::optional<HomeWidgetAnalysis> analysis = m_card.analysis();
        // Present only with something to say.
        if (analysis && !TileRules::analysisHasContent(*analysis))
            analysis.reset();
        if (analysis) {
            // The accordion's section carries the label; the zone then has none of its own.
            const QString key = analysis->headline.value_or(QString()) + analysis->bullets.join(QLatin1Char('\x1f')) +
                                QString::number(m_accordionForm);
            place(1, takeOrBuild(old, QStringLiteral("analysis"), key,
                                 [this, analysis] { return buildAnalysis(*analysis, !m_accordionForm); }));
        }
        const std::optional<ActionQueue> queue = m_card.actionQueue();
        const QList<SuggestedAction> suggestions = m_card.suggestedActions();
        if (queue && queue->hasRenderableContent()) {
            const QString key =
                QStringLiteral("action-queue-") + m_card.id + QLatin1Char('-') + QString::number(queue->items.size());
            QWidget *block =
                takeOrBuild(old, QStringLiteral("queue"), key, [this, queue] { return buildQueue(*queue); });
            // A kept queue shows the new data with its open rows.
            if (auto *kept = qobject_cast<ActionQueueCard *>(block))
                kept->setQueue(*queue);
            place(2, block);
        } else if (!suggestions.isEmpty()) {
            const QString key =
                QStringLiteral("suggestions-") + m_card.id + QLatin1Char('-') + QString::number(suggestions.size());
            place(2, takeOrBuild(old, QStringLiteral("suggestions"), key,
                                 [this, suggestions] { return buildSuggestions(suggestions); }));
        }
        if (m_accordionForm) {
            const QString titles[3] = {QStringLiteral("The data"), QStringLiteral("What I am seeing"),
                                       QStringLiteral("What I would do next")};
            const std::optional<QString> subtitles[3] = {
                TileRules::dataSectionSubtitle(std::min<qsizetype>(rows.size(), limit), memory.size(), tracking.size()),
                analysis ? TileRules::seeingSectionSubtitle(*analysis) : std::nullopt,
                TileRules::nextSectionSubtitle(queue, suggestions)};
            const std::optional<QColor> tints[3] = {std::nullopt, DashboardStyle::analysisTint(),
                                                    DashboardStyle::suggestionsTint()};
            QList<TileSection> sections;
            for (int zone = 0; zone < 3; ++zone) {
                if (zones[zone].isEmpty())
                    continue;
                auto *body = new QWidget;
                auto *v = new QVBoxLayout(body);
                v->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space8);
                v->setSpacing(AppTheme::space8);
                for (QWidget *widget : std::as_const(zones[zone]))
                    v->addWidget(widget);
                v->addStretch(1);
                sections.append({titles[zone], body, subtitles[zone], tints[zone]});
            }
            if (!m_accordion)
                m_accordion = new TileAccordionGroup(this);
            m_accordion->setSections(std::move(sections));
            m_bodyLayout->addWidget(m_accordion, 1);
            m_accordion->show();
        }
    }

    if (m_accordion && !(m_rich && m_accordionForm)) {
        m_accordion->setSections({});
        m_accordion->hide();
    }
    if (!(m_rich && m_accordionForm))
        m_bodyLayout->addStretch(1);
    for (auto it = old.begin(); it != old.end(); ++it)
        delete it->widget.data();
    for (const QPointer<PreviewItemRow> &row : std::as_const(oldRows))
        delete row.data();
    if (m_overlay)
        m_overlay->raise();
    updateGeometry();
}

QWidget *WidgetTile::buildHeader()
{
    const DashboardStyle style = DashboardStyle::forWidget(this);
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    const QColor colour = m_card.color ? QColor::fromRgba(m_card.color) : AppTheme::accent();
    row->addWidget(
        new TileIconBox(m_card, colour, m_rich ? AppTheme::space8 : AppTheme::space8 + AppTheme::space2, header), 0,
        Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space6);
    texts->addStretch(1);
    // One line each, cut with an ellipsis: a long title never runs under the controls.
    auto *title = new OneLineLabel(header);
    title->setText(m_card.title);
    title->setObjectName(QStringLiteral("tileTitle"));
    title->setFont(style.tileTitle.font());
    setTextColor(title, AppTheme::txtPrimary(this));
    texts->addWidget(title);
    if (!m_rich && m_card.subtitle && !m_card.subtitle->isEmpty()) {
        auto *subtitle = new OneLineLabel(header);
        subtitle->setText(*m_card.subtitle);
        subtitle->setObjectName(QStringLiteral("tileSubtitle"));
        subtitle->setFont(style.tileSubtitle.font());
        setTextColor(subtitle, AppTheme::txtSecondary(this));
        texts->addWidget(subtitle);
    }
    texts->addStretch(1);
    row->addLayout(texts, 1);
    if (QWidget *controls = buildCornerControls(header))
        row->addWidget(controls, 0, Qt::AlignTop);
    return header;
}

QWidget *WidgetTile::buildCornerControls(QWidget *parent)
{
    const std::optional<WidgetSettingsSheet> settings = WidgetSettingsSheet::fromCardMetadata(m_card.metadata);
    // No row at all for a card that cannot be dismissed and a host that offers nothing.
    if (!m_card.isDismissible && !m_actions.onSetSize && !m_actions.onRefresh && !settings && !m_actions.onReorder &&
        !m_actions.dragHandle)
        return nullptr;
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("tileControls"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8);
    if (m_actions.dragHandle)
        if (QWidget *handle = m_actions.dragHandle(this)) {
            handle->setParent(box);
            row->addWidget(handle);
        }
    if (settings) {
        auto *button = new GlyphButton(Glyph::settings, QStringLiteral("Tune this widget"), box);
        button->setObjectName(QStringLiteral("tileSettings"));
        button->setToolTip(QStringLiteral("Tune this widget"));
        button->setGlyphSize(16);
        button->setTapRadius(AppTheme::space16);
        button->setColorToken([](const QWidget *w) { return withAlpha(AppTheme::txtTertiary(w), 0.55); });
        const WidgetSettingsSheet sheet = *settings;
        // The sheet is not waited for; a save that held resyncs a card that can be (its new
        // settings then show the next time the sheet opens).
        connect(button, &GlyphButton::clicked, this,
                [this, sheet] { WidgetSettingsSheet::showFor(this, sheet, m_actions.onRefresh); });
        row->addWidget(button);
    }
    TileMoreButton::Actions more;
    more.setSize = m_actions.onSetSize;
    more.refresh = m_actions.onRefresh;
    more.reorder = m_actions.onReorder;
    if (m_card.isDismissible)
        more.dismiss = m_actions.onDismiss;
    if (more.any())
        row->addWidget(new TileMoreButton(m_size, more, box));
    return box;
}

QWidget *WidgetTile::buildPlaybar(const HomeWidgetPlaybar &playbar)
{
    // Least form: the digest's title and whether its audio is ready.
    auto *label =
        dashboardLabel(playbar.title + (playbar.audioReady ? QString() : QStringLiteral(" · preparing")), this);
    label->setFont(AppTheme::labelSmallStrong().font());
    setTextColor(label, AppTheme::txtSecondary(this));
    return label;
}

QWidget *WidgetTile::buildVisual(const HomeWidgetPreviewVisual &visual)
{
    if (!visual.stats.isEmpty()) {
        auto *grid = new QWidget(this);
        grid->setObjectName(QStringLiteral("statGrid"));
        auto *layout = new QGridLayout(grid);
        layout->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space4);
        layout->setHorizontalSpacing(AppTheme::space16);
        layout->setVerticalSpacing(AppTheme::space8);
        const DashboardStyle style = DashboardStyle::forWidget(this);
        for (int i = 0; i < visual.stats.size(); ++i) {
            const HomeWidgetStat &stat = visual.stats.at(i);
            auto *cell = new QWidget(grid);
            auto *v = new QVBoxLayout(cell);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(0);
            auto *value = dashboardLabel(stat.value, cell);
            value->setFont(style.statValue.font());
            setTextColor(value, stat.tone == PreviewTone::neutral ? AppTheme::txtPrimary(this)
                                                                  : DashboardStyle::toneColor(stat.tone, this));
            auto *label =
                dashboardLabel(stat.delta ? stat.label + QStringLiteral(" · ") + *stat.delta : stat.label, cell);
            label->setFont(AppTheme::labelSmall().font());
            setTextColor(label, AppTheme::txtSecondary(this));
            v->addWidget(value);
            v->addWidget(label);
            cell->setAccessibleName(stat.label + QStringLiteral(": ") + stat.value);
            layout->addWidget(cell, i / kStatColumns, i % kStatColumns);
        }
        return grid;
    }
    const auto captionLabel = [this](const std::optional<QString> &caption, QWidget *parent) -> QLabel * {
        if (!caption || caption->isEmpty())
            return nullptr;
        auto *label = dashboardLabel(*caption, parent);
        label->setWordWrap(true);
        label->setFont(AppTheme::labelSmall().font());
        setTextColor(label, AppTheme::txtSecondary(this));
        return label;
    };
    const QColor accent = m_card.color ? QColor::fromRgba(m_card.color) : AppTheme::accent();
    switch (visual.kind) {
    case WidgetVisualKind::sparkline:
    case WidgetVisualKind::multiLine: {
        if (!VisualChart::canDraw(visual))
            return captionLabel(visual.caption, this);
        auto *box = new QWidget(this);
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space4);
        v->setSpacing(AppTheme::space4);
        v->addWidget(new VisualChart(visual, accent, box));
        if (QLabel *caption = captionLabel(visual.caption, box))
            v->addWidget(caption);
        return box;
    }
    case WidgetVisualKind::stream: {
        // Shown only with the stream's address. The poster image comes with the dashboard's
        // extras; the play mark, the metric chips and the caption stand for it.
        if (!visual.embedUrl || visual.embedUrl->isEmpty())
            return nullptr;
        auto *box = new TintedBox([](const QWidget *w) { return withAlpha(AppTheme::txtPrimary(w), 0.06); }, this);
        box->setObjectName(QStringLiteral("streamVisual"));
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12);
        v->setSpacing(AppTheme::space6);
        auto *play = new QLabel(LucideIcon::text(Glyph::circlePlay), box);
        play->setFont(LucideIcon::font(kIcon * 2));
        DecorativeGlyph::mark(play);
        setTextColor(play, accent);
        play->setAccessibleName(QStringLiteral("Stream"));
        v->addWidget(play, 0, Qt::AlignHCenter);
        if (!visual.overlayMetrics.isEmpty()) {
            auto *chips = new QHBoxLayout;
            chips->setSpacing(AppTheme::space8);
            for (const HomeWidgetStreamOverlayMetric &metric : visual.overlayMetrics) {
                auto *chip = dashboardLabel(metric.value + QStringLiteral(" ") + metric.label, box);
                chip->setFont(AppTheme::labelSmallStrong().font());
                setTextColor(chip, metric.tone == PreviewTone::neutral ? AppTheme::txtPrimary(this)
                                                                       : DashboardStyle::toneColor(metric.tone, this));
                chips->addWidget(chip);
            }
            chips->addStretch(1);
            v->addLayout(chips);
        }
        if (QLabel *caption = captionLabel(visual.caption, box))
            v->addWidget(caption);
        return box;
    }
    case WidgetVisualKind::statGrid:
    case WidgetVisualKind::donut:
    case WidgetVisualKind::bars: break;
    }
    // A stat grid without stats, and the kinds that have no renderer here, draw nothing.
    return nullptr;
}

QWidget *WidgetTile::buildAnalysis(const HomeWidgetAnalysis &analysis, bool withLabel)
{
    auto *box = new TintedBox([](const QWidget *) { return DashboardStyle::analysisTint(); }, this);
    box->setObjectName(QStringLiteral("analysisZone"));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    v->setSpacing(0);
    if (withLabel) {
        v->addWidget(new ElegantSectionLabel(QStringLiteral("What I am seeing"), box));
        v->addSpacing(AppTheme::space8);
    }
    const QString headline = analysis.headline.value_or(QString()).trimmed();
    if (!headline.isEmpty()) {
        auto *text = dashboardLabel(headline, box);
        text->setObjectName(QStringLiteral("analysisHeadline"));
        text->setWordWrap(true);
        text->setFont(DashboardStyle::forWidget(this).analysisHeadline.font());
        setTextColor(text, AppTheme::txtPrimary(this));
        v->addWidget(text);
    }
    const QStringList bullets = TileRules::shownBullets(analysis);
    if (!bullets.isEmpty()) {
        v->addSpacing(AppTheme::space8);
        auto *list = new QVBoxLayout;
        list->setSpacing(AppTheme::space6);
        for (const QString &bullet : bullets)
            list->addWidget(new ElegantBulletRow(bullet, box));
        v->addLayout(list);
    }
    return box;
}

QWidget *WidgetTile::buildSuggestions(const QList<SuggestedAction> &actions)
{
    auto *box = new TintedBox([](const QWidget *) { return DashboardStyle::suggestionsTint(); }, this);
    box->setObjectName(QStringLiteral("suggestedActions"));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(AppTheme::space8, AppTheme::space8, AppTheme::space8, AppTheme::space8);
    v->setSpacing(AppTheme::space6);
    v->addWidget(new ElegantSectionLabel(QStringLiteral("What I would do next"), box));
    const QColor colour = m_card.color ? QColor::fromRgba(m_card.color) : AppTheme::accent();
    const QColor accent = AppTheme::accentText(colour, 1.0, this);
    const DashboardStyle style = DashboardStyle::forWidget(this);
    auto addTile = [this, accent, style](const SuggestedAction &action, QWidget *parent, QVBoxLayout *into) {
        const QColor actionColour =
            action.tone == PreviewTone::neutral ? accent : DashboardStyle::toneColor(action.tone, this);
        auto *tile = new QWidget(parent);
        tile->setObjectName(QStringLiteral("suggestedActionTile"));
        auto *row = new QHBoxLayout(tile);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppTheme::space8);
        auto *glyph = new QLabel(LucideIcon::text(Glyph::lightbulb), tile);
        glyph->setObjectName(QStringLiteral("suggestionGlyph"));
        glyph->setFont(LucideIcon::font(kSuggestionGlyph));
        DecorativeGlyph::mark(glyph);
        setTextColor(glyph, actionColour);
        row->addWidget(glyph, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(AppTheme::space2);
        auto *title = dashboardLabel(action.title, tile);
        title->setWordWrap(true);
        title->setFont(style.suggestionTitle.font());
        setTextColor(title, AppTheme::txtPrimary(this));
        texts->addWidget(title);
        if (action.description && !action.description->isEmpty()) {
            auto *description = dashboardLabel(*action.description, tile);
            description->setWordWrap(true);
            description->setFont(style.suggestionDescription.font());
            setTextColor(description, AppTheme::txtTertiary(this));
            texts->addWidget(description);
        }
        row->addLayout(texts, 1);
        const auto open = m_actions.openRoute;
        const QString route = action.route;
        auto *button = new SuggestedActionButton(action.actionLabel, actionColour, tile);
        connect(button, &QAbstractButton::clicked, tile, [open, route] {
            if (open)
                open(route);
        });
        row->addWidget(button, 0, Qt::AlignTop);
        into->addWidget(tile);
    };
    addTile(actions.first(), box, v);
    if (actions.size() > 1) {
        const int others = int(actions.size()) - 1;
        auto *more = new QWidget(box);
        auto *moreLayout = new QVBoxLayout(more);
        moreLayout->setContentsMargins(0, 0, 0, 0);
        for (int i = 1; i < actions.size(); ++i)
            addTile(actions.at(i), more, moreLayout);
        more->hide();
        auto *toggle = new CleanButton(
            QString::number(others) + QStringLiteral(" more suggestion") +
                (others == 1 ? QString() : QStringLiteral("s")),
            [more] { more->setVisible(!more->isVisible()); }, CleanButtonVariant::ghost, box);
        toggle->setObjectName(QStringLiteral("moreSuggestions"));
        v->addWidget(toggle, 0, Qt::AlignLeft);
        v->addWidget(more);
    }
    return box;
}

QWidget *WidgetTile::buildQueue(const ActionQueue &queue)
{
    const QColor colour = m_card.color ? QColor::fromRgba(m_card.color) : AppTheme::accent();
    auto *block = new ActionQueueCard(AppTheme::accentText(colour, 1.0, this), this);
    block->setQueue(queue);
    return block;
}

QWidget *WidgetTile::buildSmallBody()
{
    auto *box = new QWidget(this);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    if (m_card.description && !m_card.description->isEmpty()) {
        auto *description = dashboardLabel(*m_card.description, box);
        description->setWordWrap(true);
        description->setFont(AppTheme::labelMedium().font());
        setTextColor(description, AppTheme::txtSecondary(this));
        v->addWidget(description);
    }
    return box;
}

QString WidgetTile::settingsKey() const
{
    const std::optional<WidgetSettingsSheet> settings = WidgetSettingsSheet::fromCardMetadata(m_card.metadata);
    if (!settings)
        return QString();
    QStringList parts{settings->widgetInstanceId, settings->synthesisFocus.value_or(QString()),
                      settings->actionPolicy.value_or(QString())};
    if (settings->subject)
        parts << settings->subject->id << settings->subject->name;
    return parts.join(QLatin1Char('\x1f'));
}

void WidgetTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(r, AppTheme::radiusCard, AppTheme::radiusCard);
    if (hasFocus())
        AppTheme::paintFocusRing(p, r, AppTheme::radiusCard, this);
}

void WidgetTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_actions.onTap &&
        !m_overlay) {
        event->accept();
        m_actions.onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void WidgetTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_overlay)
        m_overlay->setGeometry(rect());
}

void WidgetTile::changeEvent(QEvent *event) { QWidget::changeEvent(event); }

void WidgetTile::applyTheme()
{
    // Colours are set when a piece is built: a new theme builds every piece again.
    for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it)
        it->key.clear();
    for (const QPointer<PreviewItemRow> &row : std::as_const(m_rows))
        delete row.data();
    m_rows.clear();
    rebuild();
}

} // namespace solmek
