/*
 * Paints two kinds of rounded box for rendered messages: a tinted one that hosts a markdown
 * section, and a clickable one for a bare address. The tinted box leaves text and height to its
 * child view and layout, and paints just the background. The address box has no children, so it
 * measures and draws its own text. Its heightForWidth, sizeHint and paintEvent share textRect and
 * the same line rule, and must change together or text and box height will disagree.
 */
#include "features/chat/markdown/markdown_boxes.h"

#include "features/chat/link_cards/link_accessible.h"
#include "features/chat/markdown/markdown_section_scanner.h"
#include "features/chat/markdown/markdown_section_view.h"
#include "kit/box_painter.h"
#include "theme/app_fonts.h"

#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kIcon = 16;
constexpr int kIconGap = 8;
constexpr int kMaxLines = 2;
} // namespace

MarkdownTintedBox::MarkdownTintedBox(Tint tint, const MarkdownStyle &style, const QString &markdown, QWidget *parent)
    : QWidget(parent), m_tint(tint), m_style(style), m_section(new MarkdownSectionView(style, this))
{
    // The padding lives in the layout margins, so the section's height plus twice the padding
    // becomes the box's height without code here.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(style.boxPadding, style.boxPadding, style.boxPadding, style.boxPadding);
    layout->addWidget(m_section);
    m_section->setMarkdown(markdown);
    // The accessible name gives the kind of box, not its content.
    setAccessibleName(tint == Tint::rating ? QStringLiteral("Rating") : QStringLiteral("Why this matters"));
}

void MarkdownTintedBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool rating = m_tint == Tint::rating;
    paintRoundedBox(p, QRectF(rect()),
                    {.fill = rating ? m_style.ratingFill : m_style.whyFill,
                     .borderColor = rating ? m_style.ratingBorder : m_style.whyBorder,
                     .borderWidth = 1,
                     .radius = qreal(m_style.boxRadius)});
}

MarkdownUrlBox::MarkdownUrlBox(const QString &url, const MarkdownStyle &style, QWidget *parent)
    : KitButton(parent), m_url(url), m_style(style)
{
    markAsLink(this, m_url);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(displayText());
    setAccessibleDescription(QStringLiteral("Opens %1").arg(m_url));
    setToolTip(m_url);
}

QString MarkdownUrlBox::displayText() const { return MarkdownSectionScanner::formatDisplayUrl(m_url); }

QRectF MarkdownUrlBox::textRect(int width) const
{
    // Room for one icon on either side. With a padding of 12 the text starts at 12 + 16 + 8 = 36.
    const int left = m_style.boxPadding + kIcon + kIconGap;
    const int right = m_style.boxPadding + kIcon + kIconGap;
    // The width stays at least 1 in a box narrower than its icons. The height is 0 because callers
    // take just the left edge and the width.
    return QRectF(left, m_style.boxPadding, qMax(1, width - left - right), 0);
}

int MarkdownUrlBox::heightForWidth(int width) const
{
    const QFontMetricsF fm(m_style.paragraph.font());
    const qreal lineWidth = textRect(width).width();
    // Text wider than one line gets two, however long it is; paintEvent elides what does not fit.
    const int lines = fm.horizontalAdvance(displayText()) > lineWidth ? kMaxLines : 1;
    return int(std::ceil(lines * m_style.paragraph.lineHeightPx())) + 2 * m_style.boxPadding;
}

QSize MarkdownUrlBox::sizeHint() const
{
    const QFontMetricsF fm(m_style.paragraph.font());
    const int w = int(fm.horizontalAdvance(displayText())) + 2 * (m_style.boxPadding + kIcon + kIconGap);
    // Before the box has a width, the height is worked out for the full unwrapped text.
    return {w, heightForWidth(width() > 0 ? width() : w)};
}

void MarkdownUrlBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(p, QRectF(rect()),
                    {.fill = m_style.urlBoxFill,
                     .borderColor = m_style.urlBoxBorder,
                     .borderWidth = 1,
                     .radius = qreal(m_style.boxRadius)});
    // Painted over the fill but before icons and text, so the overlay does not tint them.
    if (isHovered() || isDown())
        paintHoverOverlay(p, m_style.boxRadius);
    const qreal mid = height() / 2.0;
    LucideIcon::paint(p, QRectF(m_style.boxPadding, mid - kIcon / 2.0, kIcon, kIcon), Glyph::link, kIcon, m_style.link);
    LucideIcon::paint(p, QRectF(width() - m_style.boxPadding - kIcon, mid - kIcon / 2.0, kIcon, kIcon),
                      Glyph::externalLink, kIcon, m_style.link);

    // Up to two lines, the second cut with an ellipsis.
    QFont font = m_style.paragraph.font();
    font.setUnderline(true);
    p.setFont(font);
    p.setPen(m_style.link);
    const QRectF area = textRect(width());
    const QFontMetricsF fm(font);
    const qreal lineHeight = m_style.paragraph.lineHeightPx();
    // Reads the line count back from the height rule. With a line height of 24 and a padding of
    // 12, one line gives 48 and two give 72, so a result above 48 means two.
    const int lines = heightForWidth(width()) > int(std::ceil(lineHeight)) + 2 * m_style.boxPadding ? kMaxLines : 1;
    // Centres the block of lines when the layout makes the box taller than it asked for.
    qreal y = (height() - lines * lineHeight) / 2.0;
    QTextLayout layout(displayText(), font);
    layout.beginLayout();
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        // No text was left for this line.
        if (!line.isValid())
            break;
        line.setLineWidth(area.width());
        // The last line takes the whole remainder, not just what the layout fitted, because
        // elidedText needs the overflow to know it must add an ellipsis.
        const QString part = displayText().mid(line.textStart(), i == lines - 1 ? -1 : line.textLength());
        const QString shown = i == lines - 1 ? fm.elidedText(part, Qt::ElideRight, area.width()) : part;
        p.drawText(QRectF(area.left(), y, area.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, shown);
        y += lineHeight;
    }
    layout.endLayout();
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), m_style.boxRadius, this);
}

} // namespace solmek
