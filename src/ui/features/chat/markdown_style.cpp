/*
 * Builds the whole look of a markdown section for one variant in the theme mode in effect.
 * forVariant starts from the struct's defaults, picks type sizes by variant, then reads colours
 * from AppTheme and gets most fills and lines by thinning the secondary text colour. The result is
 * a plain value that does not follow a later theme change. monoFont turns a text style into a
 * fixed-width font for code.
 */
#include "features/chat/markdown_style.h"

#include <QFontDatabase>

namespace solmek {

namespace {

TextStyle heading(int size, int weight, qreal lineHeight, qreal spacing)
{
    TextStyle s;
    s.pixelSize = size;
    s.weight = weight;
    s.lineHeight = lineHeight;
    s.letterSpacing = spacing;
    return s;
}

// The colour comes in by value, so the caller's own is untouched; alpha replaces whatever opacity
// it had instead of multiplying it.
QColor tint(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

} // namespace

MarkdownStyle MarkdownStyle::forVariant(MarkdownWidgetVariant variant, const QWidget *widget)
{
    MarkdownStyle s;
    const bool compact = variant == MarkdownWidgetVariant::compact;
    const bool digest = variant == MarkdownWidgetVariant::digest;
    switch (variant) {
    case MarkdownWidgetVariant::standard: s.paragraph = heading(16, 400, 1.6, 0.2); break;
    case MarkdownWidgetVariant::compact: s.paragraph = heading(14, 400, 1.5, 0.2); break;
    case MarkdownWidgetVariant::digest: s.paragraph = heading(16, 400, 1.65, 0.15); break;
    case MarkdownWidgetVariant::conversation: s.paragraph = heading(15, 400, 1.6, 0.2); break;
    }
    s.headings[0] = heading(compact ? 20 : 22, 700, 1.4, 0.1);
    s.headings[1] = heading(compact ? 18 : 20, 700, 1.4, 0.15);
    s.headings[2] = heading(compact ? 16 : 18, 600, 1.4, 0.2);
    s.headings[3] = heading(compact ? 15 : 17, 600, 1.3, 0.2);
    s.headings[4] = heading(compact ? 14 : 16, 600, 1.3, 0.2);
    s.headings[5] = heading(compact ? 13 : 15, 500, 1.3, 0.2);
    // Digest replaces just the top three levels; levels four to six keep the 17, 16 and 15 px set
    // above, so this block has to come after them.
    if (digest) {
        s.headings[0] = heading(26, 700, 1.25, -0.3);
        s.headings[1] = heading(20, 600, 1.3, 0);
        s.headings[2] = heading(18, 600, 1.35, 0.2);
    }
    s.text = AppTheme::txtPrimary(widget);
    s.link = AppTheme::accent();
    if (compact) {
        s.listIndent = 26;
        s.listItemSpacing = 8;
    }
    s.rule = AppTheme::bdrLight(widget);
    const QColor secondary = AppTheme::txtSecondary(widget);
    s.inlineCode = heading(14, 500, 1.4, 0);
    s.inlineCodeFill = tint(secondary, 0.12);
    s.codeBlock = heading(13, 400, 1.4, 0);
    s.codeBlockFill = tint(secondary, 0.06);
    s.codeBlockBorder = tint(secondary, 0.18);
    // The palette of a light, high-contrast highlighting theme; the dark mode lifts the two
    // darkest colours so they stay readable on a dark card.
    const bool dark = AppTheme::isDark(widget);
    // Plain code shares the body text colour, so s.text must be set before this line.
    s.syntax.insert(int(CodeTokenClass::plain), s.text);
    s.syntax.insert(int(CodeTokenClass::comment), dark ? QColor::fromRgba(0xFF9A9A9A) : QColor::fromRgba(0xFF696969));
    s.syntax.insert(int(CodeTokenClass::variable), QColor::fromRgba(0xFFD91E18));
    s.syntax.insert(int(CodeTokenClass::number), QColor::fromRgba(0xFFAA5D00));
    s.syntax.insert(int(CodeTokenClass::type), QColor::fromRgba(0xFFAA5D00));
    s.syntax.insert(int(CodeTokenClass::meta), QColor::fromRgba(0xFFAA5D00));
    s.syntax.insert(int(CodeTokenClass::string), QColor::fromRgba(0xFF008000));
    s.syntax.insert(int(CodeTokenClass::title), QColor::fromRgba(0xFF007FAA));
    s.syntax.insert(int(CodeTokenClass::keyword), dark ? QColor::fromRgba(0xFFB48EDB) : QColor::fromRgba(0xFF7928A1));
    if (digest) {
        s.cellPaddingH = 16;
        s.cellPaddingV = 12;
    }
    // Copied from the paragraph style chosen in the switch, so a compact header is 14 px and a
    // digest one 16 px.
    s.tableHeader = s.paragraph.withWeight(600);
    s.cellLine = tint(secondary, 0.15);
    s.headerFill = tint(secondary, 0.08);
    s.stripe = tint(secondary, 0.04);
    s.tableFrame = AppTheme::bdrHairline(widget);
    s.copyIdle = secondary;
    s.copyDone = AppTheme::schemePrimary();
    s.copyChip = tint(AppTheme::bgCard(widget), 0.85);
    // The first byte is alpha: 0x0A is 10/255, about 4 %, and 0x1F is 31/255, about 12 %, so these
    // boxes blend with what lies behind them in both modes.
    s.ratingFill = QColor::fromRgba(0x0A4A7FBF);
    s.ratingBorder = QColor::fromRgba(0x1F4A7FBF);
    s.whyFill = QColor::fromRgba(0x0A2D8B3D);
    s.whyBorder = QColor::fromRgba(0x1F2D8B3D);
    s.urlBoxFill = tint(secondary, 0.06);
    s.urlBoxBorder = tint(secondary, 0.2);
    return s;
}

QFont MarkdownStyle::monoFont(const TextStyle &style)
{
    QFont base = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The hint steers Qt's font matching to another fixed-width family if the system one cannot be
    // matched.
    base.setStyleHint(QFont::Monospace);
    return style.applyTo(base);
}

} // namespace solmek
