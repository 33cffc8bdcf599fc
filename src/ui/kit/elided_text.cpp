#include "kit/elided_text.h"

#include "kit/text_capitals.h"
#include "theme/text_widths.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>

namespace solmek {

namespace {

// A fixed colour of a tone (the accent, a brand colour) is drawn in the form that reads at 4.5:1
// on the page, card and input fills of the mode in effect; white and greys are the caller's.
QColor readableFixed(const QColor &color, const QWidget *context)
{
    if (color.alpha() != 255 || color.hslSaturationF() < 0.25f)
        return color;
    QColor ink = color;
    for (const QColor &under : {AppTheme::bg(context), AppTheme::bgCard(context), AppTheme::bgSecondary(context)})
        ink = AppTheme::readableOn(ink, under);
    return ink;
}

// Breaks `text` into lines of at most `width`; calls `visit(start, length, naturalWidth)`
// for each until it returns false.
template <typename Visit>
void forEachLine(const QString &text, const QFont &font, qreal width, Visit visit)
{
    // Hard breaks: QTextLayout only breaks at the Unicode line separator.
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max<qreal>(1, width));
        if (!visit(line.textStart(), line.textLength(), line.naturalTextWidth()))
            break;
    }
    layout.endLayout();
}

bool isOneCharacter(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    return finder.toNextBoundary() >= text.size();
}

// Read by assistive technology as the text it shows, like a label.
QAccessibleInterface *elidedTextAccessible(const QString &, QObject *object)
{
    if (auto *text = qobject_cast<ElidedText *>(object))
        return new QAccessibleWidget(text, QAccessible::StaticText);
    return nullptr;
}

} // namespace

ElidedText::ElidedText(const QString &text, const TextStyle &style, ColorToken color, int maxLines, QWidget *parent)
    : QWidget(parent),
      m_text(text),
      m_style(style),
      m_font(style.font()),
      m_widths(TextWidths::of(m_font)),
      m_token(color),
      m_maxLines(maxLines)
{
    // The widget's own font is the one painted, for whoever reads it (the size of the text).
    QWidget::setFont(m_font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&elidedTextAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setAccessibleName(text);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

ElidedText::~ElidedText() = default;

void ElidedText::forgetMeasures()
{
    m_measured.fill({});
    m_widest = -1;
    m_natural = -1;
    m_bound = -1;
    m_shapedWidth = -1;
}

std::optional<bool> ElidedText::fitsOneLine(int width) const
{
    // Breaking into lines shapes the whole text again for every width a layout asks about;
    // most texts are one short line, which one measure of the line's width settles.
    if (m_text.isEmpty())
        return true;
    if (m_text.contains(QLatin1Char('\n')))
        return std::nullopt;
    // Near the edge the line breaker, which shapes word by word, can measure a pixel or so
    // apart from the whole line's measure (ligatures, rounding): let it decide there.
    constexpr qreal kMargin = 0.5;
    if (m_natural < 0 && m_fillsRow) {
        if (m_bound < 0)
            m_bound = m_widths->upperBound(m_text).value_or(0);
        if (m_bound > 0 && m_bound <= width - kMargin)
            return true;
    }
    if (m_natural < 0)
        m_natural = m_widths->advance(m_text);
    if (m_natural <= width - kMargin - m_natural / 50)
        return true;
    // Trailing blanks count in the measure but not in a line's fit; a lone character that is
    // wider than the line still stands on one.
    if (m_natural > width + kMargin + m_natural / 50 && !m_text.back().isSpace() && !isOneCharacter(m_text))
        return false;
    return std::nullopt;
}

void ElidedText::setText(const QString &text)
{
    // Capitals asked for since the last text (paintInCapitals) are taken up here.
    const bool capitals = paintsInCapitals(this);
    if (capitals != (m_font.capitalization() == QFont::AllUppercase)) {
        m_font.setCapitalization(capitals ? QFont::AllUppercase : QFont::MixedCase);
        m_widths = TextWidths::of(m_font);
    } else if (text == m_text) {
        return;
    }
    m_text = text;
    forgetMeasures();
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ElidedText::setTextStyle(const TextStyle &style)
{
    m_style = style;
    m_font = style.font();
    m_font.setItalic(m_italic);
    if (paintsInCapitals(this))
        m_font.setCapitalization(QFont::AllUppercase);
    QWidget::setFont(m_font);
    m_widths = TextWidths::of(m_font);
    forgetMeasures();
    updateGeometry();
    update();
}

void ElidedText::setItalic(bool italic)
{
    m_italic = italic;
    m_font.setItalic(italic);
    m_widths = TextWidths::of(m_font);
    forgetMeasures();
    updateGeometry();
    update();
}

void ElidedText::setFillsRow(bool fills)
{
    m_fillsRow = fills;
    forgetMeasures();
    updateGeometry();
}

void ElidedText::setColorToken(ColorToken color)
{
    m_token = color;
    update();
}

void ElidedText::setColor(const QColor &color)
{
    m_token = nullptr;
    m_fixed = color;
    update();
}

void ElidedText::setMaxLines(int lines)
{
    m_maxLines = lines;
    forgetMeasures();
    updateGeometry();
    update();
}

void ElidedText::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    m_shapedWidth = -1;
    update();
}

int ElidedText::totalLines(int width) const
{
    if (m_text.isEmpty())
        return 0;
    for (const MeasuredLines &m : m_measured) {
        if (m.width == width)
            return m.lines;
    }
    const std::optional<bool> fits = fitsOneLine(width);
    if (fits && (*fits || m_maxLines == 1))
        return *fits ? 1 : 2; // more lines than one shows need no count
    return brokenAt(width).lines;
}

const ElidedText::MeasuredLines &ElidedText::brokenAt(int width) const
{
    for (const MeasuredLines &m : m_measured) {
        if (m.width == width)
            return m;
    }
    MeasuredLines &m = m_measured[size_t(m_nextMeasured)];
    m_nextMeasured = (m_nextMeasured + 1) % int(m_measured.size());
    m = {width, 0, {}};
    forEachLine(m_text, m_font, width, [&](int start, int length, qreal natural) {
        ++m.lines;
        // One line past the limit tells the text is cut; it is not drawn.
        if (m_maxLines <= 0 || m.lines <= m_maxLines)
            m.spans.push_back({start, length, natural});
        return m_maxLines <= 0 || m.lines <= m_maxLines;
    });
    return m;
}

int ElidedText::visibleLineCount(int width) const
{
    const int total = totalLines(width);
    return m_maxLines > 0 ? std::min(total, m_maxLines) : total;
}

bool ElidedText::isElided(int width) const { return m_maxLines > 0 && totalLines(width) > m_maxLines; }

int ElidedText::heightForWidth(int width) const
{
    return int(std::ceil(std::max(1, visibleLineCount(width)) * m_style.lineHeightPx()));
}

QSize ElidedText::sizeHint() const
{
    if (m_widest < 0) {
        qreal widest = 0;
        if (!m_text.isEmpty() && !m_text.contains(QLatin1Char('\n'))) {
            if (m_fillsRow && m_bound < 0)
                m_bound = m_widths->upperBound(m_text).value_or(0);
            if (m_fillsRow && m_bound > 0 && m_natural < 0) {
                widest = m_bound;
            } else {
                fitsOneLine(0); // measures the one line
                widest = m_natural;
            }
        } else {
            for (const QString &part : m_text.split(QLatin1Char('\n')))
                widest = std::max(widest, m_widths->advance(part));
        }
        m_widest = int(std::ceil(widest)) + 1;
    }
    return {m_widest, heightForWidth(m_widest)};
}

QSize ElidedText::minimumSizeHint() const { return {0, int(std::ceil(m_style.lineHeightPx()))}; }

void ElidedText::shapeLines(int w)
{
    m_shaped.clear();
    m_shapedWidth = w;
    m_shapedDirection = layoutDirection();
    const QFontMetricsF fm(m_font);
    const qreal lineHeight = m_style.lineHeightPx();
    // Even leading: the glyphs sit in the middle of each line box.
    const qreal baseline = (lineHeight - (fm.ascent() + fm.descent())) / 2 + fm.ascent();
    const int shown = visibleLineCount(w);
    const auto place = [&](qreal natural) {
        if (m_alignment & Qt::AlignHCenter)
            return (w - natural) / 2;
        if (m_alignment & Qt::AlignRight)
            return w - natural;
        return qreal(0);
    };
    // One line shaped as the painter would draw it from its left edge at `x`: its text flows
    // in the widget's direction and the line is as wide as the text, so nothing aligns it.
    const auto keep = [&](const QString &part, qreal x, qreal y) {
        auto layout = std::make_unique<QTextLayout>(part, m_font);
        layout->setCacheEnabled(true);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(m_shapedDirection);
        layout->setTextOption(option);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        if (line.isValid()) {
            line.setNumColumns(int(part.size()));
            line.setLineWidth(line.naturalTextWidth());
            line.setPosition(QPointF(0, 0));
        }
        layout->endLayout();
        if (!line.isValid())
            return;
        m_shaped.push_back({std::move(layout), QPointF(x, y - line.ascent())});
    };
    if (const std::optional<bool> fits = fitsOneLine(w); fits && shown == 1) {
        // One line, whole or cut: shaped without breaking the text into lines first.
        QString part = m_text;
        // Known to fit by its bound alone, it is measured only when its alignment needs the width.
        if (*fits && m_natural < 0 && (m_alignment & (Qt::AlignHCenter | Qt::AlignRight)))
            m_natural = m_widths->advance(m_text);
        qreal natural = m_natural;
        if (!*fits) {
            part = fm.elidedText(part.trimmed(), Qt::ElideRight, w);
            natural = fm.horizontalAdvance(part);
        }
        keep(part, place(natural), baseline);
        return;
    }
    const MeasuredLines &broken = brokenAt(w);
    const bool elided = m_maxLines > 0 && broken.lines > m_maxLines;
    const int drawn = std::min(shown, int(broken.spans.size()));
    for (int index = 0; index < drawn; ++index) {
        const LineSpan &line = broken.spans[size_t(index)];
        qreal natural = line.natural;
        QString part;
        if (index == shown - 1 && elided) {
            part = m_text.mid(line.start);
            part.replace(QLatin1Char('\n'), QLatin1Char(' '));
            part = fm.elidedText(part.trimmed(), Qt::ElideRight, w);
            natural = fm.horizontalAdvance(part);
        } else {
            part = m_text.mid(line.start, line.length);
            while (part.endsWith(QLatin1Char('\n')) || part.endsWith(QChar::LineSeparator))
                part.chop(1);
        }
        keep(part, place(natural), index * lineHeight + baseline);
    }
}

void ElidedText::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    if (m_shapedWidth != width() || m_shapedDirection != layoutDirection())
        shapeLines(width());
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(m_font);
    p.setPen(m_token ? m_token(this) : readableFixed(m_fixed, this));
    for (const ShapedLine &line : m_shaped)
        line.layout->draw(&p, line.origin);
}

} // namespace solmek
