/*
 * Paints the building blocks of the home hub by hand: titles, cards, rows, an audit card, a digest
 * header with its player, and sheet entries. The size methods and the paint methods work the same
 * sums from the same fonts and ccc_style constants, so a change to one side must be made on the
 * other or text gets cut or drifts off centre. Wrapped text goes through one pair of helpers, one
 * that counts lines for sizing and one that draws them. Most content is fixed at construction; the
 * audit card and the player take new state through setters, which also refresh the accessible
 * text.
 */
#include "features/home/ccc_parts.h"

#include "features/home/ccc_style.h"
#include "kit/box_painter.h"
#include "kit/shown_loop.h"
#include "kit/svg_asset.h"
#include "kit/text_capitals.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace solmek::home {

namespace st = ccc_style;

namespace {

QString assetOf(const QString &key) { return QStringLiteral("assets/icons/") + key + QStringLiteral(".svg"); }

// The lines `text` takes at `width` in `font`, at most `maxLines` (0: any).
int lineCount(const QString &text, const QFont &font, qreal width, int maxLines)
{
    // Empty text still counts as one line, so a row measured with it keeps the height of a line of
    // text. A width of zero or less leaves nothing to wrap into and gets the same answer.
    if (text.isEmpty() || width <= 0)
        return 1;
    QTextLayout layout(text, font);
    layout.beginLayout();
    int lines = 0;
    while (true) {
        // Once the text is used up, createLine hands back an invalid line, which ends the loop.
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width must be set before the next createLine, since it decides how many characters
        // this line takes and so where the next one starts.
        line.setLineWidth(width);
        ++lines;
        // Counting stops at the cap: a label that would wrap to five lines reports 2 when maxLines
        // is 2, which matches what drawLines puts on screen.
        if (maxLines > 0 && lines >= maxLines)
            break;
    }
    layout.endLayout();
    return qMax(1, lines);
}

// Draws `text` in at most `maxLines` lines from `top`, the last one elided.
void drawLines(QPainter &p, const QString &text, const QFont &font, const QRectF &box, int maxLines)
{
    // Only the left, top and width of the box are used. Its height is not checked, so the caller
    // must have reserved enough lines, normally with lineCount at the same width and font.
    const QFontMetricsF fm(font);
    QTextLayout layout(text, font);
    layout.beginLayout();
    qreal y = box.top();
    int lines = 0;
    p.setFont(font);
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        ++lines;
        // The count starts at 1 here, so a maxLines of 0 is not matched and the whole text is
        // drawn.
        const bool last = lines == maxLines;
        // The last allowed line is elided only if text remains after it. With a cap of 2 and 60
        // characters, a second line that starts at 25 and holds 22 ends at 47, so everything from
        // 25 on is drawn as one elided string. Eliding just the 22 that fit would show no dots.
        if (last && line.textStart() + line.textLength() < text.size()) {
            p.drawText(QRectF(box.left(), y, box.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(text.mid(line.textStart()), Qt::ElideRight, box.width()));
            break;
        }
        // A wrapped line can carry the space it broke at, which trimmed() drops before drawing.
        p.drawText(QRectF(box.left(), y, box.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   text.mid(line.textStart(), line.textLength()).trimmed());
        // Steps by the same font height that callers multiply by the line count, so the drawn
        // block is as tall as the measured one.
        y += fm.height();
        if (last)
            break;
    }
    layout.endLayout();
}

void paintChevron(QPainter &p, const QRectF &box, int size, const QColor &color)
{
    LucideIcon::paint(p, box, Glyph::chevronRight, size, color);
}

} // namespace

// ---- HubSectionTitle

HubSectionTitle::HubSectionTitle(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setAccessibleName(m_text);
    setPaintsInCapitals(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize HubSectionTitle::sizeHint() const
{
    // Measured with the font paintEvent uses. The indent is added once because the text is inset
    // on the left only.
    const QFontMetrics fm(st::sectionTitle().applyTo(font()));
    return {fm.horizontalAdvance(m_text) + st::titleIndent, fm.height()};
}

void HubSectionTitle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(st::sectionTitle().applyTo(font()));
    p.setPen(AppTheme::txtSecondary(this));
    p.drawText(rect().adjusted(st::titleIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

// ---- HubCard

HubCard::HubCard(int padding, QWidget *parent) : QWidget(parent), m_column(new QVBoxLayout(this))
{
    // The padding lives in the layout margins and the spacing is zero, so children placed in the
    // column touch each other and any gap or divider has to be a widget of its own.
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(0);
}

// The card shape is painted half a pixel inside the widget on each side, so that a one-pixel
// outline falls on whole pixels and is not cut in half at the edge.
void HubCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // No shadow: it would reach outside the card and be clipped.
    AppTheme::paintDecoration(
        p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
        AppTheme::cleanCardDecorationThemed(this, std::nullopt, std::nullopt, st::cardRadius, ShadowList{}));
}

// ---- HubRowDivider

HubRowDivider::HubRowDivider(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void HubRowDivider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The line starts one inset in and gives up two insets of width, which leaves the same gap at
    // both ends.
    p.fillRect(QRect(st::dividerInset, 0, width() - 2 * st::dividerInset, 1), AppTheme::bdrHairline(this));
}

// ---- HubMenuRow

HubMenuRow::HubMenuRow(IconGridItem item, QWidget *parent) : KitButton(parent), m_item(std::move(item))
{
    setFocusPolicy(Qt::StrongFocus);
    setText(m_item.label);
    setAccessibleName(m_item.label);
    // The badge is only a painted dot, so the description is what tells a screen reader about it.
    if (m_item.hasBadge)
        setAccessibleDescription(QStringLiteral("Needs attention"));
    // Without the height-for-width flag a layout would not ask heightForWidth, and a label that
    // wraps to two lines would get the height from sizeHint instead.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The action may rebuild the page and with it this row: run a copy.
        const std::function<void()> action = m_item.onTap;
        // An item without an action still takes clicks and does nothing. After action() returns
        // this row may be gone, so no code that uses its members may follow the call.
        if (action)
            action();
    });
}

// The width left for the label once the padding, icon, chevron and optional dot are taken off.
// heightForWidth and paintEvent both ask here, so the label wraps at the same place when measured
// and when drawn.
qreal HubMenuRow::labelWidth(int width) const
{
    qreal w = width - 2 * st::rowPadX - st::rowIcon - st::rowIconGap - st::chevron;
    if (m_item.hasBadge)
        w -= st::dot + st::dotGap;
    // A very narrow row would give zero or less, so at least one pixel is kept for the text layout
    // to work with.
    return qMax<qreal>(1, w);
}

// The label may take two lines, and the row is as tall as the larger of icon and text plus
// padding. The text height is rounded up so no part of a pixel is lost: two lines of 16.3 make
// 32.6, which becomes 33.
int HubMenuRow::heightForWidth(int width) const
{
    const QFont font = st::rowLabel().applyTo(this->font());
    const int lines = lineCount(m_item.label, font, labelWidth(width), 2);
    const int text = int(std::ceil(QFontMetricsF(font).height() * lines));
    return 2 * st::rowPadY + qMax(st::rowIcon, text);
}

// 320 is just a nominal width for the hint. The real height follows from heightForWidth once the
// layout knows the real width.
QSize HubMenuRow::sizeHint() const { return {320, heightForWidth(320)}; }

void HubMenuRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p, st::cardRadius);
    const QColor secondary = AppTheme::txtSecondary(this);
    const QRectF icon(st::rowPadX, (height() - st::rowIcon) / 2.0, st::rowIcon, st::rowIcon);
    // A named asset wins if it resolves to something, otherwise the glyph in iconData is drawn.
    // With neither, the space stays empty and the label keeps its place. The icon alpha is
    // multiplied by the colour's own alpha, so a colour that is already translucent stays so.
    if (m_item.icon && !SvgAsset::resolve(assetOf(*m_item.icon)).isEmpty())
        SvgAsset::paint(p, icon, assetOf(*m_item.icon), withAlpha(secondary, st::iconAlpha * secondary.alphaF()));
    else if (m_item.iconData)
        LucideIcon::paint(p, icon, *m_item.iconData, st::rowIcon, secondary);
    const QFont font = st::rowLabel().applyTo(this->font());
    const qreal x = icon.right() + st::rowIconGap;
    const qreal w = labelWidth(width());
    const int lines = lineCount(m_item.label, font, w, 2);
    const qreal textH = QFontMetricsF(font).height() * lines;
    p.setPen(AppTheme::txtPrimary(this));
    // The lines are centred as one block: in a row 48 high, two lines of 17 take 34 and start at
    // 7.
    drawLines(p, m_item.label, font, QRectF(x, (height() - textH) / 2.0, w, textH), 2);
    qreal right = width() - st::rowPadX;
    paintChevron(p, QRectF(right - st::chevron, (height() - st::chevron) / 2.0, st::chevron, st::chevron), st::chevron,
                 withAlpha(secondary, st::chevronAlpha));
    right -= st::chevron;
    if (m_item.hasBadge) {
        // The left edge of the dot falls exactly where labelWidth ends the label, because both
        // take off the chevron, the dot and its gap. Moving the dot means changing labelWidth as
        // well.
        const QRectF dot(right - st::dotGap - st::dot, (height() - st::dot) / 2.0, st::dot, st::dot);
        p.setPen(Qt::NoPen);
        p.setBrush(st::dotColor());
        p.drawEllipse(dot);
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), st::cardRadius, this);
}

// ---- HubEmptyState

HubEmptyState::HubEmptyState(char32_t glyph, const QString &text, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_text(text)
{
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize HubEmptyState::sizeHint() const
{
    const QFontMetrics fm(st::emptyText().applyTo(font()));
    // The glyph sits on top, then the gap, then a single line of text. paintEvent stacks them in
    // the same order from the top edge.
    return {fm.horizontalAdvance(m_text), st::emptyGlyph + st::previewGap + fm.height()};
}

void HubEmptyState::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor secondary = AppTheme::txtSecondary(this);
    LucideIcon::paint(p, QRectF((width() - st::emptyGlyph) / 2.0, 0, st::emptyGlyph, st::emptyGlyph), m_glyph,
                      st::emptyGlyph, secondary);
    p.setFont(st::emptyText().applyTo(font()));
    p.setPen(secondary);
    // The text gets all the height below the glyph and is centred in it, so a widget taller than
    // its hint pushes the text down while the glyph stays at the top.
    p.drawText(QRect(0, st::emptyGlyph + st::previewGap, width(), height() - st::emptyGlyph - st::previewGap),
               Qt::AlignHCenter | Qt::AlignVCenter, m_text);
}

// ---- ConversationPreview

ConversationPreview::ConversationPreview(const QString &title, const QString &subtitle, QWidget *parent)
    : KitButton(parent), m_title(title), m_subtitle(subtitle)
{
    setFocusPolicy(Qt::StrongFocus);
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Both texts are elided to one line each when painted, so the height does not depend on the width
// and no heightForWidth is needed.
QSize ConversationPreview::sizeHint() const
{
    const QFontMetrics title(st::previewTitle().applyTo(font()));
    const QFontMetrics line(st::previewLine().applyTo(font()));
    return {320, 2 * st::previewPadY + title.height() + line.height()};
}

void ConversationPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p, st::previewRadius);
    const qreal w = width() - 2 * st::previewPadX;
    const QFont titleFont = st::previewTitle().applyTo(font());
    const QFontMetricsF titleFm(titleFont);
    p.setFont(titleFont);
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(QRectF(st::previewPadX, st::previewPadY, w, titleFm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleFm.elidedText(m_title, Qt::ElideRight, w));
    const QFont lineFont = st::previewLine().applyTo(font());
    const QFontMetricsF lineFm(lineFont);
    p.setFont(lineFont);
    p.setPen(AppTheme::txtSecondary(this));
    p.drawText(QRectF(st::previewPadX, st::previewPadY + titleFm.height(), w, lineFm.height()),
               Qt::AlignLeft | Qt::AlignVCenter, lineFm.elidedText(m_subtitle, Qt::ElideRight, w));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), st::previewRadius, this);
}

// ---- AuditSummaryCard

AuditSummaryCard::AuditSummaryCard(QWidget *parent) : KitButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Gives the button its name and description before any state has been set.
    describe();
}

void AuditSummaryCard::setLoading()
{
    m_loading = true;
    m_hasReport = false;
    describe();
}

// Ends the loading state whether or not there is a report; an empty optional leads to the "No
// audits yet" texts. Chips and summary are cleared first so that nothing from an earlier report
// stays on the card.
void AuditSummaryCard::setReport(const std::optional<AuditReport> &report)
{
    m_loading = false;
    m_hasReport = report.has_value();
    m_chips.clear();
    m_summary.reset();
    if (report) {
        m_range = report->dateRangeLabel();
        // Keeps the first platforms up to the limit: with a limit of 3 and five platforms, indexes
        // 0 to 2 become chips. A shorter list is taken whole.
        for (qsizetype i = 0; i < qMin<qsizetype>(st::maxChips, report->platforms.size()); ++i)
            m_chips.append(report->platforms.at(i).toLower());
        m_summary = report->displaySummary();
    }
    describe();
    // The summary adds up to two lines, so the layout has to ask for the height again. The repaint
    // is requested separately because the new content may need the same size as the old.
    updateGeometry();
    update();
}

// Loading is tested before the report flag, here and in lineText, so the title and the line below
// it describe the same state.
QString AuditSummaryCard::titleText() const
{
    if (m_loading)
        return QStringLiteral("Loading latest audit");
    return m_hasReport ? QStringLiteral("Latest Audit") : QStringLiteral("No audits yet");
}

QString AuditSummaryCard::lineText() const
{
    if (m_loading)
        return {};
    return m_hasReport ? m_range : QStringLiteral("Generate your first intelligence audit");
}

// Builds the accessible text from the current fields, so it has to run after a change to any of
// them. A full report reads as range, then chips joined by commas, then summary, with a full stop
// between the parts.
void AuditSummaryCard::describe()
{
    setText(titleText());
    setAccessibleName(titleText());
    QStringList parts{lineText()};
    if (!m_chips.isEmpty())
        parts.append(m_chips.join(QStringLiteral(", ")));
    if (m_summary)
        parts.append(*m_summary);
    // lineText is empty while loading, and an empty part would leave a stray separator in the
    // joined text.
    parts.removeAll(QString());
    setAccessibleDescription(parts.join(QStringLiteral(". ")));
}

// Includes the gap above the summary, so a card without one gets neither gap nor text height. The
// text width is the card less both paddings, the same as in paintEvent. Two lines of 15.4 make
// 30.8, which becomes 31 plus the gap.
int AuditSummaryCard::summaryHeight(int width) const
{
    if (!m_summary || m_loading)
        return 0;
    const QFont font = st::auditLine().applyTo(this->font());
    const int lines = lineCount(*m_summary, font, width - 2 * st::auditPadding, 2);
    return st::auditGap + int(std::ceil(QFontMetricsF(font).height() * lines));
}

int AuditSummaryCard::heightForWidth(int width) const
{
    // The placeholder has a fixed height made of bar, gap and block. paintEvent places the two
    // shapes with the same constants.
    if (m_loading)
        return 2 * st::auditPadding + st::placeholderBar.height() + st::placeholderGap + st::placeholderBlock;
    const QFontMetrics title(st::auditTitle().applyTo(font()));
    const QFontMetrics line(st::auditLine().applyTo(font()));
    // The header row is as tall as the larger of the badge and the two text lines; paintEvent
    // works out its rowH in the same way and centres everything in the row on it.
    const int row = qMax(st::auditBadge, title.height() + line.height());
    return 2 * st::auditPadding + row + summaryHeight(width);
}

QSize AuditSummaryCard::sizeHint() const { return {320, heightForWidth(320)}; }

void AuditSummaryCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    AppTheme::paintDecoration(
        p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
        AppTheme::cleanCardDecorationThemed(this, std::nullopt, std::nullopt, st::cardRadius, ShadowList{}));
    paintHoverOverlay(p, st::cardRadius);
    const QColor secondary = AppTheme::txtSecondary(this);
    const qreal x0 = st::auditPadding;
    const qreal w = width() - 2 * st::auditPadding;
    if (m_loading) {
        paintRoundedBox(p, QRectF(QPointF(x0, st::auditPadding), st::placeholderBar),
                        {.fill = withAlpha(secondary, st::placeholderAlpha1), .radius = 4});
        paintRoundedBox(
            p, QRectF(x0, st::auditPadding + st::placeholderBar.height() + st::placeholderGap, w, st::placeholderBlock),
            {.fill = withAlpha(secondary, st::placeholderAlpha2), .radius = 6});
        // Nothing else is drawn while loading: no badge, texts, chevron or focus ring.
        return;
    }
    const QFont titleFont = st::auditTitle().applyTo(font());
    const QFont lineFont = st::auditLine().applyTo(font());
    const QFontMetricsF titleFm(titleFont);
    const QFontMetricsF lineFm(lineFont);
    const qreal rowH = qMax<qreal>(st::auditBadge, titleFm.height() + lineFm.height());
    const qreal top = st::auditPadding;
    const QRectF badge(x0, top + (rowH - st::auditBadge) / 2, st::auditBadge, st::auditBadge);
    paintRoundedBox(p, badge, {.fill = AppTheme::subtleOverlay(st::chipAlpha, this), .radius = 8});
    SvgAsset::paint(p,
                    QRectF(badge.center() - QPointF(st::auditBadgeIcon / 2.0, st::auditBadgeIcon / 2.0),
                           QSizeF(st::auditBadgeIcon, st::auditBadgeIcon)),
                    QStringLiteral("assets/icons/audit.svg"), AppTheme::txtPrimary(this));
    qreal right = x0 + w;
    paintChevron(
        p, QRectF(right - st::auditChevron, top + (rowH - st::auditChevron) / 2, st::auditChevron, st::auditChevron),
        st::auditChevron, secondary);
    // From here on, right is the edge that the chips, or the text if there are none, must not
    // cross.
    right -= st::auditChevron + st::chipGap;
    // The chips right-aligned before the chevron, first platform first.
    const QFont chipFont = st::chip().applyTo(font());
    const QFontMetricsF chipFm(chipFont);
    // Each chip is counted with a gap after it, the last one too. That spare gap ends up between
    // the text and the first chip.
    qreal chipsW = 0;
    for (const QString &chip : m_chips)
        chipsW += chipFm.horizontalAdvance(chip) + 2 * st::chipPadX + st::chipGap;
    // Adds the spare gap back so that the last chip ends exactly at right. With right at 200,
    // chips 40 and 30 wide and a gap of 6, chipsW is 82 and drawing starts at 124: the chips cover
    // 124 to 164 and 170 to 200, and the text stops at 118.
    qreal cx = right - chipsW + st::chipGap;
    p.setFont(chipFont);
    for (const QString &chip : m_chips) {
        const qreal cw = chipFm.horizontalAdvance(chip) + 2 * st::chipPadX;
        const QRectF box(cx, top + (rowH - st::chipHeight) / 2, cw, st::chipHeight);
        paintRoundedBox(p, box, {.fill = AppTheme::subtleOverlay(st::chipAlpha, this), .radius = 6});
        p.setPen(secondary);
        p.drawText(box, Qt::AlignCenter, chip);
        cx += cw + st::chipGap;
    }
    const qreal textX = badge.right() + st::auditGap;
    // Chips are not shortened, so the text gives way and is elided. One pixel is kept for it when
    // the chips fill the row.
    const qreal textW = qMax<qreal>(1, right - chipsW - textX);
    const qreal textTop = top + (rowH - titleFm.height() - lineFm.height()) / 2;
    p.setFont(titleFont);
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(QRectF(textX, textTop, textW, titleFm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleFm.elidedText(titleText(), Qt::ElideRight, textW));
    p.setFont(lineFont);
    p.setPen(secondary);
    p.drawText(QRectF(textX, textTop + titleFm.height(), textW, lineFm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               lineFm.elidedText(lineText(), Qt::ElideRight, textW));
    // The summary lies below the header row over the full inner width, in the font and with the
    // two-line cap that summaryHeight counted with.
    if (m_summary) {
        p.setPen(AppTheme::txtPrimary(this));
        drawLines(p, *m_summary, lineFont, QRectF(x0, top + rowH + st::auditGap, w, lineFm.height() * 2), 2);
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), st::cardRadius, this);
}

// ---- DigestHeader

DigestHeader::DigestHeader(const QString &name, const QString &subtitle, QWidget *parent)
    : KitButton(parent), m_name(name), m_subtitle(subtitle)
{
    setFocusPolicy(Qt::StrongFocus);
    setText(name);
    setAccessibleName(name);
    setAccessibleDescription(subtitle);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize DigestHeader::sizeHint() const
{
    const QFontMetrics name(st::digestName().applyTo(font()));
    const QFontMetrics sub(st::digestSubtitle().applyTo(font()));
    // The icon box sets the least height. Name and subtitle are one elided line each, so the width
    // does not matter.
    return {320, 2 * st::digestHeaderPad + qMax(st::digestIconBox, name.height() + sub.height())};
}

void DigestHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p, st::cardRadius);
    const QColor accent = AppTheme::accentAdapted(st::digestAccent(), this);
    const QRectF box(st::digestHeaderPad, (height() - st::digestIconBox) / 2.0, st::digestIconBox, st::digestIconBox);
    paintRoundedBox(p, box, {.fill = withAlpha(accent, st::iconBoxAlpha), .radius = 10});
    SvgAsset::paint(p,
                    QRectF(box.center() - QPointF(st::digestIcon / 2.0, st::digestIcon / 2.0),
                           QSizeF(st::digestIcon, st::digestIcon)),
                    QStringLiteral("assets/icons/article.svg"), AppTheme::toneText(st::digestAccent(), this));
    const QFont nameFont = st::digestName().applyTo(font());
    const QFont subFont = st::digestSubtitle().applyTo(font());
    const QFontMetricsF nameFm(nameFont);
    const QFontMetricsF subFm(subFont);
    const qreal x = box.right() + st::playerGap;
    // Leaves the right padding, the chevron and one more gap free, so an elided name stops short
    // of the chevron.
    const qreal w = width() - x - st::digestHeaderPad - st::digestChevron - st::playerGap;
    const qreal top = (height() - nameFm.height() - subFm.height()) / 2;
    p.setFont(nameFont);
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(QRectF(x, top, w, nameFm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               nameFm.elidedText(m_name, Qt::ElideRight, w));
    p.setFont(subFont);
    p.setPen(AppTheme::txtSecondary(this));
    p.drawText(QRectF(x, top + nameFm.height(), w, subFm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               subFm.elidedText(m_subtitle, Qt::ElideRight, w));
    paintChevron(p,
                 QRectF(width() - st::digestHeaderPad - st::digestChevron, (height() - st::digestChevron) / 2.0,
                        st::digestChevron, st::digestChevron),
                 st::digestChevron, AppTheme::txtSecondary(this));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), st::cardRadius, this);
}

// ---- DigestPlayButton

DigestPlayButton::DigestPlayButton(QWidget *parent) : KitButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(st::playButton, st::playButton);
    // Puts the button in its disabled, idle state with a name, before the first real view arrives.
    setView(false, false, false);
}

// Takes the whole state at once. Busy outranks playing, both in the name here and in the mark that
// paintEvent draws. The comparison has to come before the members are overwritten, and it spares a
// repaint when the same view is sent again.
void DigestPlayButton::setView(bool live, bool busy, bool playing)
{
    const bool moved = live != m_live || busy != m_busy || playing != m_playing;
    m_live = live;
    m_busy = busy;
    m_playing = playing;
    setEnabled(live);
    const QString name = busy ? QStringLiteral("Loading digest audio")
                              : (playing ? QStringLiteral("Pause digest") : QStringLiteral("Play digest"));
    setText(name);
    setAccessibleName(name);
    // The arc turns only while busy, so an idle hub schedules no frames.
    if (busy && !m_turn) {
        // Made once per wait: further calls while busy find m_turn set and leave the running arc
        // alone.
        m_turn = new QVariantAnimation(this);
        m_turn->setStartValue(0.0);
        // 0 and 360 are the same position, so the endless loop has no visible jump at its seam.
        // One turn takes a second.
        m_turn->setEndValue(360.0);
        m_turn->setDuration(1000);
        m_turn->setLoopCount(-1);
        connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_angle = v.toReal();
            update();
        });
        // Dies with the arc, which goes when the wait ends.
        (new ShownLoop(this, m_turn))->setParent(m_turn);
    } else if (!busy && m_turn) {
        // Stopped first so that no more angles arrive, then deleted later along with the loop
        // helper it owns. The pointer is cleared at once, so the next wait builds a new animation
        // even if the old one still exists.
        m_turn->stop();
        m_turn->deleteLater();
        m_turn = nullptr;
    }
    if (moved)
        update();
}

QSize DigestPlayButton::sizeHint() const { return {st::playButton, st::playButton}; }

void DigestPlayButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = st::digestAccent();
    // The dimmed disc goes with the disabled state set in setView, as both follow live.
    if (!m_live)
        fill = withAlpha(fill, st::dimAlpha);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(rect()));
    const QColor mark = st::onAccent();
    if (m_busy) {
        QPen pen(mark, 2);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRectF ring = QRectF(rect()).adjusted(7, 7, -7, -7);
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock, so the minus
        // sign makes the arc turn clockwise. At an angle of 90 it starts at -1440, which is six
        // o'clock. The arc spans 100 degrees.
        p.drawArc(ring, int(-m_angle * 16), 100 * 16);
    } else {
        LucideIcon::paint(p, QRectF(rect()), m_playing ? Glyph::pause : Glyph::play, st::playerGlyph, mark);
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), st::playButton / 2.0, this);
}

// ---- DigestPlayerRow

DigestPlayerRow::DigestPlayerRow(QWidget *parent) : QWidget(parent), m_button(new DigestPlayButton(this))
{
    setObjectName(QStringLiteral("digestPlayer"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setView({});
}

// Whole seconds, rounded down, with the seconds padded to two digits: 125900 ms gives 125 s and
// "2:05". Negative input reads as "0:00". There is no hour field, so an hour shows as "60:00".
QString DigestPlayerRow::formatTime(qint64 ms)
{
    const qint64 seconds = qMax<qint64>(0, ms) / 1000;
    return QString::number(seconds / 60) + QLatin1Char(':') +
           QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

qreal DigestPlayerRow::progress() const
{
    // An unknown or zero duration counts as no progress, which also keeps the division from having
    // a zero divisor.
    if (m_view.durationMs < 1)
        return 0;
    // Clamped because the position can run past the duration: 30000 of 120000 gives 0.25, while
    // 130000 of 120000 gives 1 and not a bar longer than its track.
    return qBound<qreal>(0, qreal(m_view.positionMs) / qreal(m_view.durationMs), 1);
}

QString DigestPlayerRow::shownText() const
{
    if (!showsTimes())
        return m_view.status;
    return formatTime(m_view.positionMs) + QStringLiteral(" / ") + formatTime(m_view.durationMs);
}

void DigestPlayerRow::setView(const DigestPlayerView &view)
{
    // Must be worked out before m_view is replaced, since it compares the old view with the new
    // one.
    const bool describe = view.status != m_view.status || view.playing != m_view.playing ||
                          (view.positionMs > 0) != (m_view.positionMs > 0) || view.durationMs != m_view.durationMs;
    m_view = view;
    // The button gets its part of the state from here, so callers update the row alone and the two
    // stay in step.
    m_button->setView(view.live, view.busy, view.playing);
    if (describe || showsTimes())
        setAccessibleName(shownText());
    update();
}

QSize DigestPlayerRow::sizeHint() const { return {320, st::playButton + 2 * st::playerPadY}; }

// The row has no layout, so the button is placed by hand whenever the size changes. paintEvent
// starts its text after the space this takes up.
void DigestPlayerRow::resizeEvent(QResizeEvent *) { m_button->move(st::playerPadX, (height() - st::playButton) / 2); }

void DigestPlayerRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = AppTheme::accentAdapted(st::digestAccent(), this);
    p.fillRect(rect(), withAlpha(accent, st::playerTintAlpha));
    const QFont font = st::playerText().applyTo(this->font());
    const QFontMetricsF fm(font);
    p.setFont(font);
    p.setPen(AppTheme::txtSecondary(this));
    qreal x = st::playerPadX + st::playButton + st::playerGap;
    const qreal right = width() - st::playerPadX;
    // Without times the status text has the whole space right of the button, and no bar is drawn.
    if (!showsTimes()) {
        p.drawText(QRectF(x, 0, right - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(m_view.status, Qt::ElideRight, right - x));
        return;
    }
    const QString position = formatTime(m_view.positionMs);
    const QString duration = formatTime(m_view.durationMs);
    const qreal posW = fm.horizontalAdvance(position);
    const qreal durW = fm.horizontalAdvance(duration);
    p.drawText(QRectF(x, 0, posW, height()), Qt::AlignLeft | Qt::AlignVCenter, position);
    p.drawText(QRectF(right - durW, 0, durW, height()), Qt::AlignRight | Qt::AlignVCenter, duration);
    const qreal barX = x + posW + st::timeGap;
    // The bar gets what the two times leave over. With x at 60, times 28 wide, gaps of 8 and right
    // at 308, it starts at 96 and is 176 wide; at a progress of 0.25 the filled part is 44. In a
    // row that is too narrow the width stops at zero.
    const qreal barW = qMax<qreal>(0, right - durW - st::timeGap - barX);
    const QRectF track(barX, (height() - st::barHeight) / 2.0, barW, st::barHeight);
    paintRoundedBox(p, track, {.fill = withAlpha(accent, st::trackAlpha), .radius = st::barHeight / 2.0});
    // At zero progress nothing is painted over the track.
    if (const qreal filled = barW * progress(); filled > 0)
        paintRoundedBox(p, QRectF(track.topLeft(), QSizeF(filled, st::barHeight)),
                        {.fill = accent, .radius = st::barHeight / 2.0});
}

// ---- CopySheetEntry

CopySheetEntry::CopySheetEntry(char32_t glyph, const QString &title, const QString &subtitle, QWidget *parent)
    : KitButton(parent), m_glyph(glyph), m_subtitle(subtitle)
{
    setFocusPolicy(Qt::StrongFocus);
    // The title is not stored in a member: paintEvent reads it back from text(), so changing the
    // button text changes what is drawn.
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize CopySheetEntry::sizeHint() const
{
    const QFontMetrics title(st::sheetTitle().applyTo(font()));
    const QFontMetrics sub(st::sheetSubtitle().applyTo(font()));
    // Without a subtitle its line is left out of the height. paintEvent makes the same choice,
    // which keeps a lone title centred.
    return {320, 2 * st::entryPadY + title.height() + (m_subtitle.isEmpty() ? 0 : sub.height())};
}

void CopySheetEntry::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A disabled entry shows no hover and is drawn fainter, so it does not look clickable.
    if (isEnabled())
        paintHoverOverlay(p, 8);
    // Multiplied into each colour's own alpha, so glyph, title and subtitle fade by the same share
    // and keep their relative strength.
    const qreal dim = isEnabled() ? 1.0 : st::dimAlpha;
    const QColor secondary = AppTheme::txtSecondary(this);
    LucideIcon::paint(p, QRectF(st::entryPadX, (height() - st::entryGlyph) / 2.0, st::entryGlyph, st::entryGlyph),
                      m_glyph, st::entryGlyph, withAlpha(secondary, secondary.alphaF() * dim));
    const qreal x = st::entryPadX + st::entryGlyph + st::entryGap;
    const qreal w = width() - x - st::entryPadX;
    const QFont titleFont = st::sheetTitle().applyTo(font());
    const QFont subFont = st::sheetSubtitle().applyTo(font());
    const QFontMetricsF titleFm(titleFont);
    const QFontMetricsF subFm(subFont);
    const qreal textH = titleFm.height() + (m_subtitle.isEmpty() ? 0 : subFm.height());
    const qreal top = (height() - textH) / 2;
    const QColor primary = AppTheme::txtPrimary(this);
    p.setFont(titleFont);
    p.setPen(withAlpha(primary, primary.alphaF() * dim));
    p.drawText(QRectF(x, top, w, titleFm.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (!m_subtitle.isEmpty()) {
        const QColor tertiary = AppTheme::txtTertiary(this);
        p.setFont(subFont);
        p.setPen(withAlpha(tertiary, tertiary.alphaF() * dim));
        p.drawText(QRectF(x, top + titleFm.height(), w, subFm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   subFm.elidedText(m_subtitle, Qt::ElideRight, w));
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 8, this);
}

} // namespace solmek::home
