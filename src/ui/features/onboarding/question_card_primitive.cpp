/*
 * Draws a card that asks one question with option chips, an expandable reasoning note, a link for
 * the default answer and a primary button for the current choice. The card keeps its data in one
 * display value plus the index the person chose, and the widgets are refreshed from these two. A
 * chip click stores its index and calls sync(), which writes the state back to the labels, chips
 * and buttons. New data enters through setDisplay(), which rebuilds the chips when the question or
 * options differ and then syncs. Answers leave through the display's callbacks, which the click
 * handlers skip while the card is busy.
 */
#include "features/onboarding/question_card_primitive.h"

#include "features/onboarding/question_card.h"
#include "features/onboarding/strategist_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_surface_label.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/responsive_utils.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

constexpr int kPillPadX = 20;
constexpr int kArrowGap = 8;

QColor accentDark(const QWidget *w) { return StrategistStyle::accentInk(w); }

ElegantSurfaceLabel *label(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color,
                           QWidget *parent)
{
    auto *l = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    l->setWordWrap(true);
    // With plain text, angle brackets in a question or note appear as typed; Qt's automatic
    // detection could otherwise render them as rich text.
    l->setTextFormat(Qt::PlainText);
    // Its own colour also inside a button, whose text role it would take otherwise.
    l->setForegroundRole(QPalette::WindowText);
    return l;
}

// The round sparkles avatar beside the subtitle.
class SparklesAvatar : public QWidget {
public:
    explicit SparklesAvatar(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(StrategistStyle::avatar, StrategistStyle::avatar);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The gradient runs corner to corner, so both colours follow the widget's diagonal at
        // whatever size it has.
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, StrategistStyle::avatarTop());
        g.setColorAt(1, StrategistStyle::avatarBottom());
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QRectF(rect()));
        LucideIcon::paint(p, QRectF(rect()), Glyph::sparkles, StrategistStyle::chipIcon,
                          StrategistStyle::accentInk(this));
    }
};

// "Why I'm asking" with a chevron that turns a quarter while open.
class ReasoningHeader : public KitButton {
public:
    explicit ReasoningHeader(QWidget *parent) : KitButton(parent)
    {
        setText(QStringLiteral("Why I'm asking"));
        setCheckable(true);
    }
    QSize sizeHint() const override
    {
        // The width must follow paintEvent(): icon, gap, then text. The extra space leaves the
        // focus ring some room around them.
        const QFontMetrics fm(StrategistStyle::reasoningHeader().font());
        return {StrategistStyle::chipIcon + kArrowGap + fm.horizontalAdvance(text()) + AppTheme::space8,
                fm.height() + AppTheme::space8};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF icon(0, (height() - StrategistStyle::chipIcon) / 2.0, StrategistStyle::chipIcon,
                          StrategistStyle::chipIcon);
        p.save();
        // QPainter rotates around its origin, so the origin moves to the icon's centre for the
        // turn and back again afterwards. Without this the chevron would swing around the header's
        // top-left corner.
        p.translate(icon.center());
        p.rotate(isChecked() ? 90 : 0);
        p.translate(-icon.center());
        LucideIcon::paint(p, icon, Glyph::chevronRight, StrategistStyle::chipIcon, AppTheme::txtSecondary(this));
        // Restoring here keeps the rotation off the text and the focus ring drawn next.
        p.restore();
        p.setFont(StrategistStyle::reasoningHeader().font());
        p.setPen(AppTheme::txtSecondary(this));
        p.drawText(QRectF(icon.right() + kArrowGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
    }
};

// The tinted box under the open note.
class TintBox : public QWidget {
public:
    explicit TintBox(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(StrategistStyle::reasoningTint());
        p.drawRoundedRect(QRectF(rect()), StrategistStyle::chipRadius, StrategistStyle::chipRadius);
    }
};

} // namespace

StrategistPrimaryButton::StrategistPrimaryButton(const QString &label, QWidget *parent) : KitButton(parent)
{
    setText(label);
}

// Changes the look, the cursor and the accessible description, but does not disable the button.
// Clicks can still arrive while busy, so whoever connects to them has to check the busy state, as
// QuestionCardPrimitive does.
void StrategistPrimaryButton::setBusy(bool busy)
{
    m_busy = busy;
    setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setAccessibleDescription(busy ? QStringLiteral("Busy") : QString());
    update();
}

QSize StrategistPrimaryButton::sizeHint() const
{
    const QFontMetrics fm(StrategistStyle::primaryAction().font());
    // Padding on both sides, text, gap and arrow. A text 60 px wide gives 40 + 60 + 8 = 108 px
    // plus the arrow.
    return {kPillPadX * 2 + fm.horizontalAdvance(text()) + kArrowGap + StrategistStyle::chipIcon,
            StrategistStyle::primaryHeight - AppTheme::space4};
}

void StrategistPrimaryButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setColorAt(0, StrategistStyle::gradientStart(m_busy));
    g.setColorAt(1, StrategistStyle::gradientEnd(m_busy));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    const QRectF box(rect());
    // A radius of half the height turns the ends into half circles, so the shape stays a pill if
    // the layout changes the height.
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    // A busy button gives no hover or press feedback, since a press would not submit.
    if (!m_busy && (isHovered() || isDown()))
        paintHoverOverlay(p, box.height() / 2);
    const QFont font = StrategistStyle::primaryAction().font();
    const int textWidth = QFontMetrics(font).horizontalAdvance(text());
    // Text, gap and arrow are centred as one group. In a button 200 px wide with 60 px of text,
    // 132 px minus the arrow is left over, and half of that goes before the text.
    const qreal x = (width() - textWidth - kArrowGap - StrategistStyle::chipIcon) / 2.0;
    p.setFont(font);
    p.setPen(StrategistStyle::onAccent());
    p.drawText(QRectF(x, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    LucideIcon::paint(p,
                      QRectF(x + textWidth + kArrowGap, (height() - StrategistStyle::chipIcon) / 2.0,
                             StrategistStyle::chipIcon, StrategistStyle::chipIcon),
                      Glyph::arrowRight, StrategistStyle::chipIcon, StrategistStyle::onAccent());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box, box.height() / 2, this);
}

StrategistLinkButton::StrategistLinkButton(const QString &label, QWidget *parent) : KitButton(parent)
{
    setText(label);
}

QSize StrategistLinkButton::sizeHint() const
{
    const QFontMetrics fm(StrategistStyle::link().font());
    return {fm.horizontalAdvance(text()) + AppTheme::space8, fm.height() + AppTheme::space8};
}

void StrategistLinkButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont font = StrategistStyle::link().font();
    // The underline is set here and not in sizeHint(); it does not change the text's advance
    // width, so the measured size still fits.
    font.setUnderline(true);
    p.setFont(font);
    p.setPen(isHovered() ? AppTheme::txtPrimary(this) : AppTheme::txtSecondary(this));
    p.drawText(QRectF(rect()), Qt::AlignCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
}

// Builds the whole widget tree once with empty labels. The texts and the checked chip come from
// the last two calls, so later updates through setDisplay() take the same path as the first fill.
QuestionCardPrimitive::QuestionCardPrimitive(QuestionCardDisplay display, QWidget *parent)
    : ElegantSurface(QMargins(StrategistStyle::sidePadding, StrategistStyle::questionPaddingTop,
                              StrategistStyle::sidePadding, StrategistStyle::questionPaddingTop),
                     parent),
      m_display(std::move(display))
{
    setObjectName(QStringLiteral("questionCardPrimitive"));
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppTheme::space16);

    auto *header = new QHBoxLayout;
    header->setSpacing(AppTheme::space12);
    header->addWidget(new SparklesAvatar(body), 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(AppTheme::space2);
    m_eyebrow = label(QString(), StrategistStyle::eyebrow(), &accentDark, body);
    m_subtitle = label(QString(), StrategistStyle::subtitle(), &AppTheme::txtSecondary, body);
    lines->addWidget(m_eyebrow);
    lines->addWidget(m_subtitle);
    header->addLayout(lines, 1);
    col->addLayout(header);

    m_question = label(QString(), StrategistStyle::question(), &AppTheme::txtPrimary, body);
    m_question->setObjectName(QStringLiteral("strategistQuestion"));
    col->addWidget(m_question);

    m_chipBox = new QWidget(body);
    new WrapRowLayout(m_chipBox, AppTheme::space8, AppTheme::space8);
    col->addWidget(m_chipBox);

    m_reasoningHeader = new ReasoningHeader(body);
    // Listening to clicked, not toggled, matters: toggleReasoning() calls setChecked(), which can
    // emit toggled but never clicked, so the slot cannot call itself.
    connect(m_reasoningHeader, &QAbstractButton::clicked, this, &QuestionCardPrimitive::toggleReasoning);
    col->addWidget(m_reasoningHeader, 0, Qt::AlignLeft);
    m_reasoningBox = new TintBox(body);
    auto *boxCol = new QVBoxLayout(m_reasoningBox);
    boxCol->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    boxCol->setSpacing(AppTheme::space8);
    m_reasoning = label(QString(), StrategistStyle::reasoningBody(), &AppTheme::txtSecondary, m_reasoningBox);
    boxCol->addWidget(m_reasoning);
    boxCol->addWidget(label(QStringLiteral("Source: ") + reasoningSourceText(), StrategistStyle::reasoningSource(),
                            &accentDark, m_reasoningBox));
    m_reasoningBox->setVisible(false);
    col->addWidget(m_reasoningBox);

    auto *bottom = new QHBoxLayout;
    m_useDefault = new StrategistLinkButton(QStringLiteral("Use default"), body);
    m_continue = new StrategistPrimaryButton(QStringLiteral("Continue"), body);
    QPointer<QuestionCardPrimitive> self(this);
    // The handler reads m_display at the time of the click, so a callback or default index
    // replaced by setDisplay() takes effect without reconnecting. An empty callback makes the
    // click do nothing.
    connect(m_useDefault, &QAbstractButton::clicked, this, [this] {
        if (!m_display.busy && m_display.onUseDefault)
            m_display.onUseDefault(m_display.defaultIndex);
    });
    connect(m_continue, &QAbstractButton::clicked, this, [this] {
        // The submitted index is the clamped one that sync() shows as checked, so an untouched
        // card submits its default.
        if (!m_display.busy && m_display.onSubmit)
            m_display.onSubmit(currentIndex(), m_freeText);
    });
    bottom->addWidget(m_useDefault, 0, Qt::AlignVCenter);
    bottom->addStretch(1);
    bottom->addWidget(m_continue);
    col->addLayout(bottom);
    setChild(body);
    attachShadow([this] { return AppTheme::shadowThemed(this); }, StrategistStyle::cardRadius);
    // The chips have to exist before sync(), which marks the current one as checked.
    rebuildChips();
    sync();
}

// An update with the same question and options, for instance one that only switches busy on, keeps
// both the chip widgets and the person's choice.
void QuestionCardPrimitive::setDisplay(QuestionCardDisplay display)
{
    // A new question is answered from its own default, never from an index of the last one.
    const bool fresh = display.question != m_display.question || display.options != m_display.options;
    // The comparison above has to come before this move; afterwards the old question and options
    // are gone.
    m_display = std::move(display);
    if (fresh) {
        m_chosen.reset();
        rebuildChips();
    }
    sync();
}

int QuestionCardPrimitive::currentIndex() const
{
    const int count = int(m_display.options.size());
    // With no options the upper bound below would be -1, and std::clamp is undefined when the
    // upper bound is less than the lower. Callers therefore get 0 for an empty list too.
    if (count == 0)
        return 0;
    // The person's choice wins over the default, and the result is kept inside the list. With
    // three options, nothing chosen and a default of 5, the result is 2.
    return std::clamp(m_chosen.value_or(m_display.defaultIndex), 0, count - 1);
}

void QuestionCardPrimitive::rebuildChips()
{
    // The chips are deleted at once, not with deleteLater(), so this must not run from inside a
    // chip's own signal. Their click handler calls sync() alone for that reason to hold.
    qDeleteAll(m_chips);
    m_chips.clear();
    for (int i = 0; i < m_display.options.size(); ++i) {
        auto *chip = new QuestionOptionChip(m_display.options.at(i), true, i == m_display.defaultIndex, m_chipBox);
        m_chipBox->layout()->addWidget(chip);
        // The index is captured by value and matches the option's position, because a changed
        // option list replaces the chips together with their handlers.
        connect(chip, &QAbstractButton::clicked, this, [this, i] {
            m_chosen = i;
            sync();
        });
        m_chips << chip;
    }
}

void QuestionCardPrimitive::sync()
{
    m_eyebrow->setText(m_display.eyebrow.value_or(QString()));
    // An absent eyebrow gives up its row, while one that is present but empty stays visible.
    m_eyebrow->setVisible(m_display.eyebrow.has_value());
    m_subtitle->setText(m_display.subtitle);
    m_question->setText(m_display.question);
    m_reasoning->setText(m_display.reasoning);
    const int current = currentIndex();
    for (int i = 0; i < m_chips.size(); ++i) {
        // setChecked() would emit toggled for each chip that changes; the blocker keeps this state
        // refresh from looking like user input to listeners.
        const QSignalBlocker block(m_chips.at(i));
        m_chips.at(i)->setChecked(i == current);
    }
    m_continue->setBusy(m_display.busy);
    m_useDefault->setCursor(m_display.busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// m_expanded is the reference, and the header is set from it. The click has already flipped the
// checkable header by itself, so setChecked() brings chevron and box back into agreement if they
// ever differ.
void QuestionCardPrimitive::toggleReasoning()
{
    m_expanded = !m_expanded;
    m_reasoningHeader->setChecked(m_expanded);
    m_reasoningBox->setVisible(m_expanded);
}

void QuestionCardPrimitive::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxDecoration box;
    box.fill = AppTheme::bgCard(this);
    box.setRadius(StrategistStyle::cardRadius);
    paintSurface(p, box);
}

void QuestionCardPrimitive::resizeEvent(QResizeEvent *event)
{
    ElegantSurface::resizeEvent(event);
    // The side padding depends on the window's width, not the card's, so a narrow card in a wide
    // window still gets the expanded padding.
    const bool expanded = window() && ResponsiveUtils::isExpandedWidth(window()->width());
    const int side = expanded ? StrategistStyle::sidePaddingExpanded : StrategistStyle::sidePadding;
    // Setting the padding only on a change avoids needless layout work, and further resize events,
    // on each resize.
    if (padding().left() != side)
        setPadding(QMargins(side, StrategistStyle::questionPaddingTop, side, StrategistStyle::questionPaddingTop));
    // A chip is at most as wide as the card's content; a longer label is cut.
    const int room = width() - padding().left() - padding().right();
    for (QuestionOptionChip *chip : std::as_const(m_chips)) {
        // The chip's minimum hint wins over the room: with 40 px of room and a minimum of 64, the
        // limit is 64. The check above skips widths that the padding uses up entirely, as can
        // happen before the first real layout.
        if (room > 0)
            chip->setMaximumWidth(std::max(chip->minimumSizeHint().width(), room));
    }
}

} // namespace solmek
