/*
 * Builds the small widgets that the strategy draft card and sheet are put together from: surface,
 * ribbon, divider, section label, chip, glyph and text labels. Most of them take a colour function
 * instead of a fixed colour and call it with the widget while painting, so a repaint picks up the
 * current theme. The chip instead caches its look and reads it again when the theme notifier
 * signals a change. A card starts with strategyCardColumn(), then adds the other pieces to the
 * column it returns, using that column's parent widget as their parent.
 */
#include "features/chat/proposals/strategy_draft_parts.h"

#include "features/chat/proposals/strategy_card_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_surface_label.h"
#include "kit/svg_asset.h"
#include "kit/text_capitals.h"
#include "theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

namespace {

// Both the size hint and the painting of a chip use these distances; they have to stay in step or
// the label is cut at its preferred size.
constexpr int kChipPadX = 10;
constexpr int kChipPadY = 5;
constexpr int kChipGap = 6;

} // namespace

StrategyCardSurface::StrategyCardSurface(QWidget *child, QWidget *parent)
    : ElegantSurface(QMargins(StrategyCardStyle::sidePadding, StrategyCardStyle::verticalPadding,
                              StrategyCardStyle::sidePadding, StrategyCardStyle::verticalPadding),
                     parent)
{
    setChild(child);
    // The shadow uses the same radius that paintEvent() gives the fill, so their corners match.
    attachShadow([this] { return AppTheme::shadowThemed(this); }, StrategyCardStyle::cardRadius);
}

// The owner must not have a layout yet, as one is installed on it here. The returned column
// belongs to the inner body widget and not to the owner, so content should be parented to
// col->parentWidget().
QVBoxLayout *strategyCardColumn(QWidget *owner)
{
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, AppTheme::space12);
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    outer->addWidget(new StrategyCardSurface(body, owner));
    return col;
}

void StrategyCardSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxDecoration box;
    box.fill = AppTheme::bgCard(this);
    box.setRadius(StrategyCardStyle::cardRadius);
    paintSurface(p, box);
}

namespace {

// The round accent badge of a ribbon.
class RibbonBadge : public QWidget {
public:
    RibbonBadge(char32_t glyph, QWidget *parent) : QWidget(parent), m_glyph(glyph)
    {
        setFixedSize(StrategyCardStyle::badge, StrategyCardStyle::badge);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, StrategyCardStyle::badgeTop());
        g.setColorAt(1, StrategyCardStyle::badgeBottom());
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QRectF(rect()));
        LucideIcon::paint(p, QRectF(rect()), m_glyph, StrategyCardStyle::badgeIcon, StrategyCardStyle::accent());
    }

private:
    char32_t m_glyph;
};

} // namespace

DraftRibbon::DraftRibbon(char32_t glyph, const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(new RibbonBadge(glyph, this), 0, Qt::AlignVCenter);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(draftText(title, StrategyCardStyle::ribbonTitle(), &AppTheme::txtPrimary, this));
    lines->addWidget(draftText(byline(), StrategyCardStyle::ribbonByline(), &AppTheme::txtTertiary, this));
    // The stretch gives the text the remaining width, while the badge keeps its fixed size.
    row->addLayout(lines, 1);
}

HairlineDivider::HairlineDivider(qreal thickness, std::function<QColor(const QWidget *)> color, QWidget *parent)
    : QWidget(parent), m_thickness(thickness), m_color(std::move(color))
{
    // The height is one pixel whatever the thickness, so a thinner line is drawn within that pixel
    // and a thicker one would be clipped.
    setFixedHeight(1);
}

void HairlineDivider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRectF(0, 0, width(), m_thickness), m_color(this));
}

DraftSectionLabel::DraftSectionLabel(char32_t glyph, const QString &label, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8);
    row->addWidget(new DraftGlyph(glyph, StrategyCardStyle::sectionIcon, &StrategyCardStyle::accentInk, this));
    auto *text =
        paintInCapitals(draftText(label, StrategyCardStyle::sectionLabel(), &StrategyCardStyle::accentInk, this));
    // The text is painted in capitals, but assistive tools get the label as it was passed in.
    text->setAccessibleName(label);
    row->addWidget(text, 1);
}

DraftChip::DraftChip(const QString &label, Look look, QWidget *parent)
    : QLabel(label, parent), m_label(label), m_look(std::move(look))
{
    setTextFormat(Qt::PlainText);
    setFont(m_look.style.font());
    // With a fixed policy, layouts leave the chip at its size hint instead of stretching the pill
    // across the row.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The look function runs first with a null widget, because the delegated constructor needs a look
// before this chip exists, so it must cope with null. It then runs again with the chip itself. The
// font comes from the first call, and a theme change repaints without a new layout, so the looks
// should differ in colour alone.
DraftChip::DraftChip(const QString &label, std::function<Look(const QWidget *)> look, QWidget *parent)
    : DraftChip(label, look(nullptr), parent)
{
    m_lookOf = std::move(look);
    m_look = m_lookOf(this);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        m_look = m_lookOf(this);
        update();
    });
}

// A label 80.2 pixels wide without an icon gives 20 + 81 + 1 = 102. Painting then has 102 - 10 -
// 10 = 82 pixels for the text, so it fits without an ellipsis. An icon adds its own width and the
// gap.
QSize DraftChip::sizeHint() const
{
    const QFontMetricsF fm(font());
    const bool icon = m_look.glyph || !m_look.svgAsset.isEmpty();
    const int w = kChipPadX * 2 + int(std::ceil(fm.horizontalAdvance(m_label))) + 1 +
                  (icon ? StrategyCardStyle::chipIcon + kChipGap : 0);
    return {w, std::max(int(std::ceil(fm.height())), StrategyCardStyle::chipIcon) + kChipPadY * 2};
}

// A chip may shrink to its padding plus one icon width; the label is elided as the room runs out.
QSize DraftChip::minimumSizeHint() const { return {kChipPadX * 2 + StrategyCardStyle::chipIcon, sizeHint().height()}; }

void DraftChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset is half the 0.5 pen width, which keeps the whole outline inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    p.setPen(QPen(m_look.border, 0.5));
    p.setBrush(m_look.fill);
    // A radius of half the height turns the short ends into half circles.
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    qreal x = kChipPadX;
    const QRectF iconRect(x, (height() - StrategyCardStyle::chipIcon) / 2.0, StrategyCardStyle::chipIcon,
                          StrategyCardStyle::chipIcon);
    // An asset wins over a glyph when a look has both, and x moves on only if something was drawn,
    // matching the single icon width in sizeHint().
    if (!m_look.svgAsset.isEmpty()) {
        SvgAsset::paint(p, iconRect, m_look.svgAsset, m_look.ink);
        x += StrategyCardStyle::chipIcon + kChipGap;
    } else if (m_look.glyph) {
        LucideIcon::paint(p, iconRect, m_look.glyph, StrategyCardStyle::chipIcon, m_look.ink);
        x += StrategyCardStyle::chipIcon + kChipGap;
    }
    p.setFont(font());
    p.setPen(m_look.ink);
    const QRectF textRect(x, 0, width() - x - kChipPadX, height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(m_label, Qt::ElideRight, int(textRect.width())));
}

DraftGlyph::DraftGlyph(char32_t glyph, int size, std::function<QColor(const QWidget *)> color, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_size(size), m_color(std::move(color))
{
    setFixedSize(size, size);
    DecorativeGlyph::mark(this);
}

void DraftGlyph::setGlyph(char32_t glyph)
{
    m_glyph = glyph;
    update();
}

void DraftGlyph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, m_color(this));
}

ElegantSurfaceLabel *draftText(const QString &text, const TextStyle &style,
                               std::function<QColor(const QWidget *)> color, QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    label->setWordWrap(true);
    // Draft text is shown literally, so markup inside it is not interpreted.
    label->setTextFormat(Qt::PlainText);
    // Its own colour also inside a button, whose text role it would take otherwise.
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

QLabel *italicLine(const QString &text, QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(QString(), StrategyCardStyle::fallback(), &AppTheme::txtTertiary, parent);
    label->setTextFormat(Qt::RichText);
    // Only the italic tags may act as markup, so the text is escaped: "a < b" goes in as "a &lt;
    // b" and is displayed as written.
    label->setText(QStringLiteral("<i>") + text.toHtmlEscaped() + QStringLiteral("</i>"));
    // The accessible name is the plain text, free of tags and entities.
    label->setAccessibleName(text);
    label->setContentsMargins(0, AppTheme::space8, 0, AppTheme::space8);
    return label;
}

} // namespace solmek
