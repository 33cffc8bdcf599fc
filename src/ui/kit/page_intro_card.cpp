/*
 * Builds, sizes and removes an introductory band for the top of a page. The constructor reads the
 * stored dismissal and then calls rebuild, which deletes the band with its widget tree and creates
 * it anew as one row or as a stack, or leaves the card at zero height. A resize across the row
 * limit and a click on the button both lead back to rebuild. The card places the band by hand and
 * takes its height from the band's layout, so heightForWidth, rebuild and resizeEvent have to
 * agree on the same gap.
 */
#include "kit/page_intro_card.h"

#include "kit/box_painter.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/kit_style.h"
#include "kit/text_capitals.h"
#include "platform/preferences.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "utils/widget_context.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

namespace {

constexpr char32_t kGlyphMark = Glyph::sparkles;
constexpr char32_t kGlyphClose = Glyph::x;
// Empty room under the band. It counts as part of the card's own height, so it goes away together
// with a dismissed card.
constexpr int kGapBelow = 20;
// Below this the one-row layout would squeeze the description to a few letters a line, so a
// card in a narrow column of a wide window stacks like the narrow window's card.
constexpr int kRowMinWidth = 640;
constexpr int kDescriptionMinWidth = 240;

// A width of zero or less counts as not known yet, and isExpanded then decides alone. In an
// expanded context 639 gives the stack and 640 the row.
bool wantsRow(const QWidget *card, int width)
{
    return WidgetContext::isExpanded(card) && (width <= 0 || width >= kRowMinWidth);
}

class IntroDismissButton : public KitButton {
public:
    explicit IntroDismissButton(QWidget *parent = nullptr) : KitButton(parent)
    {
        setAccessibleName(QStringLiteral("Hide this for now"));
        setToolTip(QStringLiteral("Hide this for now"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // The 16 pixel glyph with 6 pixels on each side makes a 28 pixel square to hit.
        setFixedSize(6 + 16 + 6, 6 + 16 + 6);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        if (isHovered())
            paintRoundedBox(p, r, {.fill = withAlpha(AppTheme::txtSecondary(this), 0.08), .radius = 6});
        LucideIcon::paint(p, r, kGlyphClose, 16, AppTheme::txtSecondary(this));
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, r, 6, this);
    }
};

class IntroMark : public QWidget {
public:
    explicit IntroMark(QWidget *parent = nullptr) : QWidget(parent) { setFixedSize(16, 16); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), kGlyphMark, 16, AppTheme::toneText(AppTheme::accent(), this));
    }
};

class IntroRule : public QWidget {
public:
    explicit IntroRule(QWidget *parent = nullptr) : QWidget(parent) { setFixedSize(1, 32); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), withAlpha(AppTheme::sidebarBorderColor(this), 0.6));
    }
};

class IntroBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppTheme::sidebarBackground(this));
        p.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::sidebarBorderColor(this));
    }
};

// Wrapped italic text in txtTertiary (the example line).
class ItalicText : public QWidget {
public:
    ItalicText(const QString &text, const TextStyle &style, QWidget *parent = nullptr)
        : QWidget(parent), m_text(text), m_style(style)
    {
        m_font = style.font();
        m_font.setItalic(true);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setAccessibleName(text);
    }
    QString text() const { return m_text; }
    bool hasHeightForWidth() const override { return true; }
    // Counts the wrapped lines by the font's own spacing, then charges the style's line height for
    // each. With a spacing of 16 and a line height of 20, a measured height of 32 is two lines and
    // gives 40. The 100000 keeps the height from limiting the wrap, a width below 1 is measured as
    // 1, and an empty text still counts as one line.
    int heightForWidth(int width) const override
    {
        const QFontMetricsF fm(m_font);
        const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, m_text);
        const int lines = std::max(1, int(std::round(r.height() / fm.lineSpacing())));
        return int(std::ceil(lines * m_style.lineHeightPx()));
    }
    QSize sizeHint() const override { return {QFontMetrics(m_font).horizontalAdvance(m_text), heightForWidth(400)}; }
    QSize minimumSizeHint() const override { return {40, heightForWidth(400)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(m_font);
        p.setPen(AppTheme::txtTertiary(this));
        // Lines are drawn at the font's spacing, not the style's line height, so vertical centring
        // shares out the difference from the height reserved by heightForWidth.
        p.drawText(QRectF(rect()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QString m_text;
    TextStyle m_style;
    QFont m_font;
};

// Treats an absent text and one made of blanks alike, so callers have one case to test: "  " gives
// none and " a " gives "a".
std::optional<QString> trimmedOrNone(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

} // namespace

PageIntroCard::PageIntroCard(QString id, QString title, QString description, std::optional<QString> eyebrow,
                             std::optional<QString> example, QWidget *parent)
    : QWidget(parent),
      m_id(std::move(id)),
      m_title(std::move(title)),
      m_descriptionText(std::move(description)),
      m_eyebrow(std::move(eyebrow)),
      m_example(std::move(example))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Read before the first paint, so a dismissed card never shows.
    loadDismissalState();
    rebuild();
}

QString PageIntroCard::prefsKey(const QString &id) { return QStringLiteral("pageIntroCard.dismissed.") + id; }

void PageIntroCard::loadDismissalState()
{
    QSettings &settings = Preferences::settings();
    // Unreadable settings count as not dismissed, and so does a missing key below. On either path
    // m_dismissed holds a value afterwards.
    if (settings.status() != QSettings::NoError) {
        m_dismissed = false;
        return;
    }
    m_dismissed = Preferences::getBool(prefsKey(m_id)).value_or(false);
}

// The state in memory changes first, so the card disappears without waiting for the write.
void PageIntroCard::dismiss()
{
    m_dismissed = true;
    rebuild();
    // A failed write only means the card shows again on the next start.
    Preferences::setValue(prefsKey(m_id), true);
    Preferences::sync();
}

QString PageIntroCard::shownTitle() const { return shownEyebrow() ? m_title.toUpper() : m_title; }

std::optional<QString> PageIntroCard::shownEyebrow() const { return trimmedOrNone(m_eyebrow); }

std::optional<QString> PageIntroCard::shownExample() const
{
    const auto example = trimmedOrNone(m_example);
    if (!example)
        return std::nullopt;
    return QStringLiteral("e.g., ") + *example;
}

// Has to match the line limits that rebuild passes to ElidedText as plain 1 and 2; change both
// places together.
int PageIntroCard::titleMaxLines() const { return shownEyebrow() ? 1 : 2; }

void PageIntroCard::rebuild()
{
    // The title stack, description and button are descendants of the band and die with it, so
    // their pointers are cleared too. Callers should fetch them again after a rebuild; they stay
    // null while the card is dismissed.
    delete m_band;
    m_band = nullptr;
    m_titleStack = nullptr;
    m_description = nullptr;
    m_dismiss = nullptr;
    // An undecided state counts as dismissed, so the card can't flash up before the preference is
    // known.
    if (m_dismissed.value_or(true)) {
        setFixedHeight(0);
        updateGeometry();
        return;
    }
    // Records which layout is being built. It is set before the height changes below, so a resize
    // event raised by them at the same width finds a matching layout and doesn't rebuild again.
    m_wide = wantsRow(this, width());
    m_band = new IntroBand(this);

    m_titleStack = new QWidget();
    auto *ts = new QVBoxLayout(m_titleStack);
    ts->setContentsMargins(0, 0, 0, 0);
    ts->setSpacing(0);
    if (const auto eyebrow = shownEyebrow()) {
        ts->addWidget(new ElidedText(*eyebrow, KitStyle::introEyebrow(), &AppTheme::txtTertiary, 1));
        ts->addSpacing(4);
        ts->addWidget(
            paintInCapitals(new ElidedText(m_title, KitStyle::introTitleUnderEyebrow(), &AppTheme::txtPrimary, 1)));
    } else {
        ts->addWidget(new ElidedText(m_title, KitStyle::introTitle(), &AppTheme::txtPrimary, 2));
    }

    m_description = new QWidget();
    auto *ds = new QVBoxLayout(m_description);
    ds->setContentsMargins(0, 0, 0, 0);
    ds->setSpacing(0);
    ds->addWidget(new ElidedText(m_descriptionText, KitStyle::introDescription(), &AppTheme::txtSecondary));
    if (const auto example = shownExample()) {
        ds->addSpacing(2);
        ds->addWidget(new ItalicText(*example, KitStyle::introExample()));
    }

    auto *dismiss = new IntroDismissButton();
    m_dismiss = dismiss;
    // Queued because dismiss deletes the band and this button with it; a direct call would destroy
    // the button while it is still emitting clicked.
    connect(dismiss, &QAbstractButton::clicked, this, &PageIntroCard::dismiss, Qt::QueuedConnection);

    auto *band = new QVBoxLayout(m_band);
    // The right margin is smaller because the button brings 6 pixels of its own: 8 + 6 puts the
    // glyph 14 pixels from the edge.
    band->setContentsMargins(20, 12, 8, 12);
    band->setSpacing(0);
    if (m_wide) {
        auto *row = new QHBoxLayout();
        row->setSpacing(0);
        row->addWidget(new IntroMark(), 0, Qt::AlignVCenter);
        row->addSpacing(12);
        row->addWidget(m_titleStack, 0, Qt::AlignVCenter);
        row->addSpacing(20);
        row->addWidget(new IntroRule(), 0, Qt::AlignVCenter);
        row->addSpacing(20);
        // Keeps a long title from squeezing the description away; the stretch of 1 then gives it
        // the spare width.
        m_description->setMinimumWidth(kDescriptionMinWidth);
        row->addWidget(m_description, 1, Qt::AlignVCenter);
        row->addWidget(dismiss, 0, Qt::AlignVCenter);
        band->addLayout(row);
    } else {
        auto *row = new QHBoxLayout();
        row->setSpacing(0);
        row->addWidget(new IntroMark(), 0, Qt::AlignVCenter);
        row->addSpacing(12);
        row->addWidget(m_titleStack, 1, Qt::AlignVCenter);
        row->addWidget(dismiss, 0, Qt::AlignVCenter);
        band->addLayout(row);
        band->addSpacing(8);
        band->addWidget(m_description);
    }
    // A child created while its parent is already on screen stays hidden until shown, as happens
    // when a resize causes the rebuild.
    m_band->show();
    const int h = heightForWidth(width() > 0 ? width() : sizeHint().width());
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setFixedHeight(h);
    m_band->setGeometry(0, 0, width(), h - kGapBelow);
    updateGeometry();
}

// Without a band the height is 0, gap included. With one, a layout height of 56 gives a card of
// 76, of which the band covers the upper 56.
int PageIntroCard::heightForWidth(int width) const
{
    if (!m_band)
        return 0;
    return m_band->layout()->totalHeightForWidth(width) + kGapBelow;
}

QSize PageIntroCard::sizeHint() const
{
    if (!m_band)
        return {0, 0};
    return {640, heightForWidth(640)};
}

void PageIntroCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_band)
        return;
    // Crossing the limit needs a different widget arrangement, not just new geometry. rebuild sets
    // height and geometry itself, so nothing is left to do here.
    if (wantsRow(this, width()) != m_wide) {
        rebuild();
        return;
    }
    // A new width can rewrap the texts. Setting the height may raise another resize event, and the
    // comparison ends that chain once the height fits.
    const int h = heightForWidth(width());
    if (h != height())
        setFixedHeight(h);
    m_band->setGeometry(0, 0, width(), h - kGapBelow);
}

// The card paints nothing itself, so the gap under the band shows what lies behind.
void PageIntroCard::paintEvent(QPaintEvent *) {}

} // namespace solmek
