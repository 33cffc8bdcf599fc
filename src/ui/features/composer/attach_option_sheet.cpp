/*
 * Lays out the attachment choices as three painted button rows under a subtitle line. The sheet
 * does not act on a choice itself: a clicked row calls popElegantSheet with its index, and whoever
 * opened the sheet reads that number against the Option values. Rows draw their tile, glyph and
 * texts by hand, with texts and description also set on the button for assistive tools.
 */
#include "features/composer/attach_option_sheet.h"

#include "features/composer/composer_style.h"
#include "kit/box_painter.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elided_text.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

QColor sheetSubtitle(const QWidget *widget) { return ComposerStyle::forWidget(widget).sheetSubtitle; }

} // namespace

AttachOptionRow::AttachOptionRow(int index, char32_t glyph, const QString &title, const QString &subtitle,
                                 QWidget *parent)
    : KitButton(parent), m_index(index), m_glyph(glyph), m_title(title), m_subtitle(subtitle)
{
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The row passes itself as the widget to start from, so it must sit inside an open sheet when
    // it is clicked.
    connect(this, &QAbstractButton::clicked, this, [this] { popElegantSheet(this, m_index); });
}

QSize AttachOptionRow::sizeHint() const
{
    const ComposerStyle style = ComposerStyle::forWidget(this);
    // The width is just a preference, as the Expanding policy lets the row fill the sheet. The
    // height is fixed: the square plus space8 above and below, which matches the tile's left inset
    // in paintEvent.
    return {320, style.optionSquare + 2 * AppTheme::space8};
}

void AttachOptionRow::paintEvent(QPaintEvent *)
{
    const ComposerStyle style = ComposerStyle::forWidget(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(painter, 12);
    const int square = style.optionSquare;
    const QRectF tile(AppTheme::space8, (height() - square) / 2.0, square, square);
    paintRoundedBox(painter, tile, {.fill = style.optionTile, .radius = 12});
    LucideIcon::paint(painter, tile, m_glyph, AppTheme::space24, style.optionGlyph);

    const qreal left = tile.right() + AppTheme::space16;
    const QFont titleFont = style.optionTitleType.font();
    const QFont subtitleFont = style.optionSubtitleType.font();
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(subtitleFont);
    const qreal textHeight = titleMetrics.height() + 2 + subtitleMetrics.height();
    // Title and subtitle are centred as one block with 2 pixels between them: heights of 20 and 16
    // make 38, so in a row 60 high the title starts at 11.
    const qreal top = (height() - textHeight) / 2.0;
    // What remains right of the tile, less a margin; both texts are elided to it, so a long one
    // ends in an ellipsis and does not run out of the row.
    const int width = int(this->width() - left - AppTheme::space8);
    painter.setFont(titleFont);
    painter.setPen(AppTheme::txtPrimary(this));
    painter.drawText(QRectF(left, top, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(m_title, Qt::ElideRight, width));
    painter.setFont(subtitleFont);
    painter.setPen(style.optionSubtitle);
    painter.drawText(QRectF(left, top + titleMetrics.height() + 2, width, subtitleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, subtitleMetrics.elidedText(m_subtitle, Qt::ElideRight, width));
    if (showsFocusRing()) {
        painter.setPen(QPen(AppTheme::schemePrimary(), 1.5));
        painter.setBrush(Qt::NoBrush);
        // Inset by 1 because the 1.5 wide pen reaches 0.75 to either side of the path and would be
        // clipped at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    }
}

AttachOptionSheet::AttachOptionSheet(QWidget *parent) : QWidget(parent)
{
    const ComposerStyle style = ComposerStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space16, 0, AppTheme::space16, AppTheme::space24);
    column->setSpacing(AppTheme::space4);
    // The function sheetSubtitle is passed in place of a colour, so the colour is looked up for a
    // given widget.
    auto *subtitle = new ElidedText(QStringLiteral("All Photos"), style.optionSubtitleType, sheetSubtitle, 1, this);
    column->addWidget(subtitle);
    column->addSpacing(AppTheme::space8);
    // The order here is the order on screen and equals the Option values 0, 1 and 2, so rows() can
    // be indexed by Option. A new option has to keep both in line.
    m_rows << new AttachOptionRow(library, Glyph::images, QStringLiteral("Choose from library"),
                                  QStringLiteral("Select photos or videos"), this)
           << new AttachOptionRow(camera, Glyph::camera, QStringLiteral("Take photo"),
                                  QStringLiteral("Capture a new photo"), this)
           << new AttachOptionRow(document, Glyph::fileText, QStringLiteral("Choose document"),
                                  QStringLiteral("PDF, Word, Excel, etc."), this);
    for (AttachOptionRow *row : std::as_const(m_rows))
        column->addWidget(row);
}

} // namespace solmek
