/*
 * Builds the pieces that the link cards are assembled from: a painted glyph tile, a tappable row
 * with two lines of text, and a wrapping text link. The row and the text link read their
 * LinkCardStyle once, from the parent, while they are constructed. A row lays out its leading
 * widget, texts and trailing tile in one content widget that it gives to its card base, and
 * derived cards swap the trailing glyph later. The text link measures and paints with one shared
 * font, so its size and its drawing agree.
 */
#include "features/chat/link_cards/link_card_parts.h"

#include "features/chat/link_cards/link_accessible.h"
#include "kit/box_painter.h"
#include "kit/elided_text.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

namespace solmek {

LinkGlyphTile::LinkGlyphTile(char32_t glyph, int glyphSize, int tileSize, QColor color, QColor fill, QWidget *parent)
    : QWidget(parent),
      m_glyph(glyph),
      m_glyphSize(glyphSize),
      m_tileSize(tileSize),
      m_color(std::move(color)),
      m_fill(std::move(fill))
{
    // Without a tile the widget shrinks to the glyph: glyph 20 with tile 0 gives 20 by 20, glyph
    // 20 with tile 48 gives 48 by 48.
    const int side = tileSize > 0 ? tileSize : glyphSize;
    setFixedSize(side, side);
}

void LinkGlyphTile::setGlyph(char32_t glyph)
{
    m_glyph = glyph;
    update();
}

void LinkGlyphTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_tileSize > 0)
        paintRoundedBox(p, QRectF(rect()), {.fill = m_fill, .radius = AppTheme::radiusSmall});
    // Centres the glyph; dividing by 2.0 keeps half pixels, so a 20 glyph in a 41 tile starts at
    // 10.5.
    const QRectF box(QPointF((width() - m_glyphSize) / 2.0, (height() - m_glyphSize) / 2.0),
                     QSizeF(m_glyphSize, m_glyphSize));
    LucideIcon::paint(p, box, m_glyph, m_glyphSize, m_color);
}

LinkCardRow::LinkCardRow(QWidget *leading, const QString &title, const QString &subtitle, char32_t trailing,
                         QWidget *parent)
    : ElegantCard(parent), m_style(LinkCardStyle::forWidget(parent)), m_leading(leading)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(m_style.rowGap);
    // The leading widget must not be null. It moves from the caller's parent into the content,
    // which then owns it; m_leading is a plain pointer to it.
    leading->setParent(content);
    row->addWidget(leading, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(m_style.lineGap);
    m_title = new ElidedText(title, m_style.title, &AppTheme::txtPrimary, 1, content);
    m_subtitle = new ElidedText(subtitle, m_style.subtitle, &AppTheme::txtSecondary, 1, content);
    // A hidden widget takes no room in a Qt layout, so a title without a subtitle sits centred
    // against the tile.
    m_subtitle->setVisible(!subtitle.isEmpty());
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    m_trailing = new LinkGlyphTile(trailing, m_style.trailingGlyphSize, 0, m_style.trailingGlyph, {}, content);
    row->addWidget(m_trailing, 0, Qt::AlignVCenter);
    setChild(content);
    setPadding(QMargins(m_style.padding, m_style.padding, m_style.padding, m_style.padding));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
}

QString LinkCardRow::title() const { return m_title->text(); }
QString LinkCardRow::subtitle() const { return m_subtitle->text(); }
char32_t LinkCardRow::trailingGlyph() const { return m_trailing->glyph(); }
void LinkCardRow::setTrailingGlyph(char32_t glyph) { m_trailing->setGlyph(glyph); }

LinkText::LinkText(const QString &label, QWidget *parent) : KitButton(parent), m_style(LinkCardStyle::forWidget(parent))
{
    // No address is known here; a derived link calls this again with its own.
    markAsLink(this);
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QFont LinkText::linkFont() const
{
    QFont font = m_style.linkText.font();
    font.setUnderline(true);
    return font;
}

int LinkText::heightForWidth(int width) const
{
    // Uses the font and wrap flags of paintEvent; if they differed, the text would be cut off or
    // leave a gap. The box is tall enough not to limit the wrapping, and rounding up keeps the
    // last row of pixels: 34.4 becomes 35.
    const QFontMetricsF fm(linkFont());
    const QRectF box =
        fm.boundingRect(QRectF(0, 0, qMax(1, width), 1e6), Qt::TextWordWrap | Qt::TextWrapAnywhere, text());
    return qCeil(box.height());
}

QSize LinkText::sizeHint() const
{
    // The preferred size is the whole label on one line; a narrower layout asks heightForWidth
    // instead.
    const QFontMetricsF fm(linkFont());
    return QSize(qCeil(fm.horizontalAdvance(text())), qCeil(fm.height()));
}

void LinkText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(linkFont());
    p.setPen(m_style.link);
    p.drawText(rect(), Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignLeft | Qt::AlignTop, text());
    if (showsFocusRing()) {
        QPen ring(m_style.link);
        ring.setStyle(Qt::DotLine);
        p.setPen(ring);
        // A one pixel outline extends past its rectangle on the right and bottom, so a 100 by 20
        // widget draws 99 by 19 to stay inside.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace solmek
