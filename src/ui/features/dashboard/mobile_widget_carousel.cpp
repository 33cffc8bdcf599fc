/*
 * Shows cards one page at a time, with a header that counts them and chevrons, arrow keys and
 * sideways scrolling to turn. m_index is the current page and m_offset the fractional position on
 * screen. animateTo() drives m_offset, each frame lays the pages out, and onScroll() moves m_index
 * once the nearest page changes. rebuildPages() keeps tiles only around m_index and is put off to
 * the end of a running turn. setState() replaces the cards and flags and brings pages and header
 * in line.
 */
#include "features/dashboard/mobile_widget_carousel.h"

#include "config/brand_config.h"
#include "features/chat/api.h"
#include "features/dashboard/dashboard_label.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/widget_tile.h"
#include "kit/glyph_button.h"
#include "kit/svg_asset.h"
#include "kit/text_color.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

constexpr int kMonogram = 32;
constexpr int kHeaderGap = 6;
constexpr int kPageInsetX = 8;
constexpr int kPageInsetY = 4;
constexpr qreal kBreathLow = 0.3;
// Qt gives one standard wheel notch as 120, in eighths of a degree.
constexpr int kWheelStep = 120;
constexpr qreal kLeavingOpacity = 0.3;
// What the page height gives the rows: the header and chrome, a visual, the suggestions.
constexpr int kCapChrome = 44;
constexpr int kCapHeader = 100;
constexpr int kCapVisual = 240;
constexpr int kCapSuggestions = 116;
constexpr int kCapRow = 76;
constexpr int kCapMin = 2;
constexpr int kCapMax = 8;

// The brand's monogram, breathing on the shared frame clock while the owner loads or streams.
class CarouselMonogram : public TickedWidget {
public:
    explicit CarouselMonogram(QWidget *parent) : TickedWidget(parent)
    {
        setFixedSize(kMonogram, kMonogram);
        // Clicks and hover go through the mark to whatever lies behind it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }
    void setBreathing(bool on)
    {
        setAnimating(on);
        // Repaints at once, so that stopping shows the settled colour and full opacity without
        // waiting for another tick.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool breathing = isAnimating();
        // Opacity comes from the shared clock, not from a start time, so marks breathing together
        // stay in phase.
        if (breathing)
            p.setOpacity(MobileWidgetCarousel::breathAt(ShimmerTicker::instance().nowMs()));
        SvgAsset::paint(p, QRectF(rect()), BrandConfig::asset(QStringLiteral("monogram.svg")),
                        breathing ? DashboardStyle::monogramBreathing(this) : DashboardStyle::monogramSettled(this));
    }
};

// The placeholder page while the first cards load.
class SkeletonCard : public QWidget {
public:
    explicit SkeletonCard(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("carouselSkeleton"));
        setAccessibleName(QStringLiteral("Loading insights"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(kPageInsetX, kPageInsetY, -kPageInsetX, -kPageInsetY);
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(r, AppTheme::radiusCard, AppTheme::radiusCard);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(AppTheme::txtPrimary(this), 0.06));
        const qreal x = r.left() + AppTheme::space16;
        const qreal w = r.width() - 2 * AppTheme::space16;
        p.drawRoundedRect(QRectF(x, r.top() + AppTheme::space16, w * 0.5, AppTheme::space16), AppTheme::radiusSmall,
                          AppTheme::radiusSmall);
        // Three text bars of falling width, 0.9, 0.75 and 0.6 of the inner width, one space24
        // apart.
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(x, r.top() + AppTheme::space24 * (2 + i), w * (0.9 - 0.15 * i), AppTheme::space12),
                              AppTheme::radiusSmall, AppTheme::radiusSmall);
    }
};

// Starts invisible through an opacity effect rather than hidden, so that it keeps its room in the
// header. updateHeader() fades this effect and casts to its type, so the button must keep this
// kind of effect.
GlyphButton *chevron(char32_t glyph, const QString &name, QWidget *parent)
{
    auto *button = new GlyphButton(glyph, name, parent);
    button->setToolTip(name);
    button->setGlyphSize(AppTheme::space16);
    button->setTapRadius(AppTheme::space16);
    auto *fade = new QGraphicsOpacityEffect(button);
    fade->setOpacity(0);
    button->setGraphicsEffect(fade);
    return button;
}

} // namespace

QString MobileWidgetCarousel::headerTextFor(int position, int count, bool compiling, bool refreshing)
{
    // Compiling wins over refreshing and shows no count. Otherwise position 2 of 5 reads "INSIGHTS
    // ·  2 / 5".
    if (compiling)
        return QStringLiteral("COMPILING INSIGHTS  …");
    const QString counted = QString::number(position) + QStringLiteral(" / ") + QString::number(count);
    return (refreshing ? QStringLiteral("REFRESHING  ·  ") : QStringLiteral("INSIGHTS  ·  ")) + counted;
}

// One-based for display: index 0 of 5 gives 1, and no cards give 0.
int MobileWidgetCarousel::positionFor(int index, int count) { return count <= 0 ? 0 : std::clamp(index + 1, 1, count); }

int MobileWidgetCarousel::capForHeight(int pageHeight, bool hasVisual, bool hasSuggestedActions)
{
    // With a visual and suggestions, height 600 leaves 600 - 44 - 100 - 240 - 116 = 100, one row,
    // raised to 2. With neither, height 700 leaves 556, which is 7 rows.
    const int left = pageHeight - kCapChrome - kCapHeader - (hasVisual ? kCapVisual : 0) -
                     (hasSuggestedActions ? kCapSuggestions : 0);
    if (left <= 0)
        return kCapMin;
    return std::clamp(left / kCapRow, kCapMin, kCapMax);
}

qreal MobileWidgetCarousel::breathAt(qint64 ms)
{
    // A triangle wave, up for breathMs and down for as long, then eased. At half of breathMs the
    // eased value is 0.5 and the opacity 0.3 + 0.7 * 0.5 = 0.65; at breathMs it is 1.
    const qint64 t = ms % (2 * breathMs);
    const qreal forward = t < breathMs ? qreal(t) / breathMs : qreal(2 * breathMs - t) / breathMs;
    static const QEasingCurve curve(QEasingCurve::InOutSine);
    return kBreathLow + (1.0 - kBreathLow) * curve.valueForProgress(forward);
}

MobileWidgetCarousel::MobileWidgetCarousel(MobileWidgetCarouselActions actions, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("mobileWidgetCarousel"));
    setFocusPolicy(Qt::NoFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kHeaderGap);
    m_header = new QWidget(this);
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(AppTheme::space8, 0, AppTheme::space8, 0);
    row->setSpacing(AppTheme::space8);
    m_prev = chevron(Glyph::chevronLeft, QStringLiteral("Previous insight"), m_header);
    m_prev->setObjectName(QStringLiteral("previousInsight"));
    connect(m_prev, &GlyphButton::clicked, this, [this] { goPrev(); });
    row->addWidget(m_prev);
    m_monogram = new CarouselMonogram(m_header);
    row->addWidget(m_monogram);
    m_headerText = dashboardLabel(QString(), m_header);
    m_headerText->setObjectName(QStringLiteral("carouselHeader"));
    m_headerText->setFont(DashboardStyle::forWidget(this).carouselHeader.font());
    row->addWidget(m_headerText);
    m_next = chevron(Glyph::chevronRight, QStringLiteral("Next insight"), m_header);
    m_next->setObjectName(QStringLiteral("nextInsight"));
    connect(m_next, &GlyphButton::clicked, this, [this] { goNext(); });
    row->addWidget(m_next);
    row->addStretch(1);
    column->addWidget(m_header);
    m_pager = new QWidget(this);
    m_pager->setObjectName(QStringLiteral("carouselPager"));
    column->addWidget(m_pager, 1);
    // Page heights depend on the pager's size, not the carousel's, so its resizes are watched in
    // eventFilter().
    m_pager->installEventFilter(this);
    m_skeleton = new SkeletonCard(m_pager);
    m_skeleton->hide();
    m_move = new QVariantAnimation(this);
    m_move->setDuration(pageMs);
    m_move->setEasingCurve(QEasingCurve::OutCubic);
    // Pages move first; onScroll() then decides from the new offset whether the current page has
    // changed.
    connect(m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_offset = v.toReal();
        layoutPages();
        onScroll();
    });
    connect(m_move, &QVariantAnimation::finished, this, [this] {
        // After the turn's last frame has been painted.
        if (m_rebuildAfterMove)
            QTimer::singleShot(0, this, [this] {
                // Asked again because animateTo() may have done the rebuild before this timer
                // fired.
                if (m_rebuildAfterMove)
                    rebuildPages();
            });
    });
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { updateHeader(); });
    // Must come last: it uses the header, pager, skeleton and monogram made above. With no cards
    // and no loading the carousel starts hidden.
    setState({}, {}, false, false);
}

MobileWidgetCarousel::~MobileWidgetCarousel() = default;

void MobileWidgetCarousel::setState(QList<HomeWidget> cards, QSet<QString> dismissing, bool loading, bool streaming)
{
    m_cards = std::move(cards);
    m_dismissing = std::move(dismissing);
    m_loading = loading;
    m_streaming = streaming;
    static_cast<CarouselMonogram *>(m_monogram)->setBreathing(isBreathing());
    // Fewer cards than the index allows: the last one, jumped to after the frame.
    if (!m_cards.isEmpty() && m_index >= m_cards.size()) {
        // Index 4 with three cards left becomes 2, before rebuildPages() chooses its tiles from
        // it. m_offset follows in the timer below.
        m_index = int(m_cards.size()) - 1;
        QTimer::singleShot(0, this, [this] {
            m_move->stop();
            m_offset = m_index;
            layoutPages();
        });
    }
    // No cards and nothing loading: nothing shown, no space taken.
    setVisible(!m_cards.isEmpty() || m_loading);
    // Runs after the index is corrected, and before the header reads the same index and count.
    rebuildPages();
    updateHeader();
}

// Leaves out pages without a tile, so a position in this list is not a card index.
QList<WidgetTile *> MobileWidgetCarousel::tiles() const
{
    QList<WidgetTile *> out;
    for (const QPointer<WidgetTile> &tile : m_tiles)
        if (tile)
            out.append(tile);
    return out;
}

bool MobileWidgetCarousel::showsSkeleton() const { return m_loading && m_cards.isEmpty(); }

QString MobileWidgetCarousel::headerText() const { return m_headerText->text(); }

void MobileWidgetCarousel::rebuildPages()
{
    m_rebuildAfterMove = false;
    // Tiles are kept by card id, so a page's open section survives new data.
    QHash<QString, QPointer<WidgetTile>> old;
    for (const QPointer<WidgetTile> &tile : std::as_const(m_tiles))
        if (tile)
            old.insert(tile->card().id, tile);
    m_tiles.clear();
    const int pageHeight = m_pager->height() - 2 * kPageInsetY;
    // Only the page shown and its neighbours hold a tile: a turn costs the same with 5 cards or 50.
    const int first = std::max(0, m_index - 1);
    // Index 3 of 10 cards gives pages 2 to 4. Without cards this is -1 and no tile is made.
    const int last = std::min(int(m_cards.size()) - 1, m_index + 1);
    m_tiles.reserve(m_cards.size());
    for (int i = 0; i < m_cards.size(); ++i) {
        if (i < first || i > last) {
            // The empty slot keeps tile and card indexes equal; layoutPages() uses the slot number
            // as the page number.
            m_tiles.append(nullptr);
            continue;
        }
        const HomeWidget &card = m_cards.at(i);
        const int cap = capForHeight(pageHeight, card.previewVisual().has_value(), !card.suggestedActions().isEmpty());
        // Taken out of `old`, so that what remains there after the loop is what must be deleted.
        QPointer<WidgetTile> tile = old.take(card.id);
        if (tile) {
            tile->setCard(card, WidgetTileSize::large);
        } else {
            WidgetTileActions actions;
            const HomeWidget copy = card;
            if (m_actions.onTap)
                actions.onTap = [this, copy] { m_actions.onTap(copy); };
            // The id is captured by value, because `card` refers into m_cards, which setState()
            // replaces.
            if (m_actions.onDismiss)
                actions.onDismiss = [this, id = card.id](bool persistent) { m_actions.onDismiss(id, persistent); };
            actions.onReorder = m_actions.onReorder;
            // Built once, in the carousel's form and at its row cap.
            tile = new WidgetTile(card, WidgetTileSize::large, std::move(actions), m_pager, WidgetTileForm{true, cap});
            // Needed because Qt keeps a child added to an already visible parent hidden until it
            // is shown.
            tile->show();
        }
        // Kept tiles need this as well: the page height or the card's visual and suggestions may
        // have changed.
        tile->setRowCap(cap);
        // A card being dismissed fades out and takes no more input.
        const bool leaving = m_dismissing.contains(card.id);
        tile->setEnabled(!leaving);
        // An existing effect is kept, so repeated rebuilds do not replace it.
        if (leaving && !tile->graphicsEffect()) {
            auto *fade = new QGraphicsOpacityEffect(tile);
            fade->setOpacity(kLeavingOpacity);
            tile->setGraphicsEffect(fade);
        } else if (!leaving && tile->graphicsEffect()) {
            // The card is no longer being dismissed. Qt deletes the effect, and the tile is drawn
            // at full opacity again.
            tile->setGraphicsEffect(nullptr);
        }
        m_tiles.append(tile);
    }
    // Tiles whose card is gone or lies outside the three pages; anything opened in them is lost.
    for (const QPointer<WidgetTile> &gone : std::as_const(old))
        delete gone.data();
    m_skeleton->setVisible(showsSkeleton());
    layoutPages();
}

void MobileWidgetCarousel::layoutPages()
{
    const int w = m_pager->width();
    const int h = m_pager->height();
    const qreal page = w * pageShare;
    const qreal start = (w - page) / 2;
    m_skeleton->setGeometry(int(start), 0, int(page), h);
    for (int i = 0; i < m_tiles.size(); ++i) {
        WidgetTile *tile = m_tiles.at(i);
        if (!tile)
            continue;
        // In a pager 400 wide with pages of 300, `start` is 50. At offset 1 page 1 sits at 50,
        // page 0 at -250 and page 2 at 350, so both neighbours show a strip of 50.
        const qreal x = start + (i - m_offset) * page;
        tile->setGeometry(QRectF(x + kPageInsetX, kPageInsetY, page - 2 * kPageInsetX, h - 2 * kPageInsetY).toRect());
    }
}

void MobileWidgetCarousel::updateHeader()
{
    const int n = count();
    const int position = positionFor(m_index, n);
    const bool compiling = m_loading && n == 0;
    const bool refreshing = m_streaming && n > 0;
    m_headerText->setText(headerTextFor(position, n, compiling, refreshing));
    setTextColor(m_headerText, &AppTheme::txtSecondary);
    m_prev->setVisible(!compiling);
    m_next->setVisible(!compiling);
    // `position` is one-based: at 1 there is nothing before, at n nothing after. goPrev() and
    // goNext() rely on these flags.
    m_prev->setEnabled(n >= 2 && position >= 2);
    m_next->setEnabled(n >= 2 && position < n);
    // A closed way leaves an invisible, inert chevron in its place.
    for (GlyphButton *button : {m_prev, m_next}) {
        auto *fade = static_cast<QGraphicsOpacityEffect *>(button->graphicsEffect());
        const qreal target = button->isEnabled() ? DashboardStyle::chevronShownAlpha : 0.0;
        // qFuzzyCompare is unreliable against zero, and zero is a usual target here, so both sides
        // are raised by 1.
        if (!fade || qFuzzyCompare(fade->opacity() + 1, target + 1))
            continue;
        // Without a start value the fade begins at the opacity now shown. It belongs to the effect
        // and deletes itself when done.
        auto *turn = new QPropertyAnimation(fade, "opacity", fade);
        turn->setDuration(DashboardStyle::chevronFadeMs);
        turn->setEndValue(target);
        turn->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void MobileWidgetCarousel::animateTo(int index)
{
    if (m_cards.isEmpty())
        return;
    // Wheel steps arrive unchecked, so a step past either end becomes a move to the end page.
    index = std::clamp(index, 0, int(m_cards.size()) - 1);
    // A neighbour still owed by the last turn is built before this one moves.
    if (m_rebuildAfterMove)
        rebuildPages();
    m_move->stop();
    // Starts from the position on screen, so a turn begun during another continues without a jump.
    m_move->setStartValue(m_offset);
    m_move->setEndValue(qreal(index));
    m_move->start();
}

void MobileWidgetCarousel::goNext()
{
    // The arrow keys come here too, so the button's state has to be checked for them.
    if (m_next->isEnabled())
        animateTo(m_index + 1);
}

void MobileWidgetCarousel::goPrev()
{
    if (m_prev->isEnabled())
        animateTo(m_index - 1);
}

void MobileWidgetCarousel::onScroll()
{
    // The page changes halfway: offset 1.4 is still page 1, 1.5 is page 2.
    const int nearest = int(std::lround(m_offset));
    if (nearest == m_index || m_cards.isEmpty())
        return;
    // The cards may have become fewer during a turn that still heads for an old page.
    m_index = std::clamp(nearest, 0, int(m_cards.size()) - 1);
    // The neighbours of the new page come; those two away go. Mid-turn the page arriving is
    // built already, so the next one waits for the turn to end: no frame of the slide pays for
    // a new tile.
    if (m_move->state() != QAbstractAnimation::Stopped)
        m_rebuildAfterMove = true;
    else
        rebuildPages();
    // The count and chevrons change at the halfway point, not at the end of the turn.
    updateHeader();
}

void MobileWidgetCarousel::resizeEvent(QResizeEvent *event) { QWidget::resizeEvent(event); }

bool MobileWidgetCarousel::eventFilter(QObject *watched, QEvent *event)
{
    // The row cap follows the page height.
    if (watched == m_pager && event->type() == QEvent::Resize)
        rebuildPages();
    // The event is only observed; the pager still handles it.
    return QWidget::eventFilter(watched, event);
}

void MobileWidgetCarousel::wheelEvent(QWheelEvent *event)
{
    // A sideways swipe on a touchpad: a page per notch, clamped at the ends.
    const int dx = event->angleDelta().x();
    // Purely vertical scrolling goes to the base class, which leaves it for a scrolling parent.
    if (dx == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    // Touchpads send small steps, so they are added up: three of 40 turn one page. Anything over
    // the threshold is dropped, so 100 and then 50 also turn one page.
    m_wheel += dx;
    if (std::abs(m_wheel) >= kWheelStep) {
        // A positive delta goes to the previous page, a negative one to the next.
        const int step = m_wheel > 0 ? -1 : 1;
        m_wheel = 0;
        animateTo(m_index + step);
    }
    event->accept();
}

// The carousel's focus policy is NoFocus, so keys normally arrive here when a focused child leaves
// them unhandled. Left and right are accepted even at the ends, which keeps them from reaching the
// parents.
void MobileWidgetCarousel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left) {
        goPrev();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Right) {
        goNext();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace solmek
