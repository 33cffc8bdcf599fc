/*
 * Asks one question in one of four forms and reports the answer through a callback. QuestionCard
 * picks the view for the kind and forwards its answers; QuestionView builds the chips, text field
 * or Yes and No buttons inside a QuestionCardShell, which holds the title and the Continue button.
 * Chip and text edits run through sync(), which refreshes the helper line and gives the shell a
 * submit action only while the answer is complete. m_picked, in pick order, is what gets
 * submitted, so a rebuild sets the chips from it before their signals are connected.
 */
#include "features/onboarding/question_card.h"

#include "features/onboarding/strategist_style.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <QVariantAnimation>
#include <cmath>

namespace solmek {

namespace {

// A straight blend of each channel, alpha included, with t = 0 giving from and t = 1 giving to.
// Alpha 0.2 to 1.0 at t = 0.5 gives 0.6, so a translucent fill can fade into a solid one.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(
        from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
        from.blueF() + (to.blueF() - from.blueF()) * t, from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

constexpr int kChipPadX = 14;
constexpr int kChipGap = 8;
constexpr int kTagPadX = 6;

} // namespace

QuestionOptionChip::QuestionOptionChip(const QString &label, bool exclusive, bool recommended, QWidget *parent)
    : KitButton(parent), m_recommended(recommended)
{
    setCheckable(true);
    // Qt groups auto-exclusive buttons by parent, so radio chips must share one parent that holds
    // no other question's chips.
    setAutoExclusive(exclusive);
    setText(label);
    // The tag is only painted, so a screen reader learns of it through the name.
    setAccessibleName(recommended ? label + QStringLiteral(", recommended") : label);
    setFont(StrategistStyle::chipLabel(true).font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_anim = new QVariantAnimation(this);
    m_anim->setDuration(StrategistStyle::chipAnimMs);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_mix = v.toReal();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // Starts from the colour mix now on show, not from 0 or 1: a chip switched off at 0.4 runs
        // from 0.4 down to 0, without a jump.
        m_anim->stop();
        m_anim->setStartValue(m_mix);
        m_anim->setEndValue(on ? 1.0 : 0.0);
        m_anim->start();
    });
}

QSize QuestionOptionChip::sizeHint() const
{
    // Measured in the selected (heavier) weight, so a pick never cuts the label.
    const QFontMetricsF label(font());
    // Text 50.3 px wide asks for 28 padding + 8 gap + 51 + 1 = 88 px plus the icon. Rounding up
    // and the spare pixel keep the label from being elided at its own preferred size.
    int w = kChipPadX * 2 + StrategistStyle::chipIcon + kChipGap + int(std::ceil(label.horizontalAdvance(text()))) + 1;
    if (m_recommended) {
        QFont tagFont = font();
        tagFont = StrategistStyle::recommendedTag().applyTo(tagFont);
        const QFontMetricsF tag(tagFont);
        // A tag text 60.2 px wide adds 8 + 12 + 61 + 1 = 82 px.
        w += kChipGap + kTagPadX * 2 + int(std::ceil(tag.horizontalAdvance(QStringLiteral("recommended")))) + 1;
    }
    return {w, StrategistStyle::chipHeight};
}

QSize QuestionOptionChip::minimumSizeHint() const
{
    // The floor keeps the padding and icon and leaves the label a space as wide as the chip is
    // high. QuestionView::resizeEvent() never caps a chip below this.
    return {kChipPadX * 2 + StrategistStyle::chipIcon + kChipGap + StrategistStyle::chipHeight,
            StrategistStyle::chipHeight};
}

void QuestionOptionChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = m_mix;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(mix(StrategistStyle::chipBorder(false), StrategistStyle::chipBorder(true), t), 1));
    const QColor selectedFill = m_filled ? StrategistStyle::accent() : StrategistStyle::chipFill(true);
    p.setBrush(mix(StrategistStyle::chipFill(false), selectedFill, t));
    p.drawRoundedRect(box, StrategistStyle::chipRadius, StrategistStyle::chipRadius);
    if (isHovered() && isEnabled())
        paintHoverOverlay(p, StrategistStyle::chipRadius);

    const QColor selectedInk = m_filled ? StrategistStyle::filledPillInk() : StrategistStyle::accentInk(this);
    const QColor ink = mix(AppTheme::txtPrimary(this), selectedInk, t);
    const QColor iconInk = mix(AppTheme::txtTertiary(this), selectedInk, t);
    qreal x = kChipPadX;
    const QRectF iconRect(x, (height() - StrategistStyle::chipIcon) / 2.0, StrategistStyle::chipIcon,
                          StrategistStyle::chipIcon);
    // The icon changes at once with the checked state, while its colour follows the running
    // animation.
    LucideIcon::paint(p, iconRect, isChecked() ? Glyph::circleCheck : Glyph::circle, StrategistStyle::chipIcon,
                      iconInk);
    x += StrategistStyle::chipIcon + kChipGap;

    int tagWidth = 0;
    const QFont tagFont = StrategistStyle::recommendedTag().applyTo(font());
    const QString tag = QStringLiteral("recommended");
    if (m_recommended)
        tagWidth = int(std::ceil(QFontMetricsF(tagFont).horizontalAdvance(tag))) + 1 + kTagPadX * 2;
    p.setFont(StrategistStyle::chipLabel(isChecked()).applyTo(font()));
    // The label gets what the tag leaves over, so in a narrow chip the label is shortened and the
    // tag stays whole. With x at 40, a width of 200 and an 80 px tag, room is 200 - 40 - 14 - 88 =
    // 58. It can fall below zero, hence the max() in the elision.
    const int room = int(width() - x - kChipPadX - (m_recommended ? tagWidth + kChipGap : 0));
    const QString shown = p.fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, room));
    p.setPen(ink);
    const QRectF labelRect(x, 0, room, height());
    p.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (m_recommended) {
        // Placed after the text as drawn, so the tag follows a shortened label closely.
        const qreal tx = x + p.fontMetrics().horizontalAdvance(shown) + kChipGap;
        const QFontMetrics tm(tagFont);
        const QRectF tagRect(tx, (height() - tm.height() - 4) / 2.0, tagWidth, tm.height() + 4);
        p.setPen(Qt::NoPen);
        p.setBrush(StrategistStyle::chipFill(true));
        p.drawRoundedRect(tagRect, tagRect.height() / 2, tagRect.height() / 2);
        p.setFont(tagFont);
        p.setPen(StrategistStyle::accentInk(this));
        p.drawText(tagRect, Qt::AlignCenter, tag);
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box, StrategistStyle::chipRadius, this);
}

void QuestionOptionChip::focusInEvent(QFocusEvent *event)
{
    // An exclusive button taking the focus takes Tab from its siblings, so Tab would pass over
    // every pill but this one; each pill stays a tab stop, read in its order.
    KitButton::focusInEvent(event);
    if (!autoExclusive() || !parentWidget())
        return;
    // Adds the Tab flag and keeps the other focus flags, for this chip and its siblings under the
    // same parent only.
    for (auto *chip : parentWidget()->findChildren<QuestionOptionChip *>(Qt::FindDirectChildrenOnly))
        chip->setFocusPolicy(Qt::FocusPolicy(chip->focusPolicy() | Qt::TabFocus));
}

void QuestionOptionChip::setFilledWhenSelected(bool filled)
{
    m_filled = filled;
    update();
}

void QuestionOptionChip::setAnimationMs(int ms) { m_anim->setDuration(ms); }

QuestionCardShell::QuestionCardShell(const QString &title, const std::optional<QString> &subtitle, bool showSubmit,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("questionCardShell"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The subtitle depends on the title: when the title is empty, neither of them nor the gap
    // below is made.
    if (!title.isEmpty()) {
        m_title = new ElegantSurfaceLabel(title, StrategistStyle::shellTitle(), &AppTheme::txtPrimary, this);
        m_title->setObjectName(QStringLiteral("questionCardQuestion"));
        // Plain text, so markup in a question shows as typed instead of being rendered.
        m_title->setTextFormat(Qt::PlainText);
        m_title->setWordWrap(true);
        m_column->addWidget(m_title);
        if (subtitle && !subtitle->isEmpty()) {
            m_subtitle =
                new ElegantSurfaceLabel(*subtitle, StrategistStyle::shellSubtitle(), &AppTheme::txtTertiary, this);
            m_subtitle->setObjectName(QStringLiteral("questionCardRationale"));
            m_subtitle->setTextFormat(Qt::PlainText);
            m_subtitle->setWordWrap(true);
            m_column->addSpacing(AppTheme::space4);
            m_column->addWidget(m_subtitle);
        }
        m_column->addSpacing(StrategistStyle::shellTitleGap);
    }
    if (showSubmit) {
        // The button looks up m_action when pressed, so setSubmit() can swap the action without
        // reconnecting. It joins the layout only in setBody(), below the body.
        m_submit = new CleanButton(
            QStringLiteral("Continue"),
            [this] {
                if (m_action)
                    m_action();
            },
            CleanButtonVariant::primary, this);
        m_submit->setFixedHeight(StrategistStyle::shellButtonHeight);
    }
}

// Meant to be called once per shell, as each call appends to the column. The body becomes the
// shell's child and is deleted with it.
void QuestionCardShell::setBody(QWidget *body)
{
    body->setParent(this);
    m_column->addWidget(body);
    if (m_submit) {
        // The button was created before the body's fields, so it has to be moved behind them for
        // Tab to reach it last.
        moveToTabEnd(m_submit);
        m_column->addSpacing(StrategistStyle::shellSubmitGap);
        m_column->addWidget(m_submit, 0, Qt::AlignRight);
    }
}

void QuestionCardShell::setSubmit(std::function<void()> action, bool submitting)
{
    m_action = std::move(action);
    if (!m_submit)
        return;
    m_submit->setText(submitting ? QStringLiteral("Saving…") : QStringLiteral("Continue"));
    // An empty action means the answer isn't complete, and it disables the button just as saving
    // does.
    m_submit->setEnabled(m_action && !submitting);
}

QuestionView::QuestionView(QuestionCardInputs inputs, OnAnswer onAnswer, bool submitting, QWidget *parent)
    : QWidget(parent), m_in(std::move(inputs)), m_onAnswer(std::move(onAnswer)), m_busy(submitting)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    build(true);
}

void QuestionView::setInputs(QuestionCardInputs inputs)
{
    // The user's picks and text stay; the initial value and draft were read once, at the start.
    const QString text = m_text ? m_text->text() : QString();
    // Compared before m_in is overwritten, since it decides whether picks and text still fit.
    const bool sameKind = inputs.kind == m_in.kind;
    m_in = std::move(inputs);
    if (!sameKind)
        m_picked.clear();
    // Made while the old widgets are still in place, because hiding the shell below takes the
    // focus away from anything inside it.
    const FocusKeeper focus(this, this);
    if (m_shell) {
        // Hidden at once because deleteLater() waits for the event loop, and until then the old
        // shell would show beside the new one.
        m_shell->hide();
        m_shell->deleteLater();
    }
    // These all point into the old shell. build() sets only the ones its kind uses, so one left
    // over would have sync() or setBusy() touch a deleted widget.
    m_shell = nullptr;
    m_chips.clear();
    m_text = nullptr;
    m_helper = nullptr;
    m_continue = m_yes = m_no = nullptr;
    m_confirmRow = nullptr;
    build(false);
    // Typed text returns only to a field of the same kind; otherwise the new field stays as
    // build() made it.
    if (sameKind && m_text)
        m_text->setText(text);
}

// Makes the shell and body for the current kind. first is true only from the constructor, when the
// initial value is read; on a rebuild the chips are set from m_picked instead, and setInputs()
// puts the text back.
void QuestionView::build(bool first)
{
    const QuestionCardKind kind = m_in.kind;
    const bool confirmation = kind == QuestionCardKind::confirmation;
    m_shell = new QuestionCardShell(m_in.question, m_in.rationale, !confirmation, this);
    layout()->addWidget(m_shell);
    m_continue = m_shell->submitButton();

    // Has no parent until setBody() hands it to the shell at the end.
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    const bool choice = kind == QuestionCardKind::multiSelect || kind == QuestionCardKind::radio;
    // The note replaces only the chips. If free text is allowed its field still follows, and the
    // question can be answered there.
    if (choice && m_in.options.isEmpty()) {
        auto *none = new ElegantSurfaceLabel(QStringLiteral("No options provided."), StrategistStyle::helperLine(),
                                             &AppTheme::txtTertiary, body);
        none->setObjectName(QStringLiteral("questionCardNoOptions"));
        bodyColumn->addWidget(none);
    } else if (choice) {
        auto *chipBox = new QWidget(body);
        auto *wrap = new WrapRowLayout(chipBox, AppTheme::space8, AppTheme::space8);
        const bool radio = kind == QuestionCardKind::radio;
        for (qsizetype i = 0; i < m_in.options.size(); ++i) {
            const QuestionCardOption &option = m_in.options.at(i);
            auto *chip = new QuestionOptionChip(option.label, radio, false, chipBox);
            chip->setObjectName((radio ? QStringLiteral("radio-") : QStringLiteral("multi-select-")) + option.value);
            chip->setFilledWhenSelected(!radio);
            chip->setAnimationMs(StrategistStyle::pillAnimMs);
            wrap->addWidget(chip);
            // Chip i belongs to option i. The toggle handler, the rebuild and restoreEdits() all
            // rely on the two lists keeping the same order.
            m_chips << chip;
        }
        // The radio's initial value, when an option carries it exactly.
        if (first && radio && m_in.initialValue) {
            for (qsizetype i = 0; i < m_in.options.size(); ++i) {
                if (m_in.options.at(i).value == *m_in.initialValue) {
                    m_chips.at(i)->setChecked(true);
                    // Set by hand because the chip's signal isn't connected yet and wouldn't
                    // record the pick.
                    m_picked = {m_in.options.at(i).value};
                    break;
                }
            }
        }
        if (!first) {
            if (radio && m_picked.size() > 1)
                m_picked = m_picked.mid(0, 1);
            for (qsizetype i = 0; i < m_chips.size(); ++i)
                m_chips.at(i)->setChecked(m_picked.contains(m_in.options.at(i).value));
        }
        // Connected last, so the checks made above neither change m_picked nor emit edited().
        for (qsizetype i = 0; i < m_chips.size(); ++i)
            connect(m_chips.at(i), &QAbstractButton::toggled, this, [this, i](bool on) { onChipToggled(int(i), on); });
        bodyColumn->addWidget(chipBox);
    }
    if (kind == QuestionCardKind::prose || (choice && m_in.allowFreeText)) {
        ElegantTextFieldOptions field;
        if (kind == QuestionCardKind::prose) {
            field.hint = m_in.placeholder.value_or(QStringLiteral("Tell us in your own words…"));
            field.minLines = std::max(1, m_in.minLines);
            // At least one line, and never a maximum below the minimum: 0 and 0 become 1 and 1,
            // while a minimum of 5 with a maximum of 3 becomes 5 and 5.
            field.maxLines = std::max(std::max(1, m_in.minLines), m_in.maxLines);
        } else {
            field.label = QStringLiteral("Other");
            field.hint = kind == QuestionCardKind::radio ? QStringLiteral("Or describe in your own words")
                                                         : QStringLiteral("Add anything else worth knowing");
            field.minLines = 2;
            field.maxLines = 4;
        }
        // Typing can complete or undo an answer, so the Continue button is worked out again on
        // each change.
        field.onChanged = [this](const QString &) {
            sync();
            Q_EMIT edited();
        };
        m_text = new ElegantTextField(field, body);
        if (kind == QuestionCardKind::prose) {
            // A prose field has no label, so its hint serves as the name for screen readers.
            m_text->editor()->setAccessibleName(*field.hint);
            if (first && m_in.initialValue)
                m_text->setText(*m_in.initialValue);
        } else {
            bodyColumn->addSpacing(AppTheme::space16);
        }
        bodyColumn->addWidget(m_text);
    }
    if (kind == QuestionCardKind::multiSelect) {
        m_helper = new ElegantSurfaceLabel(QString(), StrategistStyle::helperLine(), &AppTheme::txtTertiary, body);
        m_helper->setObjectName(QStringLiteral("questionCardHelper"));
        m_helper->setWordWrap(true);
        bodyColumn->addSpacing(AppTheme::space8);
        bodyColumn->addWidget(m_helper);
    }
    if (confirmation) {
        // Yes and No each submit straight away, which is why a confirmation's shell is made
        // without a Continue button.
        m_yes = new CleanButton(
            QStringLiteral("Yes"), [this] { submit(true); }, CleanButtonVariant::primary, body);
        m_no = new CleanButton(
            QStringLiteral("No"), [this] { submit(false); }, CleanButtonVariant::primary, body);
        m_yes->setFixedHeight(StrategistStyle::shellButtonHeight);
        m_no->setFixedHeight(StrategistStyle::shellButtonHeight);
        m_confirmRow = new QBoxLayout(QBoxLayout::LeftToRight);
        m_confirmRow->setSpacing(AppTheme::space8);
        bodyColumn->addLayout(m_confirmRow);
        // A rebuild may bring no resize event, so the new buttons take the arrangement worked out
        // last.
        placeConfirmButtons();
    }
    m_shell->setBody(body);
    // Gives the new buttons the current busy state and, through sync(), fills the helper line and
    // sets the submit action for the finished body.
    setBusy(m_busy);
}

void QuestionView::placeConfirmButtons()
{
    // Only the layout items and the stretch are deleted; the buttons belong to the body and are
    // added again below.
    while (m_confirmRow->count() > 0)
        delete m_confirmRow->takeAt(0);
    // Stacked, each button spans the width.
    const QSizePolicy::Policy across = m_sideBySide ? QSizePolicy::Preferred : QSizePolicy::Expanding;
    for (CleanButton *button : {m_yes, m_no})
        button->setSizePolicy(across, QSizePolicy::Fixed);
    // Side by side, Yes sits at the right edge with No before it; stacked, Yes comes first.
    if (m_sideBySide) {
        m_confirmRow->setDirection(QBoxLayout::LeftToRight);
        m_confirmRow->addStretch(1);
        m_confirmRow->addWidget(m_no);
        m_confirmRow->addWidget(m_yes);
    } else {
        m_confirmRow->setDirection(QBoxLayout::TopToBottom);
        m_confirmRow->addWidget(m_yes);
        m_confirmRow->addWidget(m_no);
    }
}

void QuestionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A long option is cut rather than pushed past the card.
    for (QuestionOptionChip *chip : std::as_const(m_chips))
        chip->setMaximumWidth(std::max(chip->minimumSizeHint().width(), width()));
    if (m_confirmRow) {
        const bool side = width() >= StrategistStyle::confirmSideBySideWidth;
        // The buttons are laid out again only when the width crosses the limit, not on every
        // resize.
        if (side != m_sideBySide) {
            m_sideBySide = side;
            placeConfirmButtons();
        }
    }
}

// Blocks answering, not editing: Yes and No are switched off here and Continue through sync(),
// while chips and text keep working.
void QuestionView::setBusy(bool busy)
{
    m_busy = busy;
    if (m_yes)
        m_yes->setEnabled(!busy);
    if (m_no)
        m_no->setEnabled(!busy);
    sync();
}

void QuestionView::onChipToggled(int index, bool on)
{
    const QString value = m_in.options.at(index).value;
    if (m_in.kind == QuestionCardKind::radio) {
        // Moving a radio from A to B reports A off and B on. An off clears the pick only while it
        // is still that value, so the result is B whichever comes first. edited() is emitted for
        // both.
        if (on)
            m_picked = {value};
        else if (m_picked == QStringList{value})
            m_picked.clear();
    } else {
        // A value picked again goes to the end.
        m_picked.removeAll(value);
        if (on)
            m_picked << value;
    }
    sync();
    Q_EMIT edited();
}

// The picks keep their order, and the text is empty when the question has no field. restoreEdits()
// takes the same pair back.
QuestionEdits QuestionView::edits() const { return {m_picked, m_text ? m_text->text() : QString()}; }

void QuestionView::restoreEdits(const QuestionEdits &edits)
{
    // Through the chips, so each one shows its pick and the pick order comes out as kept.
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        if (!edits.picked.contains(m_in.options.at(i).value))
            m_chips.at(i)->setChecked(false);
    }
    for (const QString &value : edits.picked) {
        // A kept value that no option carries matches no chip and is passed over.
        for (qsizetype i = 0; i < m_chips.size(); ++i) {
            if (m_in.options.at(i).value == value)
                m_chips.at(i)->setChecked(true);
        }
        // A radio stops as soon as something is picked, so further kept values can't replace it.
        if (m_in.kind == QuestionCardKind::radio && !m_picked.isEmpty())
            break;
    }
    if (m_text)
        m_text->setText(edits.text);
    sync();
}

// The line under a multi-select, or nothing when there is nothing to say. Going over the maximum
// only brings advice: 4 picks with a maximum of 3 still submit. Too few picks block Continue
// unless free text stands in for them.
std::optional<QString> QuestionView::helperText() const
{
    if (m_in.kind != QuestionCardKind::multiSelect)
        return std::nullopt;
    const int n = int(m_picked.size());
    const int min = m_in.minSelections.value_or(1);
    if (m_in.maxSelections && n > *m_in.maxSelections)
        return QStringLiteral("Picked %1. The AI suggested up to %2 — you can still continue.")
            .arg(n)
            .arg(*m_in.maxSelections);
    if (n >= min)
        return std::nullopt;
    // An absent minimum counts as 1. A minimum of 0 never gets here, since any count has already
    // met it.
    if (!m_in.minSelections || *m_in.minSelections == 1)
        return QStringLiteral("Pick at least one to continue.");
    return QStringLiteral("Pick at least %1 to continue.").arg(min);
}

bool QuestionView::canSubmit() const
{
    // Trimmed, so spaces alone don't count as an answer.
    const bool freeText = m_text && !m_text->text().trimmed().isEmpty();
    switch (m_in.kind) {
    case QuestionCardKind::prose: return freeText;
    case QuestionCardKind::radio: return !m_picked.isEmpty() || (m_in.allowFreeText && freeText);
    case QuestionCardKind::multiSelect:
        // Free text can replace missing picks: with a minimum of 2, one pick plus some text
        // passes. A minimum of 0 lets an empty answer through.
        return m_picked.size() >= m_in.minSelections.value_or(1) || (m_in.allowFreeText && freeText);
    case QuestionCardKind::confirmation: return true;
    }
    return false;
}

void QuestionView::sync()
{
    if (m_helper) {
        const std::optional<QString> helper = helperText();
        m_helper->setText(helper.value_or(QString()));
        m_helper->setVisible(helper.has_value());
    }
    // An incomplete answer passes an empty function, which disables Continue. A confirmation has
    // no such button, and its Yes and No follow setBusy() alone.
    if (m_in.kind != QuestionCardKind::confirmation)
        m_shell->setSubmit(
            canSubmit() ? std::function<void()>([this] { submit(std::nullopt); }) : std::function<void()>(), m_busy);
}

// confirmed carries the Yes or No and is used only by a confirmation; Continue passes nullopt. The
// view doesn't mark itself busy after answering, so whoever gets the answer has to call setBusy()
// to block a second one.
void QuestionView::submit(std::optional<bool> confirmed)
{
    if (m_busy || !m_onAnswer)
        return;
    QuestionResponse response;
    if (m_in.kind == QuestionCardKind::confirmation) {
        response.confirmed = confirmed;
    } else {
        if (!canSubmit())
            return;
        const QString text = m_text ? m_text->text().trimmed() : QString();
        if (m_in.kind == QuestionCardKind::prose) {
            response.freeText = text;
        } else {
            // The values go out in the order they were picked, not the order of the options. Free
            // text is set only when there is some, so no text arrives as nullopt rather than an
            // empty string.
            response.selectedValues = m_picked;
            if (!text.isEmpty())
                response.freeText = text;
        }
    }
    // Comes last, so no member is read once the callback has returned.
    m_onAnswer(response);
}

// The comma expression overwrites kind before the inputs are moved on, so the view always has the
// kind its class stands for, whatever the caller put there. The three classes below do the same.
MultiSelectQuestion::MultiSelectQuestion(QuestionCardInputs inputs, OnAnswer onSubmit, bool submitting, QWidget *parent)
    : QuestionView((inputs.kind = QuestionCardKind::multiSelect, std::move(inputs)), std::move(onSubmit), submitting,
                   parent)
{
    setObjectName(QStringLiteral("multiSelectQuestion"));
}

RadioQuestion::RadioQuestion(QuestionCardInputs inputs, OnAnswer onSubmit, bool submitting, QWidget *parent)
    : QuestionView((inputs.kind = QuestionCardKind::radio, std::move(inputs)), std::move(onSubmit), submitting, parent)
{
    setObjectName(QStringLiteral("radioQuestion"));
}

ProseQuestion::ProseQuestion(QuestionCardInputs inputs, OnAnswer onSubmit, bool submitting, QWidget *parent)
    : QuestionView((inputs.kind = QuestionCardKind::prose, std::move(inputs)), std::move(onSubmit), submitting, parent)
{
    setObjectName(QStringLiteral("proseQuestion"));
}

ConfirmationQuestion::ConfirmationQuestion(QuestionCardInputs inputs, OnAnswer onSubmit, bool submitting,
                                           QWidget *parent)
    : QuestionView((inputs.kind = QuestionCardKind::confirmation, std::move(inputs)), std::move(onSubmit), submitting,
                   parent)
{
    setObjectName(QStringLiteral("confirmationQuestion"));
}

// Gathers the separate arguments into one inputs value for the main constructor. The lambda is
// called on the spot because a delegating constructor needs the finished value in its initializer;
// fields not named here keep their defaults.
QuestionCard::QuestionCard(QuestionCardKind kind, const QString &question, const QList<QuestionCardOption> &options,
                           std::optional<int> minSelections, std::optional<int> maxSelections, bool allowFreeText,
                           OnAnswer onAnswer, bool busy, QWidget *parent)
    : QuestionCard(
          [&] {
              QuestionCardInputs in;
              in.kind = kind;
              in.question = question;
              in.options = options;
              in.minSelections = minSelections;
              in.maxSelections = maxSelections;
              in.allowFreeText = allowFreeText;
              return in;
          }(),
          std::move(onAnswer), busy, parent)
{
}

QuestionCard::QuestionCard(QuestionCardInputs inputs, OnAnswer onAnswer, bool submitting, QWidget *parent)
    : QWidget(parent), m_onAnswer(std::move(onAnswer))
{
    setObjectName(QStringLiteral("questionCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_view = makeView(std::move(inputs), submitting);
    column->addWidget(m_view);
}

QuestionView *QuestionCard::makeView(QuestionCardInputs inputs, bool submitting)
{
    // The card's own callback, so a later setOnAnswer reaches every view.
    const OnAnswer forward = [this](const QuestionResponse &response) {
        // Looked up at answer time, so an empty callback drops the answer quietly and a replaced
        // one takes effect at once.
        if (m_onAnswer)
            m_onAnswer(response);
    };
    QuestionView *view = nullptr;
    switch (inputs.kind) {
    case QuestionCardKind::multiSelect:
        view = new MultiSelectQuestion(std::move(inputs), forward, submitting, this);
        break;
    case QuestionCardKind::radio: view = new RadioQuestion(std::move(inputs), forward, submitting, this); break;
    case QuestionCardKind::prose: view = new ProseQuestion(std::move(inputs), forward, submitting, this); break;
    case QuestionCardKind::confirmation: break;
    }
    // A confirmation ends up here, and so would a kind outside the enum, so a view is always
    // returned.
    if (!view)
        view = new ConfirmationQuestion(std::move(inputs), forward, submitting, this);
    connect(view, &QuestionView::edited, this, &QuestionCard::edited);
    return view;
}

void QuestionCard::setOnAnswer(OnAnswer onAnswer) { m_onAnswer = std::move(onAnswer); }

void QuestionCard::setInputs(QuestionCardInputs inputs)
{
    // For the same kind the view rebuilds itself and keeps the user's picks and text.
    if (inputs.kind == m_view->inputs().kind) {
        m_view->setInputs(std::move(inputs));
        return;
    }
    // Another kind is another view: nothing of the old answer fits it.
    const FocusKeeper focus(this, this);
    // Read from the old view so that a save under way keeps the new one blocked too.
    const bool busy = m_view->isBusy();
    QuestionView *old = m_view;
    m_view = makeView(std::move(inputs), busy);
    layout()->replaceWidget(old, m_view);
    // Hidden now and deleted later, because this may be running inside the old view's own answer
    // callback.
    old->hide();
    old->deleteLater();
}

} // namespace solmek
