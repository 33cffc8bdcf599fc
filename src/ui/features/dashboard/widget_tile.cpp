/*
 * Draws a home card as a rounded, focusable tile and keeps a single body inside it, either rich or
 * small, chosen from the card's content, the size and the row cap. The setters store their value
 * and go through rebuild(), which reads the rows, picks the body and hands it the same set of
 * inputs. Playback takes a lighter path: the shared audio state signals a change, the rich body
 * follows in place, and a full pass runs when it reports that it could not. A theme change
 * discards what was built, rebuilds it and reopens the expanded rows.
 */
#include "features/dashboard/widget_tile.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/preview_item_row.h"
#include "features/dashboard/tile_bodies.h"
#include "features/dashboard/tile_chrome.h"
#include "features/dashboard/tile_rules.h"
#include "theme/app_theme.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>

namespace solmek {

WidgetTile::WidgetTile(HomeWidget card, WidgetTileSize size, WidgetTileActions actions, QWidget *parent,
                       WidgetTileForm form)
    : QWidget(parent),
      m_card(std::move(card)),
      m_size(size),
      m_actions(std::move(actions)),
      m_accordionForm(form.accordion),
      m_rowCap(form.rowCap)
{
    markDashboardAccessible(this, QAccessible::ListItem);
    setObjectName(QStringLiteral("widgetTile"));
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    m_layout->setSpacing(0);
    // rebuild() adds the body to m_layout, so the layout has to exist first.
    rebuild();
    if (m_actions.audio)
        connect(m_actions.audio, &WidgetTileAudioState::changed, this, &WidgetTile::audioChanged);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { applyTheme(); });
}

WidgetTile::~WidgetTile() = default;

void WidgetTileAudioState::load(const QString &id)
{
    m_activeId = id;
    m_loading = true;
    m_positionMs = 0;
    m_durationMs = 0;
    Q_EMIT changed();
}

void WidgetTileAudioState::clear()
{
    m_activeId.reset();
    m_loading = false;
    m_playing = false;
    m_positionMs = 0;
    Q_EMIT changed();
}

// Emits just on a real change. load() sets m_loading to true itself, so the setLoading(false) that
// ends the loading still gets through to the tiles.
void WidgetTileAudioState::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT changed();
}

void WidgetTileAudioState::setPlaying(bool playing)
{
    if (playing == m_playing)
        return;
    m_playing = playing;
    Q_EMIT changed();
}

void WidgetTileAudioState::setPosition(qint64 positionMs)
{
    m_positionMs = positionMs;
    Q_EMIT moved();
}

void WidgetTileAudioState::setDuration(qint64 durationMs)
{
    // True when the length crosses between unknown (zero or less) and known. Going from 0 to 90000
    // emits changed(); going from 90000 to 91000 is a mere tick and emits moved().
    const bool known = (m_durationMs > 0) != (durationMs > 0);
    m_durationMs = durationMs;
    if (known)
        Q_EMIT changed();
    else
        Q_EMIT moved();
}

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

void WidgetTile::setFillHeight(bool on)
{
    if (on == m_fillHeight)
        return;
    m_fillHeight = on;
    rebuild();
}

void WidgetTile::setRowCap(std::optional<int> cap)
{
    if (cap == m_rowCap)
        return;
    m_rowCap = cap;
    rebuild();
}

TileAccordionGroup *WidgetTile::accordion() const { return m_richBody ? m_richBody->accordion() : nullptr; }

QWidget *WidgetTile::body() const
{
    if (m_richBody)
        return m_richBody;
    return m_smallBody;
}

void WidgetTile::setRefreshing(bool refreshing)
{
    // The overlay's existence is the refreshing state, so asking for the state already held does
    // nothing.
    if (refreshing == (m_overlay != nullptr))
        return;
    if (refreshing) {
        m_overlay = new RefreshingOverlay(this);
        // The overlay is not in the layout; its geometry is set by hand here and again in
        // resizeEvent().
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
    const WidgetTileAudioState *audio = m_actions.audio;
    // The rows and the strip follow in place; a strip that comes or goes takes a pass.
    if (m_richBody && !m_richBody->followAudio(audio))
        rebuild();
}

void WidgetTile::rebuild()
{
    ++m_passes;
    // The rows are read once: an update of a long card spends most of its time reading them.
    // A repeated id shows once: rows are kept by id across updates.
    TileBodyInputs in;
    in.card = &m_card;
    in.size = m_size;
    in.rows = TileRules::distinctRows(m_card.previewItems());
    // The choice uses the de-duplicated rows, the same ones the body receives, so the flags and
    // what is shown agree.
    in.choice = TileRules::chooseBody(TileRules::bodyFlagsOf(m_card, in.rows), m_size, m_rowCap);
    in.fillHeight = m_fillHeight;
    in.sectioned = m_accordionForm;
    in.audio = m_actions.audio;
    m_rich = in.choice.rich;
    setAccessibleName(m_card.title);
    // A rich tile's header is its title alone: its rows, not the subtitle, say what it holds.
    setAccessibleDescription(m_rich ? QString() : m_card.subtitle.value_or(QString()));
    if (m_rich) {
        // The two bodies exclude each other: the other one is deleted before this one is made, and
        // m_layout holds one at a time. While the kind stays the same the existing body is updated
        // in place.
        delete m_smallBody;
        m_smallBody = nullptr;
        if (!m_richBody) {
            m_richBody = new RichBody(m_actions, this);
            m_layout->addWidget(m_richBody, 1);
        }
        m_richBody->update(in);
        m_rebuilt = m_richBody->lastRebuildCount();
    } else {
        delete m_richBody;
        m_richBody = nullptr;
        if (!m_smallBody) {
            m_smallBody = new SmallBody(m_actions, this);
            m_layout->addWidget(m_smallBody, 1);
        }
        m_smallBody->update(in);
        m_rebuilt = m_smallBody->lastRebuildCount();
    }
    // A body created in this pass is stacked above older siblings, so the overlay has to be
    // brought back to the front.
    if (m_overlay)
        m_overlay->raise();
    updateGeometry();
}

void WidgetTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px border on whole pixels and inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(r, AppTheme::radiusCard, AppTheme::radiusCard);
    if (hasFocus())
        AppTheme::paintFocusRing(p, r, AppTheme::radiusCard, this);
}

void WidgetTile::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the tile cancels the tap, and a refreshing tile ignores taps. Children
    // that accept their own release keep it from arriving here.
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
    // Colours are set when a piece is built: a new theme builds every piece again. The rows a
    // person opened stay open.
    QSet<QString> open;
    // The ids are collected before the rebuild because it may replace the row widgets; the second
    // search below then finds the new ones by id.
    for (PreviewItemRow *row : findChildren<PreviewItemRow *>())
        if (row->isExpanded())
            open.insert(row->item().id);
    // Without this the bodies would keep blocks whose content has not changed, and with them the
    // old colours.
    if (m_richBody)
        m_richBody->forgetBuilt();
    if (m_smallBody)
        m_smallBody->forgetBuilt();
    rebuild();
    if (open.isEmpty())
        return;
    for (PreviewItemRow *row : findChildren<PreviewItemRow *>())
        if (open.contains(row->item().id))
            row->setExpanded(true);
}

} // namespace solmek
