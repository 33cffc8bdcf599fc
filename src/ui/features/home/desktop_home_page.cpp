/*
 * Builds the start page and its prompt tiles, and turns a click on a tile into a draft in the
 * floating composer. The page's constructor makes one tile per entry of the shared preset list and
 * hands it to a private grid, which sets positions and sizes by arithmetic instead of a Qt layout.
 * Each tile paints itself, using a hover value between 0 and 1 that one animation drives for both
 * border and shadow. A click travels from the tile to the page, which looks up the root scope and
 * sets the draft there.
 */
#include "features/home/desktop_home_page.h"

#include "app/root_scope.h"
#include "config/brand_config.h"
#include "features/home/desktop_home_style.h"
#include "kit/box_painter.h"
#include "kit/svg_asset.h"
#include "services/chat/floating_composer_session.h"
#include "utils/role_based_navigation.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace st = desktop_home_style;

namespace {

QFont labelFont(const QWidget *w) { return st::tileLabel().applyTo(w->font()); }

// The brand monogram, tinted with the primary text colour at half opacity.
class Monogram : public QWidget {
public:
    explicit Monogram(QWidget *parent) : QWidget(parent) { setFixedSize(st::monogram, st::monogram); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The art is rendered during the paint, so its tint and pixel ratio are those in force at
        // that moment. If no image comes back, the widget stays blank but keeps its fixed size in
        // the column.
        const QPixmap art = SvgAsset::render(BrandConfig::asset(QStringLiteral("monogram.svg")), size(),
                                             AppTheme::txtPrimary(this), devicePixelRatioF());
        if (art.isNull())
            return;
        QPainter p(this);
        p.setOpacity(st::monogramOpacity);
        p.drawPixmap(0, 0, art);
    }
};

// Two columns of tiles 3.8 times as wide as high, as tall as its rows.
class TileGrid : public QWidget {
public:
    explicit TileGrid(QWidget *parent) : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setMaximumWidth(st::gridMaxWidth);
    }

    // Only records the tile, whose place in the list decides its cell. Geometry is set at the next
    // resize, so add tiles before the grid is first shown, and create them as children of the grid
    // because their coordinates are relative to it.
    void add(QWidget *tile) { m_tiles.append(tile); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Rounds up, so five tiles need three rows and the last row is half full. An empty grid
        // returns 0 here, as the gap term would otherwise make the height negative. Four tiles at
        // width 680 give 2 * 87 + 14 = 188.
        const int rows = int((m_tiles.size() + 1) / 2);
        return rows == 0 ? 0 : rows * tileHeight(width) + (rows - 1) * st::rowGap;
    }
    QSize sizeHint() const override { return {st::gridMaxWidth, heightForWidth(st::gridMaxWidth)}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int w = tileWidth(width());
        const int h = tileHeight(width());
        // Tiles fill left to right, then down. At width 680 a tile is 332 by 87, so index 3 falls
        // in column 1, row 1, at x = 332 + 16 = 348 and y = 87 + 14 = 101.
        for (int i = 0; i < m_tiles.size(); ++i)
            m_tiles[i]->setGeometry((i % 2) * (w + st::columnGap), (i / 2) * (h + st::rowGap), w, h);
    }

private:
    // The clamp keeps a grid narrower than its column gap from giving tiles a negative width.
    // Integer division leaves an odd spare pixel unused at the right edge.
    static int tileWidth(int width) { return qMax(0, (width - st::columnGap) / 2); }
    static int tileHeight(int width) { return qRound(tileWidth(width) / st::tileAspect); }

    QList<QWidget *> m_tiles;
};

} // namespace

// ---- DesktopPromptTile

DesktopPromptTile::DesktopPromptTile(InteractionPreset preset, QWidget *parent)
    : KitButton(parent), m_preset(std::move(preset))
{
    setText(m_preset.label);
    setAccessibleName(m_preset.label);
    setFocusPolicy(Qt::StrongFocus);
    m_anim = new QVariantAnimation(this);
    m_anim->setDuration(st::hoverMs);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_hover = v.toReal();
        update();
    });
}

// Starts from the current hover value, not from 0 or 1, so a pointer that leaves halfway through
// fades back without a jump. The duration stays the full 150 ms however short the remaining way
// is. The last update() repaints for state changes that leave the hover value as it is, such as
// focus.
void DesktopPromptTile::stateChanged()
{
    const qreal target = isHovered() ? 1.0 : 0.0;
    m_anim->stop();
    m_anim->setStartValue(m_hover);
    m_anim->setEndValue(target);
    m_anim->start();
    update();
}

ShadowList DesktopPromptTile::shadows() const
{
    if (AppTheme::isDark(this))
        return {};
    return {st::tileShadow(m_hover, this)};
}

// Uses the same ratio as the grid, so a tile measured alone agrees with the cell it is given.
int DesktopPromptTile::heightForWidth(int width) const { return qRound(width / st::tileAspect); }

QSize DesktopPromptTile::sizeHint() const
{
    const int w = (st::gridMaxWidth - st::columnGap) / 2;
    return {w, heightForWidth(w)};
}

QStringList DesktopPromptTile::paintedLines() const
{
    const QFont font = labelFont(this);
    const QFontMetricsF fm(font);
    const qreal width = qMax(1, this->width() - 2 * st::tilePaddingX);
    QTextLayout layout(m_preset.label, font);
    layout.beginLayout();
    QStringList lines;
    // Qt breaks the label at word boundaries. On the last permitted line the whole remaining text
    // is taken, not just what Qt fitted there, so that elidedText can see the overflow and add the
    // ellipsis. A label that fits on one line ends the loop when createLine finds no more text.
    while (lines.size() < st::labelLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const QString rest = m_preset.label.mid(line.textStart());
        if (lines.size() == st::labelLines - 1) {
            lines.append(fm.elidedText(rest.trimmed(), Qt::ElideRight, width));
            break;
        }
        lines.append(m_preset.label.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

void DesktopPromptTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor border = AppTheme::bdrNeutral(this);
    QColor edge = border;
    // The factor multiplies the theme colour's own alpha: 0.10 at rest, 0.15 halfway, 0.20 when
    // hovered.
    edge.setAlphaF(border.alphaF() * (st::borderAlpha + (st::hoveredBorderAlpha - st::borderAlpha) * m_hover));
    const ShadowList list = shadows();
    // Leave room for the shadow inside the tile's own rect.
    const QRectF box = QRectF(rect()).adjusted(2, 1, -2, -4);
    paintRoundedBox(p, box,
                    {.fill = AppTheme::bgCard(this),
                     .borderColor = edge,
                     .borderWidth = st::tileBorderWidth,
                     .radius = st::tileRadius,
                     .shadows = list});
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = labelFont(this);
    p.setFont(font);
    p.setPen(AppTheme::txtPrimary(this));
    const QStringList lines = paintedLines();
    // The line step comes from the text style, not from the font metrics: 15 * 1.3 = 19.5 px. Two
    // lines make a block of 39 px that starts 19.5 px above the box's centre.
    const qreal lineHeight = st::tileLabel().pixelSize * st::tileLabel().lineHeight;
    const qreal top = box.center().y() - lines.size() * lineHeight / 2;
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(
            QRectF(box.left() + st::tilePaddingX, top + i * lineHeight, box.width() - 2 * st::tilePaddingX, lineHeight),
            Qt::AlignCenter | Qt::TextSingleLine, lines[i]);
    if (showsFocusRing())
        paintHoverOverlay(p, st::tileRadius);
}

// ---- DesktopHomePage

const QList<InteractionPreset> &DesktopHomePage::presets()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. Each text is passed twice, so that a tile shows the same words it drafts.
    static const QList<InteractionPreset> list = [] {
        auto preset = [](const char *id, const QString &text) {
            return InteractionPreset{QString::fromLatin1(id), text, text, {}, {}};
        };
        return QList<InteractionPreset>{
            preset("social_media", QStringLiteral("What is happening on Social Media?")),
            preset("team_review", QStringLiteral("What's my team doing?")),
            preset("analytics_overview", QStringLiteral("Get me analytics from last week")),
            preset("supporters_overview", QStringLiteral("How is our supporter base doing?")),
        };
    }();
    return list;
}

DesktopHomePage::DesktopHomePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("desktopHomePage"));
    setAccessibleName(QStringLiteral("Home"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(st::horizontalPadding, 0, st::horizontalPadding, 0);
    auto *body = new QWidget(this);
    body->setMaximumWidth(st::maxBodyWidth);
    // Once the body reaches its maximum width, Qt centres it in the remaining space, as no
    // alignment is given.
    outer->addWidget(body);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Spare height is shared 3 to 2 with the stretch below the grid: of 500 px, 300 go above the
    // block and 200 below.
    column->addStretch(st::spaceAbove);
    column->addWidget(new Monogram(body), 0, Qt::AlignHCenter);
    column->addSpacing(st::monogramGap);
    auto *grid = new TileGrid(body);
    m_grid = grid;
    for (const InteractionPreset &preset : presets()) {
        auto *tile = new DesktopPromptTile(preset, grid);
        // The preset is captured by value, so the handler does not depend on the loop variable.
        connect(tile, &QAbstractButton::clicked, this, [this, preset] { onPromptTap(preset); });
        grid->add(tile);
        m_tiles.append(tile);
    }
    column->addWidget(grid, 0, Qt::AlignHCenter);
    column->addStretch(st::spaceBelow);
    // The grid takes the body's width up to its own limit.
    grid->setMinimumWidth(0);
}

void DesktopHomePage::onPromptTap(const InteractionPreset &preset)
{
    // The scope is found from the page's place in the widget tree. Where there is none, the tap
    // does nothing.
    RootScope *scope = RoleBasedNavigation::rootScopeOf(this);
    if (!scope)
        return;
    scope->floatingComposer().setDraft(preset.prompt);
}

void DesktopHomePage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

} // namespace solmek
