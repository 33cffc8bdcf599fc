/*
 * Builds and paints the card that puts one question to the user: option chips, a free-answer box,
 * a collapsible reason and two actions. A click on a chip goes through QuestionCard::pick(), which
 * tells every chip whether it is the chosen one. A click on the reasoning toggle goes out through
 * a callback and comes back as setOpen(), which turns the chevron and grows or shrinks the panel.
 * The two actions only run the callbacks given to the constructor. Animated parts keep a current
 * value that an animation updates, and they jump straight to the end state while they aren't
 * visible.
 */
#include "features/onboarding_lab/lab_question_card.h"

#include "features/onboarding_lab/lab_blocks.h"
#include "features/onboarding_lab/lab_compose_parts.h"
#include "features/onboarding_lab/lab_compose_style.h"
#include "kit/selectable_button_accessible.h"
#include "kit/text_color.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek::lab_strategize {

namespace {

using Style = LabComposeStyle;
using lab_compose::mix;

// These share one signature so that labText() and LabLink can be handed a rule for the colour,
// taking the widget as argument, instead of a fixed colour.
QColor primaryText(const QWidget *w) { return AppTheme::txtPrimary(w); }
QColor secondaryText(const QWidget *w) { return AppTheme::txtSecondary(w); }
QColor tertiaryText(const QWidget *w) { return AppTheme::txtTertiary(w); }
QColor deepAccent(const QWidget *w) { return Style::deepInk(w); }

// The free answer's box: tinted, its outline stronger while the editor has the focus.
class AnswerFrame : public QWidget {
public:
    explicit AnswerFrame(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("freeAnswer"));
        auto *row = new QVBoxLayout(this);
        row->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
        m_edit = new QPlainTextEdit(this);
        m_edit->setFrameShape(QFrame::NoFrame);
        m_edit->setPlaceholderText(QStringLiteral("Or write your own answer."));
        m_edit->setAccessibleName(QStringLiteral("Or write your own answer."));
        m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The viewport would otherwise fill itself with the palette's base colour and cover the
        // tinted box that the frame paints behind it. The transparent style sheet below serves the
        // same end.
        m_edit->viewport()->setAutoFillBackground(false);
        m_edit->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
        applyFont();
        connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { applyFont(); });
        // Focus events are delivered to the editor, while the outline that depends on them is
        // painted by this frame, so the frame has to listen in.
        m_edit->installEventFilter(this);
        // At most two lines.
        const QFontMetrics metrics(Style::answerHint().font());
        // Text lines, plus the document margin above and below, plus two spare pixels. With two
        // lines of 20 px spacing and Qt's default margin of 4 this gives 40 + 8 + 2 = 50. The
        // scroll bars are off, so longer text scrolls inside this fixed height.
        m_edit->setFixedHeight(Style::answerLines * metrics.lineSpacing() +
                               2 * int(m_edit->document()->documentMargin()) + 2);
        row->addWidget(m_edit);
        applyPalette();
        // The palette stores colours rather than rules, so it has to be filled again when the
        // theme changes.
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { applyPalette(); });
    }
    QPlainTextEdit *edit() const { return m_edit; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // update() only schedules a repaint, so paintEvent() reads hasFocus() after the focus has
        // moved. The event is passed on, not consumed, because the editor still needs it for its
        // cursor.
        if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            update();
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const bool focused = m_edit->hasFocus();
        paintRoundedBox(p, QRectF(rect()),
                        BoxStyle{.fill = Style::accentAt(0.04),
                                 .borderColor = Style::accentAt(focused ? 0.45 : 0.14),
                                 .borderWidth = focused ? Style::borderStrong : Style::hairline,
                                 .radius = Style::answerRadius});
    }

private:
    // The hint is slanted; what is typed stands upright.
    void applyFont()
    {
        QFont font = Style::answerHint().font();
        font.setItalic(m_edit->document()->isEmpty());
        // This runs on every edit, but the slant changes only when the text goes from empty to
        // non-empty or back. The comparison avoids setting an equal font again on the edits in
        // between.
        if (m_edit->font() != font)
            m_edit->setFont(font);
    }
    void applyPalette()
    {
        setPaletteColor(m_edit, QPalette::Text, &AppTheme::txtPrimary);
        setPaletteColor(m_edit, QPalette::PlaceholderText, &AppTheme::txtTertiary);
    }

    QPlainTextEdit *m_edit = nullptr;
};

// "Why I'm asking" with its chevron, which turns a quarter clockwise while open.
class ChevronToggle : public KitButton {
public:
    explicit ChevronToggle(QWidget *parent = nullptr) : KitButton(parent)
    {
        setObjectName(QStringLiteral("whyAsking"));
        setText(QStringLiteral("Why I'm asking"));
        setCursor(Qt::PointingHandCursor);
        m_turn = new QVariantAnimation(this);
        m_turn->setDuration(Style::selectMs);
        connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_angle = v.toReal();
            update();
        });
    }
    // Turns from the present angle, so a reversal halfway doesn't jump: closing at 30 degrees runs
    // from 30 to 0, not from 90.
    void setOpen(bool open)
    {
        const qreal target = open ? 90 : 0;
        // start() does nothing on an animation that is already running, so the old turn has to be
        // stopped before the new one can begin.
        m_turn->stop();
        if (!isVisible()) {
            m_angle = target;
            update();
            return;
        }
        m_turn->setStartValue(m_angle);
        m_turn->setEndValue(target);
        m_turn->start();
    }
    qreal angle() const { return m_angle; }
    // Adds up what paintEvent() draws, glyph, gap and text, plus a few spare pixels. A change to
    // the drawing there needs the same change here.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(Style::whyAsking().font());
        return {Style::chevronGlyph + AppTheme::space6 + metrics.horizontalAdvance(text()) + 2,
                qMax(Style::chevronGlyph, metrics.height()) + 4};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF glyph(0, (height() - Style::chevronGlyph) / 2.0, Style::chevronGlyph, Style::chevronGlyph);
        p.save();
        // Moves the origin to the glyph's centre, rotates, and moves it back, so the chevron spins
        // in place instead of swinging around the widget's corner. Positive angles run clockwise
        // in Qt, so at 90 degrees the right-pointing chevron points down. The surrounding save and
        // restore keep the label unrotated.
        p.translate(glyph.center());
        p.rotate(m_angle);
        p.translate(-glyph.center());
        LucideIcon::paint(p, glyph, Glyph::chevronRight, Style::chevronGlyph, AppTheme::txtTertiary(this));
        p.restore();
        p.setFont(Style::whyAsking().font());
        p.setPen(AppTheme::txtSecondary(this));
        p.drawText(QRectF(glyph.right() + AppTheme::space6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                   text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
    }

private:
    qreal m_angle = 0;
    QVariantAnimation *m_turn = nullptr;
};

} // namespace

OptionChip::OptionChip(const QString &label, bool recommended, QWidget *parent)
    : KitButton(parent), m_recommended(recommended)
{
    // Presented to assistive technology as a radio button, matching the one-of-many choice that
    // QuestionCard::pick() enforces.
    SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    setText(label);
    setCursor(Qt::PointingHandCursor);
    m_change = new QVariantAnimation(this);
    m_change->setDuration(Style::selectMs);
    connect(m_change, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_selection = v.toReal();
        update();
    });
}

void OptionChip::setSelected(bool selected)
{
    // Comes before the early return so that the accessible state is set even when the chip's own
    // flag doesn't change, as for a chip that is created unselected.
    SelectableButtonAccessible::setSelected(this, selected);
    if (selected == m_selected)
        return;
    // The flag switches at once, while `m_selection` travels between 0 and 1 and drives the
    // colours in paintEvent().
    m_selected = selected;
    const qreal target = selected ? 1.0 : 0.0;
    m_change->stop();
    updateGeometry();
    // Nobody would see the fade on a chip that isn't visible, so it takes its end state directly.
    // This is the path taken for the initial selection, which is set while the card is being
    // built.
    if (!isVisible()) {
        m_selection = target;
        update();
        return;
    }
    m_change->setStartValue(m_selection);
    m_change->setEndValue(target);
    m_change->start();
}

QSize OptionChip::sizeHint() const
{
    // Measures with the selected label style in either state. The hint is then the same before and
    // after a click, and choosing a chip doesn't make the row wrap differently.
    const QFontMetrics label(Style::optionLabel(true).font());
    int w = Style::optionPadH + Style::optionGlyph + AppTheme::space8 + label.horizontalAdvance(text()) + 1;
    if (m_recommended) {
        const QFontMetrics badge(Style::recommended().font());
        // The gap before the badge, then its padding, text and padding, in step with the rectangle
        // that paintEvent() computes.
        w += AppTheme::space8 + AppTheme::space6 + badge.horizontalAdvance(QStringLiteral("recommended")) +
             AppTheme::space6;
    }
    w += Style::optionPadH;
    return {w, Style::optionPadV + qMax(Style::optionGlyph, label.height()) + Style::optionPadV};
}

void OptionChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Two kinds of change are mixed below: colours blend with `t`, while the border width, the
    // icon and the label style follow `m_selected` and switch at the first repaint.
    const qreal t = m_selection;
    const QRectF box = QRectF(rect());
    paintRoundedBox(p, box,
                    BoxStyle{.fill = mix(Style::accentAt(0.04), Style::accentAt(0.14), t),
                             .borderColor = mix(Style::accentAt(0.16), Style::accentAt(0.50), t),
                             .borderWidth = m_selected ? Style::borderStrong : Style::hairline,
                             .radius = Style::optionRadius});
    const QRectF glyph(Style::optionPadH, (box.height() - Style::optionGlyph) / 2, Style::optionGlyph,
                       Style::optionGlyph);
    LucideIcon::paint(p, glyph, m_selected ? Glyph::circleCheck : Glyph::circle, Style::optionGlyph,
                      mix(AppTheme::txtTertiary(this), Style::deepInk(this), t));
    const TextStyle labelStyle = Style::optionLabel(m_selected);
    p.setFont(labelStyle.font());
    p.setPen(mix(AppTheme::txtPrimary(this), Style::deepInk(this), t));
    const qreal labelLeft = glyph.right() + AppTheme::space8;
    // Uses the style actually drawn, so the badge sits right after the visible label even though
    // sizeHint() reserved room for the selected style.
    const qreal labelWidth = QFontMetrics(labelStyle.font()).horizontalAdvance(text()) + 1;
    p.drawText(QRectF(labelLeft, 0, labelWidth, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (m_recommended) {
        const QString badgeText = QStringLiteral("recommended");
        const QFontMetrics metrics(Style::recommended().font());
        // The badge is four pixels taller than its text and centred in the chip. In a chip 36 high
        // with 14 px text it is 18 high and starts at (36 - 14 - 4) / 2 = 9.
        const QRectF badge(labelLeft + labelWidth + AppTheme::space8, (box.height() - metrics.height() - 4) / 2,
                           metrics.horizontalAdvance(badgeText) + 2 * AppTheme::space6, metrics.height() + 4);
        paintRoundedBox(p, badge, BoxStyle{.fill = Style::accentAt(0.10), .radius = Style::recommendedRadius});
        p.setFont(Style::recommended().font());
        p.setPen(Style::deepInk(this));
        p.drawText(badge, Qt::AlignCenter, badgeText);
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box, Style::optionRadius, this);
}

ReasoningChevron::ReasoningChevron(const QString &reasoning, const QString &source, std::function<void()> onToggle,
                                   QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *toggle = new ChevronToggle(this);
    m_toggle = toggle;
    // The click doesn't open anything by itself. The owner's callback must call setOpen(), which
    // keeps the decision in one place. The callback is run without a check, so it must not be
    // empty.
    connect(toggle, &QAbstractButton::clicked, this, [onToggle = std::move(onToggle)] { onToggle(); });
    column->addWidget(toggle, 0, Qt::AlignLeft);

    // The panel wraps the box so that the gap under the toggle belongs to the part that collapses.
    // With the margin on the outer column, a closed panel would leave an empty strip.
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("reasoningPanel"));
    auto *panelColumn = new QVBoxLayout(m_panel);
    panelColumn->setContentsMargins(0, AppTheme::space8, 0, 0);
    auto *box = new LabBox([](const QWidget *) {
        return BoxStyle{.fill = Style::accentAt(0.04),
                        .borderColor = Style::accentAt(0.10),
                        .borderWidth = Style::hairline,
                        .radius = Style::reasoningRadius};
    });
    auto *inner = new QVBoxLayout(box);
    inner->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    inner->setSpacing(AppTheme::space8);
    auto *reason = labText(reasoning, Style::reasoning(), secondaryText);
    reason->setObjectName(QStringLiteral("reasoningText"));
    inner->addWidget(reason);
    auto *cited = labText(QStringLiteral("Source: ") + source, Style::source(), deepAccent);
    cited->setObjectName(QStringLiteral("reasoningSource"));
    inner->addWidget(cited);
    panelColumn->addWidget(box);
    column->addWidget(m_panel);
    // Starts closed in both senses: hidden, and capped at zero height, so that the first show()
    // reveals nothing until the animation raises the cap.
    m_panel->setMaximumHeight(0);
    m_panel->hide();

    m_grow = new QVariantAnimation(this);
    m_grow->setDuration(Style::reasoningMs);
    m_grow->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_grow, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { m_panel->setMaximumHeight(v.toInt()); });
    // Runs only when the animation reaches its end, not when setOpen() stops it, so a reversal
    // midway doesn't hide the panel. After opening, the cap is lifted entirely; otherwise text
    // that wraps onto more lines in a narrower card would be cut off at the old height.
    connect(m_grow, &QVariantAnimation::finished, this, [this] {
        if (!m_open)
            m_panel->hide();
        else
            m_panel->setMaximumHeight(QWIDGETSIZE_MAX);
    });
}

void ReasoningChevron::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    // The cast holds because the constructor stores a ChevronToggle in `m_toggle`.
    static_cast<ChevronToggle *>(m_toggle)->setOpen(open);
    // The reason text wraps, so its height depends on the width available. The layout is asked for
    // the height at the current width, and the plain size hint serves only when it has no such
    // dependence.
    const int full = m_panel->layout()->hasHeightForWidth() ? m_panel->layout()->heightForWidth(width())
                                                            : m_panel->sizeHint().height();
    // Read before the panel is shown or the animation restarted, so that a reversal continues from
    // what is on screen. Closing a panel that has grown to 60 of 120 runs from 60 to 0, and a
    // hidden panel starts at 0.
    const int from = m_panel->isVisible() ? m_panel->height() : 0;
    m_grow->stop();
    if (open)
        m_panel->show();
    // Tests this widget, not the panel. While it isn't visible the end state is applied directly,
    // with the same final cap and visibility that the finished handler would leave.
    if (!isVisible()) {
        m_panel->setMaximumHeight(open ? QWIDGETSIZE_MAX : 0);
        m_panel->setVisible(open);
        return;
    }
    m_grow->setStartValue(from);
    m_grow->setEndValue(open ? full : 0);
    m_grow->start();
}

PrimaryActionButton::PrimaryActionButton(const QString &label, char32_t glyph, std::function<void()> onTap,
                                         QWidget *parent)
    : KitButton(parent), m_glyph(glyph)
{
    setObjectName(QStringLiteral("questionPrimary"));
    setText(label);
    setCursor(Qt::PointingHandCursor);
    // `onTap` is moved into the connection and called without a check, so callers have to pass a
    // callable function.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

QSize PrimaryActionButton::sizeHint() const
{
    const QFontMetrics metrics(Style::primaryLabel().font());
    // Room below for the glow.
    return {Style::primaryPadH + metrics.horizontalAdvance(text()) + AppTheme::space6 + Style::chipGlyph +
                Style::primaryPadH + 2 * AppTheme::space8,
            Style::primaryPadV + qMax(Style::chipGlyph, metrics.height()) + Style::primaryPadV + AppTheme::space12};
}

void PrimaryActionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Top and bottom insets add up to space12, the height that sizeHint() adds, so the pill keeps
    // its full padding. Most of that goes below, where the shadow falls.
    const QRectF pill = QRectF(rect()).adjusted(AppTheme::space8, AppTheme::space2, -AppTheme::space8,
                                                -AppTheme::space12 + AppTheme::space2);
    paintRoundedBox(p, pill,
                    BoxStyle{.fill = Style::accent(),
                             .radius = pill.height() / 2,
                             .shadows = {BoxShadow{Style::accentAt(0.25), QPointF(0, 2), 8, 0}}});
    // The call above lays down the shadow with a solid fill; the gradient is then drawn over that
    // fill with the same shape and rounding, so only the shadow of the first pass stays visible
    // around it.
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::accentGradient(pill));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QFontMetrics metrics(Style::primaryLabel().font());
    // Label, gap and glyph are centred as one group, so they stay in the middle if the layout
    // makes the button wider than its hint.
    const qreal contentWidth = metrics.horizontalAdvance(text()) + AppTheme::space6 + Style::chipGlyph;
    const qreal left = pill.left() + (pill.width() - contentWidth) / 2;
    p.setFont(Style::primaryLabel().font());
    p.setPen(AppTheme::onAccent());
    p.drawText(QRectF(left, pill.top(), metrics.horizontalAdvance(text()) + 1, pill.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text());
    const QRectF glyph(left + metrics.horizontalAdvance(text()) + AppTheme::space6,
                       pill.top() + (pill.height() - Style::chipGlyph) / 2, Style::chipGlyph, Style::chipGlyph);
    LucideIcon::paint(p, glyph, m_glyph, Style::chipGlyph, AppTheme::onAccent());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, pill, pill.height() / 2, this);
}

QuestionCard::QuestionCard(const StrategistQuestion &question, const QString &label, const QString &goalName,
                           bool isLast, std::function<void()> onContinue, std::function<void()> onUseDefault,
                           QWidget *parent)
    : QWidget(parent), m_question(question)
{
    setObjectName(QStringLiteral("questionCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The widgets in this row are created without a parent. They become children of the card,
    // which then deletes them, when the row is added to the column that is installed on it.
    auto *head = new QHBoxLayout;
    head->setSpacing(AppTheme::space12);
    head->addWidget(new lab_compose::SparklesAvatar(lab_compose::SparklesAvatar::Tone::soft, false), 0, Qt::AlignTop);
    auto *headText = new QVBoxLayout;
    headText->setSpacing(AppTheme::space2);
    auto *labelText = labText(label, Style::questionLabel(), deepAccent);
    labelText->setObjectName(QStringLiteral("questionLabel"));
    headText->addWidget(labelText);
    auto *goal = labText(QStringLiteral("For your goal: ") + goalName, Style::goalLine(), secondaryText);
    goal->setObjectName(QStringLiteral("questionGoal"));
    headText->addWidget(goal);
    head->addLayout(headText, 1);
    column->addLayout(head);

    column->addSpacing(AppTheme::space20);
    auto *prompt = labText(question.prompt, Style::prompt(), primaryText);
    prompt->setObjectName(QStringLiteral("questionPrompt"));
    column->addWidget(prompt);

    column->addSpacing(AppTheme::space20);
    auto *choices = new QWidget(this);
    choices->setObjectName(QStringLiteral("questionOptions"));
    choices->setAccessibleName(question.prompt);
    auto *wrap = new WrapRowLayout(choices, AppTheme::space8, AppTheme::space8);
    for (int i = 0; i < question.options.size(); ++i) {
        // The index `i` ties everything together: the recommended mark, the object name, the click
        // handler and the position in `m_options`. A `defaultIndex` outside the list simply leaves
        // every chip without the mark.
        auto *chip = new OptionChip(question.options.at(i), i == question.defaultIndex, choices);
        chip->setObjectName(QStringLiteral("option:") + QString::number(i));
        chip->setSelected(i == effectiveSelection());
        // `i` is captured by value, since the loop variable is gone by the time a chip is clicked.
        connect(chip, &QAbstractButton::clicked, this, [this, i] { pick(i); });
        wrap->addWidget(chip);
        m_options.append(chip);
    }
    column->addWidget(choices);

    column->addSpacing(AppTheme::space16);
    auto *answer = new AnswerFrame(this);
    m_answer = answer->edit();
    column->addWidget(answer);

    column->addSpacing(AppTheme::space20);
    // The lambda reads `m_reasoning` through `this` when the toggle is clicked, by which time the
    // assignment has been made. Capturing the pointer's value here would capture it before it is
    // set.
    m_reasoning = new ReasoningChevron(question.reasoning, question.source,
                                       [this] { m_reasoning->setOpen(!m_reasoning->isOpen()); });
    column->addWidget(m_reasoning);

    // The pill starts space2 below the top of its button, so that much is taken off the gap above
    // the row.
    column->addSpacing(AppTheme::space24 - AppTheme::space2);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(AppTheme::space12);
    // A click only runs the caller's callback; the chip selection isn't changed here.
    auto *useDefault = new lab_compose::LabLink(
        QStringLiteral("Use default"), Style::useDefault(), tertiaryText,
        [](const QWidget *w) { return Style::tertiaryAt(w, 0.40); }, std::move(onUseDefault));
    useDefault->setObjectName(QStringLiteral("useDefault"));
    m_useDefault = useDefault;
    actions->addWidget(useDefault, 0, Qt::AlignLeft | Qt::AlignVCenter);
    actions->addStretch(1);
    // The last question gets both its own wording and its own glyph, so the two choices on
    // `isLast` have to stay paired.
    m_primary = new PrimaryActionButton(isLast ? QStringLiteral("Continue composing") : QStringLiteral("Continue"),
                                        isLast ? Glyph::sparkles : Glyph::arrowRight, std::move(onContinue));
    actions->addWidget(m_primary, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(actions);

    // The button already brings space12 of height beyond its pill, mostly below it for the glow,
    // so the spacing before the last line is reduced by that amount.
    column->addSpacing(AppTheme::space16 - AppTheme::space12);
    auto *still = labText(QStringLiteral("I'm still composing in the background while you decide."),
                          Style::stillComposing(), tertiaryText, true);
    still->setObjectName(QStringLiteral("stillComposing"));
    still->setAlignment(Qt::AlignHCenter);
    column->addWidget(still);
}

// Tells every chip its state, which keeps at most one selected. Chips whose state doesn't change
// return early, so going from option 0 to option 2 fades those two and leaves option 1 still.
// Clicking the chosen chip again keeps it chosen, and the free answer's text is left as it is.
void QuestionCard::pick(int index)
{
    m_selected = index;
    for (int i = 0; i < m_options.size(); ++i)
        m_options.at(i)->setSelected(i == index);
}

} // namespace solmek::lab_strategize
