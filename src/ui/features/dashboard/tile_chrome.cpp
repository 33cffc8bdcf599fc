/*
 * Paints the small parts of a dashboard tile and turns presses and drags on them into callbacks or
 * drag data. Theme colours and fonts are looked up at each paint, while a card's or action's own
 * colour is kept from construction. The text widgets measure in sizeHint with the same font and
 * gaps that paintEvent uses, so the two have to change together. The overlay runs on its own
 * timer, and the drag handle goes from press, through a minimum distance, to a blocking drag that
 * carries the tile's index.
 */
#include "features/dashboard/tile_chrome.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/widget_tile.h"
#include "kit/svg_asset.h"
#include "models/home_widget.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace solmek {

namespace {

constexpr int kTileIcon = 24;
constexpr int kFooterGlyph = 12;
constexpr int kDragImageWidth = 340;

} // namespace

// ---- TileIconBox

TileIconBox::TileIconBox(const HomeWidget &card, QColor colour, int padding, QWidget *parent)
    : QWidget(parent),
      m_asset(card.iconAsset.value_or(QString())),
      m_glyph(glyphNamed(card.icon).value_or(Glyph::layoutDashboard)),
      m_colour(colour),
      m_padding(padding)
{
    // Needs m_padding, which the initialiser list has already set. A virtual call inside a
    // constructor runs this class's own sizeHint.
    setFixedSize(sizeHint());
}

// The padding counts on both sides: a padding of 8 gives a box of 24 + 2 * 8 = 40 px.
QSize TileIconBox::sizeHint() const { return {kTileIcon + 2 * m_padding, kTileIcon + 2 * m_padding}; }

void TileIconBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::accentBgTint(m_colour, this));
    p.drawRoundedRect(rect(), AppTheme::radiusMenu, AppTheme::radiusMenu);
    const QColor ink = AppTheme::accentText(m_colour, 1.0, this);
    const QRectF inner(m_padding, m_padding, kTileIcon, kTileIcon);
    // A name alone is not enough: an asset that does not resolve falls back to the glyph, which
    // itself fell back to layoutDashboard in the constructor when the card's icon name was
    // unknown.
    if (!m_asset.isEmpty() && !SvgAsset::resolve(m_asset).isEmpty())
        SvgAsset::paint(p, inner, m_asset, ink);
    else
        LucideIcon::paint(p, inner, m_glyph, kTileIcon, ink);
}

// ---- TileFooter

TileFooter::TileFooter(const QString &text, QColor colour, std::function<void()> onTap, QWidget *parent)
    : PressableWidget(parent), m_text(text), m_colour(colour), m_onTap(std::move(onTap))
{
    markDashboardAccessible(this, QAccessible::Button);
    setAccessibleName(text);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize TileFooter::sizeHint() const
{
    const QFontMetrics fm(DashboardStyle::forWidget(this).footer.font());
    return {fm.horizontalAdvance(m_text) + kFooterGlyph + AppTheme::space4 + 2 * AppTheme::space16,
            fm.height() + 2 * AppTheme::space12};
}

void TileFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = DashboardStyle::forWidget(this).footer.font();
    const QFontMetrics fm(font);
    const int textWidth = fm.horizontalAdvance(m_text);
    const int total = textWidth + AppTheme::space4 + kFooterGlyph;
    // Centres text, gap and chevron as one group: in a width of 200 a group of 120 starts at x =
    // 40. A group wider than the widget gets a negative x and overflows evenly on both sides.
    const qreal x = (width() - total) / 2.0;
    p.setFont(font);
    p.setPen(m_colour);
    // The extra pixel leaves room for the rounding of the measured width, so the last letter is
    // not cut.
    p.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
    LucideIcon::paint(p, QRectF(x + textWidth + AppTheme::space4, 0, kFooterGlyph, height()), Glyph::chevronRight,
                      kFooterGlyph, m_colour);
    if (hasFocus())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl, this);
}

// An empty callback is allowed; the press then does nothing.
void TileFooter::press()
{
    if (m_onTap)
        m_onTap();
}

// ---- SuggestedActionButton

SuggestedActionButton::SuggestedActionButton(const QString &label, QColor colour, QWidget *parent)
    : KitButton(parent), m_colour(colour)
{
    setText(label);
}

QSize SuggestedActionButton::sizeHint() const
{
    const QFontMetrics fm(DashboardStyle::forWidget(this).actionButton.font());
    return {fm.horizontalAdvance(text()) + 2 * AppTheme::space12 + 1, fm.height() + 2 * AppTheme::space6};
}

void SuggestedActionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_colour);
    const QRectF r = rect();
    p.drawRoundedRect(r, AppTheme::radiusMenu, AppTheme::radiusMenu);
    // Down is tested first because a pressed button is usually hovered as well, and the stronger
    // tint has to win.
    if (isDown())
        p.setBrush(withAlpha(AppTheme::onAccent(), 0.10));
    else if (isHovered())
        p.setBrush(withAlpha(AppTheme::onAccent(), 0.06));
    // Lays the tint chosen above over the fill. Without this test an idle button would paint its
    // own colour twice, which thickens the antialiased edge.
    if (isDown() || isHovered())
        p.drawRoundedRect(r, AppTheme::radiusMenu, AppTheme::radiusMenu);
    p.setFont(DashboardStyle::forWidget(this).actionButton.font());
    p.setPen(AppTheme::onAccent());
    p.drawText(r, Qt::AlignCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, AppTheme::radiusMenu, this);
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
    // Each run ends by turning round: 900 ms up from 0.04 to 0.12, then 900 ms back, so a full
    // pulse takes 1.8 s. The direction has to change before the start, since a backward run begins
    // at the end value.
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

// ---- TileDragHandle

TileDragHandle::TileDragHandle(std::function<int()> index, QWidget *tile, QWidget *parent)
    : QWidget(parent), m_index(std::move(index)), m_tile(tile)
{
    setToolTip(QStringLiteral("Drag to reorder"));
    setAccessibleName(QStringLiteral("Drag to reorder"));
    setCursor(Qt::OpenHandCursor);
    setFixedSize(sizeHint());
}

// The index travels as decimal text, so tile 3 sends "3", and a handle without an index callback
// sends "-1". The caller owns the returned object until it hands it to a QDrag.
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
        // Accepting the press makes this widget the mouse grabber, so the moves that follow arrive
        // here and not at the tile.
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TileDragHandle::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is the sum of both axes: 6 px across and 5 px down count as 11. Smaller moves
    // keep the press pending.
    if (!m_pressed || (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before exec, which runs its own event loop and takes the release, so a later move
    // cannot start a second drag from the same press.
    m_pressed = false;
    auto *drag = new QDrag(this);
    drag->setMimeData(dragData());
    // The tile may be gone by now; the drag then still runs, without a picture.
    if (m_tile) {
        QPixmap image = m_tile->grab();
        if (image.width() > kDragImageWidth)
            image = image.scaledToWidth(kDragImageWidth, Qt::SmoothTransformation);
        // Opacity applies only while painting, so the grab is redrawn onto a second pixmap, which
        // has to start transparent. The painter must end before that pixmap is handed on.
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
