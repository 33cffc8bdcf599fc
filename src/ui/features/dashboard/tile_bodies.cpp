/*
 * Builds what a dashboard tile shows and refreshes it without redrawing everything. Each update
 * empties the layout, sets the last blocks aside by slot, and takes a block back when the key made
 * from its data is unchanged; a block not taken back is deleted at the end. The small body is a
 * header alone. The rich body adds media, review sections, rows, the reading and the next step,
 * stacked in one column or sorted into three accordion sections. Between updates, followAudio
 * passes playback changes to the widgets already in place, and refuses when the progress strip
 * would have to appear, go or change rows.
 */
#include "features/dashboard/tile_bodies.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_label.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/disclosure_controls.h"
#include "features/dashboard/preview_item_row.h"
#include "features/dashboard/queue_rows.h"
#include "features/dashboard/review_section.h"
#include "features/dashboard/stream_poster.h"
#include "features/dashboard/tile_accordion.h"
#include "features/dashboard/tile_audio_strips.h"
#include "features/dashboard/tile_chrome.h"
#include "features/dashboard/tile_more_button.h"
#include "features/dashboard/visual_chart.h"
#include "features/dashboard/widget_settings_sheet.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/one_line_label.h"
#include "kit/svg_asset.h"
#include "kit/text_color.h"
#include "kit/tinted_box.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kSuggestionGlyph = 14;
// Applies to the title and to the description separately, so one suggestion takes at most four
// lines of text.
constexpr int kSuggestionLines = 2;

// Sums up the card's settings as one string for the header's key. The settings button holds its
// own copy of them, so a change here has to build a new header or the sheet would open with the
// old values. Without settings the result is empty.
QString settingsKeyOf(const HomeWidget &card)
{
    const std::optional<WidgetSettingsSheet> settings = WidgetSettingsSheet::fromCardMetadata(card.metadata);
    if (!settings)
        return QString();
    // A value that is absent and one that is empty give the same key, as both are written as an
    // empty part. A subject adds two more parts, so the key has three parts or five.
    QStringList parts{settings->widgetInstanceId, settings->synthesisFocus.value_or(QString()),
                      settings->actionPolicy.value_or(QString())};
    if (settings->subject)
        parts << settings->subject->id << settings->subject->name;
    // The unit separator keeps neighbouring parts apart: "ab" with "c" and "a" with "bc" would
    // otherwise join to the same key.
    return parts.join(QLatin1Char('\x1f'));
}

// A stat's card: the card colour inside a hairline, corners of 6.
class StatCardBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The colours are asked for at each paint and not stored, so a repaint is enough to show a
    // changed theme.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::bdrHairline(this), 1));
        p.setBrush(AppTheme::bgCard(this));
        // A pen 1 wide is drawn half on each side of its path. The inset of 0.5 keeps the whole
        // line inside the widget: at a width of 100 the path runs from 0.5 to 99.5 and the line
        // covers 0 to 100.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), DashboardStyle::statCardRadius,
                          DashboardStyle::statCardRadius);
    }
};

} // namespace

// ---- TileBody

TileBody::TileBody(const WidgetTileActions &actions, QWidget *tile) : QWidget(tile), m_actions(actions), m_tile(tile)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(AppTheme::space8);
}

// Empties the keys but leaves the widgets on screen. On the next update the comparison in
// takeOrBuild fails, a new block is built, and endUpdate deletes the one it replaces.
void TileBody::forgetBuilt()
{
    for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it)
        it->key.clear();
}

// Starts an update and hands the caller the blocks of the last one. The widgets stay alive as
// children while out of the layout, since a layout item does not own its widget. Every update must
// finish with endUpdate on the same map.
QHash<QString, TileBody::Block> TileBody::beginUpdate()
{
    // Counts the blocks and rows built in this update; those taken back do not add to it.
    m_rebuilt = 0;
    QHash<QString, Block> old = std::move(m_blocks);
    m_blocks.clear();
    // Take every piece out of the layout; kept ones go back in their new order.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (item->layout())
            delete item->layout();
        delete item;
    }
    return old;
}

// Call it last, once every block wanted has been claimed. takeOrBuild and keptAs remove what they
// claim from the map, so what is left here has no place in the new layout and is deleted.
void TileBody::endUpdate(QHash<QString, Block> &old)
{
    for (auto it = old.begin(); it != old.end(); ++it)
        delete it->widget.data();
    old.clear();
}

// Returns the last update's widget for this slot when its key is the same, and otherwise calls
// build. The key must therefore hold what the build reads, except for what the caller sets on the
// widget afterwards, such as the audio state. The caller still has to place the widget in a
// layout.
QWidget *TileBody::takeOrBuild(QHash<QString, Block> &old, const QString &slot, const QString &key,
                               const std::function<QWidget *()> &build)
{
    auto it = old.find(slot);
    if (it != old.end() && it->key == key && it->widget) {
        // The pointer is read before the erase, which makes the iterator invalid.
        QWidget *kept = it->widget;
        old.erase(it);
        m_blocks.insert(slot, {key, kept});
        return kept;
    }
    // An old block with another key stays in the map, and endUpdate deletes it.
    QWidget *made = build();
    ++m_rebuilt;
    // A build may return null when there is nothing to draw. Nothing is recorded then, so the next
    // update asks the build again.
    if (made)
        m_blocks.insert(slot, {key, made});
    return made;
}

// Keeps a widget whose data changed, provided it can take the new data itself. It returns null
// when the key is unchanged, which takeOrBuild handles, and when the slot is empty or the widget
// declines.
QWidget *TileBody::keptAs(QHash<QString, Block> &old, const QString &slot, const QString &key,
                          const std::function<bool(QWidget *)> &follows)
{
    auto it = old.find(slot);
    // The order of the tests matters: follows runs last, on a live widget with a different key.
    // When it returns true it must already have applied the new data, because the block is filed
    // under the new key below and will count as current.
    if (it == old.end() || it->key == key || !it->widget || !follows(it->widget))
        return nullptr;
    QWidget *kept = it->widget;
    old.erase(it);
    m_blocks.insert(slot, {key, kept});
    return kept;
}

QWidget *TileBody::header(QHash<QString, Block> &old, const HomeWidget &card, WidgetTileSize size, bool rich)
{
    // The size and the dismissible flag are in the key because the corner controls are built from
    // them. The rich flag is not: each body passes one fixed value for it and keeps its own
    // blocks, so it cannot change between two updates of the same body.
    const QString key = card.title + QLatin1Char('\x1f') + card.subtitle.value_or(QString()) + QLatin1Char('\x1f') +
                        card.icon + QLatin1Char('\x1f') + card.iconAsset.value_or(QString()) + QLatin1Char('\x1f') +
                        QString::number(card.color) + QLatin1Char('\x1f') + toWire(size) + QLatin1Char('\x1f') +
                        QString::number(card.isDismissible) + QLatin1Char('\x1f') + settingsKeyOf(card);
    return takeOrBuild(old, QStringLiteral("header"), key,
                       [this, &card, size, rich] { return buildHeader(card, size, rich); });
}

QWidget *TileBody::buildHeader(const HomeWidget &card, WidgetTileSize size, bool rich)
{
    const DashboardStyle style = DashboardStyle::forWidget(this);
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    // A colour of 0 stands for none and gives the theme's accent. Other values are read with their
    // alpha.
    const QColor colour = card.color ? QColor::fromRgba(card.color) : AppTheme::accent();
    row->addWidget(new TileIconBox(card, colour, rich ? AppTheme::space8 : AppTheme::space8 + AppTheme::space2, header),
                   0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space6);
    // This stretch and the matching one below the texts centre them vertically beside the icon,
    // with or without a subtitle.
    texts->addStretch(1);
    // One line each, cut with an ellipsis: a long title never runs under the controls.
    auto *title = new OneLineLabel(header);
    title->setText(card.title);
    title->setObjectName(QStringLiteral("tileTitle"));
    title->setFont(style.tileTitle.font());
    setTextColor(title, &AppTheme::txtPrimary);
    texts->addWidget(title);
    // The rich body leaves the subtitle out, and an empty subtitle adds no line.
    if (!rich && card.subtitle && !card.subtitle->isEmpty()) {
        auto *subtitle = new OneLineLabel(header);
        subtitle->setText(*card.subtitle);
        subtitle->setObjectName(QStringLiteral("tileSubtitle"));
        subtitle->setFont(style.tileSubtitle.font());
        setTextColor(subtitle, &AppTheme::txtSecondary);
        texts->addWidget(subtitle);
    }
    texts->addStretch(1);
    row->addLayout(texts, 1);
    // Without controls nothing is added to the row, and the texts take the rest of the width.
    if (QWidget *controls = buildCornerControls(card, size, header))
        row->addWidget(controls, 0, Qt::AlignTop);
    return header;
}

// Puts the drag handle, the settings button and the menu in a row, in that order, each only when
// the card or the host offers it. Returns null when there is nothing to offer.
QWidget *TileBody::buildCornerControls(const HomeWidget &card, WidgetTileSize size, QWidget *parent)
{
    const std::optional<WidgetSettingsSheet> settings = WidgetSettingsSheet::fromCardMetadata(card.metadata);
    // No row at all for a card that cannot be dismissed and a host that offers nothing.
    if (!card.isDismissible && !m_actions.onSetSize && !m_actions.onRefresh && !settings && !m_actions.onReorder &&
        !m_actions.dragHandle)
        return nullptr;
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("tileControls"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8);
    // The handle drags the whole card, and the sheet outlives a body swapped on the next update:
    // both take the tile.
    if (m_actions.dragHandle)
        if (QWidget *handle = m_actions.dragHandle(m_tile)) {
            // The handle is made for the tile but belongs to this box, so it goes away with the
            // header instead of piling up on the tile at each rebuild.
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
        // A copy, because the click comes long after the local settings are gone.
        const WidgetSettingsSheet sheet = *settings;
        // The sheet is not waited for; a save that held resyncs a card that can be (its new
        // settings then show the next time the sheet opens).
        connect(button, &GlyphButton::clicked, this,
                [this, sheet] { WidgetSettingsSheet::showFor(m_tile, sheet, m_actions.onRefresh); });
        row->addWidget(button);
    }
    TileMoreButton::Actions more;
    more.setSize = m_actions.onSetSize;
    more.refresh = m_actions.onRefresh;
    more.reorder = m_actions.onReorder;
    // For a card that cannot be dismissed the action stays empty, even when the host supplies one.
    if (card.isDismissible)
        more.dismiss = m_actions.onDismiss;
    // A card with settings and no other action gets its settings button without a menu beside it.
    if (more.any())
        row->addWidget(new TileMoreButton(size, more, box));
    return box;
}

// ---- SmallBody

void SmallBody::update(const TileBodyInputs &in)
{
    QHash<QString, Block> old = beginUpdate();
    // Icon, title and subtitle: the card's description is the rich body's business, not this one's.
    m_layout->addWidget(header(old, *in.card, in.size, false));
    // Takes up the spare height, so the header stays at the top of a tall tile.
    m_layout->addStretch(1);
    endUpdate(old);
}

// ---- RichBody

RichBody::RichBody(const WidgetTileActions &actions, QWidget *tile) : TileBody(actions, tile) {}

// Rows are not blocks and have no key to clear. The next update would find them by id and refresh
// them in place, so they are deleted here to make sure they are built again.
void RichBody::forgetBuilt()
{
    TileBody::forgetBuilt();
    for (const QPointer<PreviewItemRow> &row : std::as_const(m_rows))
        delete row.data();
    m_rows.clear();
}

// One update's state: the blocks of the last one and, in the accordion form, the blocks of the
// three sections.
struct RichBody::Pass {
    // Takes over the old blocks and rows but only refers to the inputs, so a pass must not outlive
    // the update call it was made in. The inputs must carry a card, as the pointer is followed
    // without a test.
    Pass(const TileBodyInputs &inputs, QHash<QString, Block> lastBlocks,
         QHash<QString, QPointer<PreviewItemRow>> lastRows)
        : in(inputs), card(*inputs.card), old(std::move(lastBlocks)), oldRows(std::move(lastRows))
    {
    }

    const TileBodyInputs &in;
    const HomeWidget &card;
    QHash<QString, Block> old;
    // Rows are taken out of here by id as they are shown again. Those left at the end of the
    // update are no longer shown and are deleted.
    QHash<QString, QPointer<PreviewItemRow>> oldRows;
    QColor accent;
    // Indexed by section: 0 the data, 1 the reading, 2 the next step. They are filled only in the
    // accordion form.
    QList<QWidget *> zones[3];
    qsizetype memoryCount = 0;
    qsizetype trackingCount = 0;
    std::optional<HomeWidgetAnalysis> analysis;
    std::optional<ActionQueue> queue;
    QList<SuggestedAction> suggestions;
    // The reading and the next step sit at the bottom of the height to fill.
    bool flexible = false;
};

// Places the parts from top to bottom. The order is also one of data: the sections' subtitles need
// the review counts, the reading and the suggestions that the steps before them leave in the pass.
void RichBody::update(const TileBodyInputs &in)
{
    Pass pass(in, beginUpdate(), std::move(m_rows));
    // A moved-from hash has no promised content, so it is cleared before the rows shown now are
    // entered.
    m_rows.clear();
    pass.accent = pass.card.color ? QColor::fromRgba(pass.card.color) : AppTheme::accent();
    m_layout->addWidget(header(pass.old, pass.card, in.size, true));
    placeMedia(pass);
    placeReviewsAndRows(pass);
    placeReadingAndNext(pass);
    if (in.sectioned)
        fillSections(pass);
    // After a change from the accordion form the group is emptied and hidden but not deleted,
    // ready for a later change back. This comes after the placing, when the kept blocks have
    // already moved from the old sections to this body.
    if (m_accordion && !in.sectioned) {
        m_accordion->setSections({});
        m_accordion->hide();
    }
    // Keeps the blocks at the top. It is not needed when the accordion takes the spare height, nor
    // when placeReadingAndNext has put its own stretch above the lower blocks.
    if (!in.sectioned && !pass.flexible)
        m_layout->addStretch(1);
    // By now each block and row to keep has been claimed, so what the pass still holds is what the
    // tile no longer shows.
    endUpdate(pass.old);
    for (const QPointer<PreviewItemRow> &row : std::as_const(pass.oldRows))
        delete row.data();
}

// Accepts null, so a visual with nothing to draw can be passed on without a test. In the accordion
// form the widget only waits in its list here; fillSections lays it out.
void RichBody::place(Pass &pass, int zone, QWidget *widget)
{
    // In the accordion form the blocks go into three sections; otherwise one under another.
    if (!widget)
        return;
    if (pass.in.sectioned)
        pass.zones[zone].append(widget);
    else
        m_layout->addWidget(widget);
}

void RichBody::placeMedia(Pass &pass)
{
    const HomeWidget &card = pass.card;
    const QColor accent = pass.accent;
    const WidgetTileAudioState *audio = pass.in.audio;
    // The playbar plays through the host's player: none without one.
    const auto playbar = audio ? card.playbar() : std::nullopt;
    if (playbar) {
        // The accent is in the key because the strip receives it when it is built. The audio state
        // is not, as it is set on the strip right after, whether kept or new.
        const QString key = playbar->digestId + QLatin1Char('\x1f') + playbar->title + QLatin1Char('\x1f') +
                            QString::number(playbar->audioReady) + QLatin1Char('\x1f') + accent.name(QColor::HexArgb);
        auto *strip =
            qobject_cast<PlaybarStrip *>(takeOrBuild(pass.old, QStringLiteral("playbar"), key, [this, playbar, accent] {
                return buildPlaybar(*playbar, accent);
            }));
        strip->setAudio(audio);
        m_playbar = strip;
        place(pass, 0, strip);
    } else {
        m_playbar = nullptr;
    }
    if (!pass.in.choice.showVisual) {
        // A small card's queue leaves no room for its visual.
    } else if (const auto visual = card.previewVisual()) {
        // The whole visual as text, so any change in its data gives a new key.
        const QString key = QString::fromUtf8(visual->toJson().toByteArray());
        // A chart of the same kind takes its new points in place, its lines moving there.
        QWidget *kept = keptAs(pass.old, QStringLiteral("visual"), key, [&visual, accent](QWidget *was) {
            auto *chart = was->findChild<VisualChart *>();
            return chart && chart->follow(*visual, accent);
        });
        // With an unchanged key keptAs gives null and takeOrBuild returns the same widget. With a
        // changed key the chart is asked to follow first, and only when it cannot is a new one
        // built. A stat grid holds no chart and so is always rebuilt for new data.
        place(pass, 0, kept ? kept : takeOrBuild(pass.old, QStringLiteral("visual"), key, [this, &card, visual] {
                  return buildVisual(card, *visual);
              }));
    } else if (card.metadata && card.metadata->contains(QStringLiteral("previewVisual"))) {
        // A visual the card carries but that cannot be read is left out; the rest still draws.
        qWarning().noquote() << QStringLiteral("[WidgetTile] unreadable visual skipped on ") + card.id;
    }
    // Must be set before activeRow is asked, as that searches these rows. A playing row beyond the
    // limit is not shown and gets no strip: with a limit of 3, the fourth row can play without
    // one.
    m_shown = pass.in.rows.mid(0, pass.in.choice.rowLimit);
    // The playing row's strip sits over the review sections and the rows.
    if (const std::optional<HomeWidgetPreviewItem> playing = activeRow(audio)) {
        const QColor stripColour = AppTheme::accentText(accent, 1.0, this);
        auto *strip = qobject_cast<AudioProgressStrip *>(
            takeOrBuild(pass.old, QStringLiteral("audioStrip"), playing->id + QLatin1Char('\x1f') + playing->title,
                        [this, &playing, stripColour] { return new AudioProgressStrip(*playing, stripColour, this); }));
        strip->setAudio(audio);
        m_strip = strip;
        place(pass, 0, strip);
    } else {
        // followAudio reads this pointer as the sign that a strip is shown. The old strip is still
        // among the pass's blocks and is deleted at the end of the update.
        m_strip = nullptr;
    }
}

void RichBody::placeReviewsAndRows(Pass &pass)
{
    const HomeWidget &card = pass.card;
    const QColor accent = pass.accent;
    const QList<HomeWidgetPreviewItem> &rows = pass.in.rows;
    const QList<HomeWidgetPreviewItem> memory = card.pendingMemoryCaptures();
    pass.memoryCount = memory.size();
    if (!memory.isEmpty()) {
        QString key;
        for (const auto &item : memory)
            key += QString::fromUtf8(item.toJson().toByteArray());
        place(pass, 0, takeOrBuild(pass.old, QStringLiteral("memory"), key, [this, memory, accent] {
                  return new ReviewSection(ReviewSection::Kind::memory, memory, accent, m_actions.onRefresh, this);
              }));
    }
    const QList<HomeWidgetPreviewItem> tracking = card.trackingHealth();
    pass.trackingCount = tracking.size();
    if (!tracking.isEmpty()) {
        QString key;
        for (const auto &item : tracking)
            key += QString::fromUtf8(item.toJson().toByteArray());
        place(pass, 0, takeOrBuild(pass.old, QStringLiteral("tracking"), key, [this, tracking, accent] {
                  return new ReviewSection(ReviewSection::Kind::tracking, tracking, accent, m_actions.onRefresh, this);
              }));
    }
    const int limit = pass.in.choice.rowLimit;
    for (int i = 0; i < rows.size() && i < limit; ++i) {
        const HomeWidgetPreviewItem &item = rows.at(i);
        // Gives null for an id the last update did not show. Taking the row out also saves it from
        // the deletion that ends the update.
        QPointer<PreviewItemRow> row = pass.oldRows.take(item.id);
        if (row) {
            // Same id: updated in place, so an open row stays open.
            row->setItem(item, accent, pass.in.audio);
        } else {
            row = new PreviewItemRow(item, accent, m_actions.onItemTap, pass.in.audio, this);
            ++m_rebuilt;
        }
        m_rows.insert(item.id, row);
        place(pass, 0, row);
    }
    // Counts what the rows above leave out, from the rows at hand, the limit and the remainder the
    // card reports. The count is the footer's key, so a new number builds a new footer.
    const int hidden = TileRules::remainderCount(rows.size(), limit, card.previewRemainder());
    if (hidden > 0) {
        const QColor footerColour = AppTheme::accentText(accent, 1.0, this);
        place(pass, 0,
              takeOrBuild(pass.old, QStringLiteral("footer"), QString::number(hidden), [this, hidden, footerColour] {
                  auto *footer = new TileFooter(TileRules::footerText(hidden), footerColour, m_actions.onTap, this);
                  footer->setObjectName(QStringLiteral("tileFooter"));
                  return footer;
              }));
    }
}

void RichBody::placeReadingAndNext(Pass &pass)
{
    const HomeWidget &card = pass.card;
    const TileBodyInputs &in = pass.in;
    pass.analysis = card.analysis();
    // Present only with something to say.
    if (pass.analysis && !TileRules::analysisHasContent(*pass.analysis))
        pass.analysis.reset();
    pass.queue = card.actionQueue();
    pass.suggestions = card.suggestedActions();
    const std::optional<HomeWidgetAnalysis> &analysis = pass.analysis;
    const std::optional<ActionQueue> &queue = pass.queue;
    const QList<SuggestedAction> &suggestions = pass.suggestions;
    // A queue with content takes the place of the suggestions, which are shown only when it has
    // none.
    const bool queueShown = queue && queue->hasRenderableContent();
    // Given the height to fill, the reading and the next step sit at the bottom.
    pass.flexible = in.fillHeight && !in.sectioned && (analysis || queueShown || !suggestions.isEmpty());
    if (pass.flexible)
        m_layout->addStretch(1);
    if (analysis) {
        // The accordion's section carries the label; the zone then has none of its own.
        const QString key = analysis->headline.value_or(QString()) + analysis->bullets.join(QLatin1Char('\x1f')) +
                            QString::number(in.sectioned);
        place(pass, 1, takeOrBuild(pass.old, QStringLiteral("analysis"), key, [this, &in, analysis] {
                  return buildAnalysis(*analysis, !in.sectioned);
              }));
    }
    if (queueShown) {
        // Only the card's id and the number of items are in the key. Changed items at the same
        // count keep the widget and reach it through setQueue below, while a different count
        // builds a new one.
        const QString key =
            QStringLiteral("action-queue-") + card.id + QLatin1Char('-') + QString::number(queue->items.size());
        QWidget *block = takeOrBuild(pass.old, QStringLiteral("queue"), key,
                                     [this, &card, queue] { return buildQueue(card, *queue); });
        // A kept queue shows the new data with its open rows.
        if (auto *kept = qobject_cast<ActionQueueCard *>(block))
            kept->setQueue(*queue);
        place(pass, 2, block);
    } else if (!suggestions.isEmpty()) {
        const QString key =
            QStringLiteral("suggestions-") + card.id + QLatin1Char('-') + QString::number(suggestions.size());
        place(pass, 2, takeOrBuild(pass.old, QStringLiteral("suggestions"), key, [this, &card, suggestions] {
                  return buildSuggestions(card, suggestions);
              }));
    }
}

// Wraps each list of blocks that is not empty in a body of its own and gives these to the
// accordion. Laying a kept block out in its new body also moves it out of last update's body, so
// this has to happen before setSections replaces the old sections.
void RichBody::fillSections(Pass &pass)
{
    const QString titles[3] = {QStringLiteral("The data"), QStringLiteral("What I am seeing"),
                               QStringLiteral("What I would do next")};
    // The first subtitle counts the rows shown, not those the card has: 9 rows with a limit of 5
    // count as 5.
    const std::optional<QString> subtitles[3] = {
        TileRules::dataSectionSubtitle(std::min<qsizetype>(pass.in.rows.size(), pass.in.choice.rowLimit),
                                       pass.memoryCount, pass.trackingCount),
        pass.analysis ? TileRules::seeingSectionSubtitle(*pass.analysis) : std::nullopt,
        TileRules::nextSectionSubtitle(pass.queue, pass.suggestions)};
    const std::optional<QColor> tints[3] = {std::nullopt, DashboardStyle::analysisTint(),
                                            DashboardStyle::suggestionsTint()};
    QList<TileSection> sections;
    for (int zone = 0; zone < 3; ++zone) {
        if (pass.zones[zone].isEmpty())
            continue;
        auto *body = new QWidget;
        auto *v = new QVBoxLayout(body);
        v->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space8);
        v->setSpacing(AppTheme::space8);
        for (QWidget *widget : std::as_const(pass.zones[zone]))
            v->addWidget(widget);
        v->addStretch(1);
        sections.append({titles[zone], body, subtitles[zone], tints[zone]});
    }
    // Made at the first update that needs it, then used again by the later ones.
    if (!m_accordion)
        m_accordion = new TileAccordionGroup(this);
    m_accordion->setSections(std::move(sections));
    m_layout->addWidget(m_accordion, 1);
    m_accordion->show();
}

// Finds the playing row among those shown, and gives nothing when there is no audio state, nothing
// is active, or the active item is not in this tile.
std::optional<HomeWidgetPreviewItem> RichBody::activeRow(const WidgetTileAudioState *audio) const
{
    if (!audio || !audio->activeId())
        return std::nullopt;
    for (const HomeWidgetPreviewItem &row : m_shown)
        if (audio->isActive(row))
            return row;
    return std::nullopt;
}

// Passes a playback change on without an update. It returns false, having changed nothing, when
// the strip no longer fits: playback began on a shown row, ended, or went from row "a" to row "b".
// The strip can then be put right only by a full update.
bool RichBody::followAudio(const WidgetTileAudioState *audio)
{
    const std::optional<HomeWidgetPreviewItem> playing = activeRow(audio);
    if (playing.has_value() != bool(m_strip) || (playing && playing->id != m_strip->rowId()))
        return false;
    for (const QPointer<PreviewItemRow> &row : std::as_const(m_rows))
        if (row)
            row->setAudio(audio);
    if (m_strip)
        m_strip->setAudio(audio);
    if (m_playbar)
        m_playbar->setAudio(audio);
    return true;
}

QWidget *RichBody::buildPlaybar(const HomeWidgetPlaybar &playbar, QColor accent)
{
    return new PlaybarStrip(playbar, accent, m_actions.openRoute, this);
}

// Returns null for a visual with nothing to draw, which leaves no gap in the layout: place ignores
// it.
QWidget *RichBody::buildVisual(const HomeWidget &card, const HomeWidgetPreviewVisual &visual)
{
    const auto captionLabel = [this](const std::optional<QString> &caption, QWidget *parent) -> QLabel * {
        if (!caption || caption->isEmpty())
            return nullptr;
        auto *label = dashboardLabel(*caption, parent);
        label->setWordWrap(true);
        label->setFont(AppTheme::labelSmall().font());
        setTextColor(label, &AppTheme::txtSecondary);
        return label;
    };
    const QColor accent = card.color ? QColor::fromRgba(card.color) : AppTheme::accent();
    switch (visual.kind) {
    case WidgetVisualKind::sparkline:
    case WidgetVisualKind::multiLine: {
        // A chart with nothing to draw takes no space, its caption neither.
        if (!VisualChart::canDraw(visual))
            return nullptr;
        auto *box = new QWidget(this);
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space12);
        v->setSpacing(AppTheme::space4);
        v->addWidget(VisualChart::create(visual, accent, box));
        if (QLabel *caption = captionLabel(visual.caption, box))
            v->addWidget(caption);
        return box;
    }
    case WidgetVisualKind::stream: {
        // Shown only with the stream's address; an address that is no http(s) one still shows
        // the poster, which then opens nothing.
        if (!visual.embedUrl || visual.embedUrl->isEmpty())
            return nullptr;
        auto *box = new QWidget(this);
        box->setObjectName(QStringLiteral("streamVisual"));
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space12);
        v->setSpacing(AppTheme::space8);
        v->addWidget(new StreamPoster(visual, accent, m_actions.openRoute, box));
        if (QLabel *caption = captionLabel(visual.caption, box))
            v->addWidget(caption);
        return box;
    }
    case WidgetVisualKind::statGrid: return visual.stats.isEmpty() ? nullptr : buildStatGrid(visual.stats, accent);
    case WidgetVisualKind::donut:
    case WidgetVisualKind::bars: break;
    }
    // Donut and bars have no drawing: they take no space.
    return nullptr;
}

// Lays the cards out in lines of equal column count, up to the most a tile shows. The caller has
// ruled out an empty list.
QWidget *RichBody::buildStatGrid(const QList<HomeWidgetStat> &all, QColor accent)
{
    const QList<HomeWidgetStat> stats = all.mid(0, TileRules::maxStats);
    const int columns = TileRules::statColumns(int(stats.size()));
    auto *grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("statGrid"));
    auto *v = new QVBoxLayout(grid);
    v->setContentsMargins(0, AppTheme::space8, 0, AppTheme::space12);
    v->setSpacing(AppTheme::space8);
    const DashboardStyle style = DashboardStyle::forWidget(this);
    QHBoxLayout *line = nullptr;
    for (int i = 0; i < stats.size(); ++i) {
        // Starts a new line at each multiple of the column count: 5 stats in 3 columns start lines
        // at 0 and 3.
        if (i % columns == 0) {
            line = new QHBoxLayout;
            line->setSpacing(AppTheme::space8);
            v->addLayout(line);
        }
        const HomeWidgetStat &stat = stats.at(i);
        auto *cell = new StatCardBox(grid);
        cell->setObjectName(QStringLiteral("statCard"));
        markDashboardAccessible(cell, QAccessible::StaticText);
        // Gives the card one name to be read as a whole, such as "Sleep: 7 h +5%", or "Sleep: 7 h"
        // without a change.
        cell->setAccessibleName(stat.label + QStringLiteral(": ") + stat.value +
                                (stat.delta && !stat.delta->isEmpty() ? QStringLiteral(" ") + *stat.delta : QString()));
        auto *c = new QVBoxLayout(cell);
        c->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12);
        c->setSpacing(AppTheme::space2);
        auto *value = dashboardLabel(stat.value, cell);
        value->setObjectName(QStringLiteral("statValue"));
        value->setFont(style.statValue.font());
        setTextColor(value, stat.tone == PreviewTone::neutral ? AppTheme::txtPrimary(this)
                                                              : DashboardStyle::statToneColor(stat.tone));
        c->addWidget(value);
        auto *label = new ElidedText(stat.label, AppTheme::labelSmall(), &AppTheme::txtSecondary, 2, cell);
        c->addWidget(label);
        if (stat.delta && !stat.delta->isEmpty()) {
            // A neutral change has no tone colour of its own and takes the card's accent, while
            // the neutral value above keeps the plain text colour.
            const QColor chipColour =
                stat.tone == PreviewTone::neutral ? accent : DashboardStyle::statToneColor(stat.tone);
            auto *chip = new TintedBox([chipColour](const QWidget *) { return chipColour; }, cell);
            chip->setObjectName(QStringLiteral("statDelta"));
            chip->setProperty("fill", chipColour);
            auto *h = new QHBoxLayout(chip);
            h->setContentsMargins(AppTheme::space6, AppTheme::space2, AppTheme::space6, AppTheme::space2);
            auto *delta = dashboardLabel(*stat.delta, chip);
            delta->setFont(DashboardStyle::statDelta().font());
            setTextColor(delta, AppTheme::onAccent());
            h->addWidget(delta);
            c->addSpacing(AppTheme::space4);
            c->addWidget(chip, 0, Qt::AlignLeft);
        }
        // Equal stretch shares a line's width evenly. A last line with fewer cards has wider ones,
        // since no empty cells are added.
        line->addWidget(cell, 1);
    }
    return grid;
}

QWidget *RichBody::buildAnalysis(const HomeWidgetAnalysis &analysis, bool withLabel)
{
    auto *box = new TintedBox([](const QWidget *) { return DashboardStyle::analysisTint(); }, this);
    box->setObjectName(QStringLiteral("analysisZone"));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    // The gaps differ from part to part, so they are added one by one where a part is present.
    v->setSpacing(0);
    if (withLabel) {
        v->addWidget(new ElegantSectionLabel(QStringLiteral("What I am seeing"), box));
        v->addSpacing(AppTheme::space8);
    }
    // A headline of spaces alone counts as none and leaves no blank line.
    const QString headline = analysis.headline.value_or(QString()).trimmed();
    if (!headline.isEmpty()) {
        auto *text = dashboardLabel(headline, box);
        text->setObjectName(QStringLiteral("analysisHeadline"));
        text->setWordWrap(true);
        text->setFont(DashboardStyle::forWidget(this).analysisHeadline.font());
        setTextColor(text, &AppTheme::txtPrimary);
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

// Shows the first suggestion in full and keeps the others behind a line that opens them. The list
// must not be empty, as the first is read without a test; placeReadingAndNext sees to that.
QWidget *RichBody::buildSuggestions(const HomeWidget &card, const QList<SuggestedAction> &actions)
{
    auto *box = new TintedBox([](const QWidget *) { return DashboardStyle::suggestionsTint(); }, this);
    box->setObjectName(QStringLiteral("suggestedActions"));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(AppTheme::space8, AppTheme::space8, AppTheme::space8, AppTheme::space8);
    v->setSpacing(AppTheme::space6);
    v->addWidget(new ElegantSectionLabel(QStringLiteral("What I would do next"), box));
    const QColor colour = card.color ? QColor::fromRgba(card.color) : AppTheme::accent();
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
        auto *glyph = new QLabel(LucideIcon::text(Glyph::sparkles), tile);
        glyph->setObjectName(QStringLiteral("suggestionGlyph"));
        glyph->setFont(LucideIcon::font(kSuggestionGlyph));
        DecorativeGlyph::mark(glyph);
        setTextColor(glyph, actionColour);
        row->addWidget(glyph, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(AppTheme::space2);
        // Two lines each at most, the rest cut with an ellipsis: a long text never pushes the
        // next step out of the tile.
        auto *title =
            new ElidedText(action.title, style.suggestionTitle, &AppTheme::txtPrimary, kSuggestionLines, tile);
        title->setObjectName(QStringLiteral("suggestionTitle"));
        texts->addWidget(title);
        if (action.description && !action.description->isEmpty()) {
            auto *description = new ElidedText(*action.description, style.suggestionDescription, &AppTheme::txtTertiary,
                                               kSuggestionLines, tile);
            description->setObjectName(QStringLiteral("suggestionDescription"));
            texts->addWidget(description);
        }
        row->addLayout(texts, 1);
        // The handler holds copies of the callback and the route, so it depends neither on this
        // body nor on the list it was built from. The connection ends with the tile, and without a
        // callback a click does nothing.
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
        // Three suggestions give "2 more suggestions", two give "1 more suggestion".
        const int others = int(actions.size()) - 1;
        auto *more = new QWidget(box);
        auto *moreLayout = new QVBoxLayout(more);
        moreLayout->setContentsMargins(0, 0, 0, 0);
        for (int i = 1; i < actions.size(); ++i)
            addTile(actions.at(i), more, moreLayout);
        more->hide();
        auto *toggle = new DisclosureLine(QString::number(others) + QStringLiteral(" more suggestion") +
                                              (others == 1 ? QString() : QStringLiteral("s")),
                                          accent, box);
        toggle->setObjectName(QStringLiteral("moreSuggestions"));
        // The line's own open state is the one record of whether the rest is shown: the click
        // turns it over, and the visibility is then read back from it.
        connect(toggle, &DisclosureLine::toggled, more, [toggle, more] {
            toggle->setOpen(!toggle->isOpen());
            more->setVisible(toggle->isOpen());
        });
        v->addWidget(toggle, 0, Qt::AlignLeft);
        v->addWidget(more);
    }
    return box;
}

QWidget *RichBody::buildQueue(const HomeWidget &card, const ActionQueue &queue)
{
    const QColor colour = card.color ? QColor::fromRgba(card.color) : AppTheme::accent();
    auto *block = new ActionQueueCard(AppTheme::accentText(colour, 1.0, this), this);
    // Fills a new card through the same call that refreshes a kept one.
    block->setQueue(queue);
    return block;
}

} // namespace solmek
