#include "features/onboarding/question_card.h"

#include "features/onboarding/strategist_style.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <QVariantAnimation>
#include <cmath>

namespace solmek {

namespace {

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
    setAutoExclusive(exclusive);
    setText(label);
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
    int w = kChipPadX * 2 + StrategistStyle::chipIcon + kChipGap + int(std::ceil(label.horizontalAdvance(text()))) + 1;
    if (m_recommended) {
        QFont tagFont = font();
        tagFont = StrategistStyle::recommendedTag().applyTo(tagFont);
        const QFontMetricsF tag(tagFont);
        w += kChipGap + kTagPadX * 2 + int(std::ceil(tag.horizontalAdvance(QStringLiteral("recommended")))) + 1;
    }
    return {w, StrategistStyle::chipHeight};
}

QSize QuestionOptionChip::minimumSizeHint() const
{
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
    p.setBrush(mix(StrategistStyle::chipFill(false), StrategistStyle::chipFill(true), t));
    p.drawRoundedRect(box, StrategistStyle::chipRadius, StrategistStyle::chipRadius);
    if (isHovered() && isEnabled())
        paintHoverOverlay(p, StrategistStyle::chipRadius);

    const QColor ink = mix(AppTheme::txtPrimary(this), StrategistStyle::accentInk(this), t);
    const QColor iconInk = mix(AppTheme::txtTertiary(this), StrategistStyle::accentInk(this), t);
    qreal x = kChipPadX;
    const QRectF iconRect(x, (height() - StrategistStyle::chipIcon) / 2.0, StrategistStyle::chipIcon,
                          StrategistStyle::chipIcon);
    LucideIcon::paint(p, iconRect, isChecked() ? Glyph::circleCheck : Glyph::circle, StrategistStyle::chipIcon,
                      iconInk);
    x += StrategistStyle::chipIcon + kChipGap;

    int tagWidth = 0;
    const QFont tagFont = StrategistStyle::recommendedTag().applyTo(font());
    const QString tag = QStringLiteral("recommended");
    if (m_recommended)
        tagWidth = int(std::ceil(QFontMetricsF(tagFont).horizontalAdvance(tag))) + 1 + kTagPadX * 2;
    p.setFont(StrategistStyle::chipLabel(isChecked()).applyTo(font()));
    const int room = int(width() - x - kChipPadX - (m_recommended ? tagWidth + kChipGap : 0));
    const QString shown = p.fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, room));
    p.setPen(ink);
    const QRectF labelRect(x, 0, room, height());
    p.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (m_recommended) {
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

QuestionCard::QuestionCard(QuestionCardKind kind, const QString &question, const QList<QuestionCardOption> &options,
                           std::optional<int> minSelections, std::optional<int> maxSelections, bool allowFreeText,
                           OnAnswer onAnswer, bool busy, QWidget *parent)
    : QWidget(parent),
      m_kind(kind),
      m_options(options),
      m_min(minSelections),
      m_max(maxSelections),
      m_onAnswer(std::move(onAnswer))
{
    setObjectName(QStringLiteral("questionCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    auto *title = new ElegantSurfaceLabel(question, AppTheme::headlineSmall(), &AppTheme::txtPrimary, this);
    title->setObjectName(QStringLiteral("questionCardQuestion"));
    title->setWordWrap(true);
    column->addWidget(title);

    const bool choice = kind == QuestionCardKind::multiSelect || kind == QuestionCardKind::radio;
    if (choice && !options.isEmpty()) {
        auto *chipBox = new QWidget(this);
        auto *wrap = new WrapRowLayout(chipBox, AppTheme::space8, AppTheme::space8);
        for (const QuestionCardOption &option : options) {
            auto *chip = new QuestionOptionChip(option.label, kind == QuestionCardKind::radio, false, chipBox);
            wrap->addWidget(chip);
            m_chips << chip;
            connect(chip, &QAbstractButton::toggled, this, [this, chip] { onChipToggled(chip); });
        }
        column->addWidget(chipBox);
    }
    if (kind == QuestionCardKind::prose || (choice && allowFreeText)) {
        ElegantTextFieldOptions field;
        field.label =
            kind == QuestionCardKind::prose ? QStringLiteral("Your answer") : QStringLiteral("Anything else?");
        field.maxLines = kind == QuestionCardKind::prose ? 5 : 1;
        field.minLines = kind == QuestionCardKind::prose ? 3 : 1;
        field.onChanged = [this](const QString &) { syncContinue(); };
        m_text = new ElegantTextField(field, this);
        column->addWidget(m_text);
    }

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(AppTheme::space8);
    buttons->addStretch(1);
    if (kind == QuestionCardKind::confirmation) {
        m_no = new CleanButton(
            QStringLiteral("No"), [this] { submit(false); }, CleanButtonVariant::outline, this);
        m_yes = new CleanButton(
            QStringLiteral("Yes"), [this] { submit(true); }, CleanButtonVariant::primary, this);
        buttons->addWidget(m_no);
        buttons->addWidget(m_yes);
    } else {
        m_continue = new CleanButton(
            QStringLiteral("Continue"), [this] { submit(std::nullopt); }, CleanButtonVariant::primary, this);
        buttons->addWidget(m_continue);
    }
    column->addLayout(buttons);
    setBusy(busy);
}

void QuestionCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A long option is cut rather than pushed past the card.
    for (QuestionOptionChip *chip : std::as_const(m_chips))
        chip->setMaximumWidth(std::max(chip->minimumSizeHint().width(), width()));
}

void QuestionCard::setBusy(bool busy)
{
    m_busy = busy;
    if (m_continue)
        m_continue->setLoading(busy);
    if (m_yes)
        m_yes->setLoading(busy);
    if (m_no)
        m_no->setEnabled(!busy);
    syncContinue();
}

void QuestionCard::onChipToggled(QuestionOptionChip *chip)
{
    // A pick beyond the maximum is taken back at once.
    if (m_kind == QuestionCardKind::multiSelect && chip->isChecked() && m_max && *m_max > 0) {
        int picked = 0;
        for (QuestionOptionChip *c : std::as_const(m_chips))
            picked += c->isChecked() ? 1 : 0;
        if (picked > *m_max) {
            const QSignalBlocker block(chip);
            chip->setChecked(false);
        }
    }
    syncContinue();
}

bool QuestionCard::canContinue() const
{
    if (m_kind == QuestionCardKind::prose)
        return m_text && !m_text->text().trimmed().isEmpty();
    if (m_kind == QuestionCardKind::multiSelect) {
        int picked = 0;
        for (QuestionOptionChip *c : m_chips)
            picked += c->isChecked() ? 1 : 0;
        return picked >= std::max(0, m_min.value_or(1)) || m_chips.isEmpty();
    }
    return true;
}

void QuestionCard::syncContinue()
{
    if (m_continue && !m_busy)
        m_continue->setEnabled(canContinue());
}

void QuestionCard::submit(std::optional<bool> confirmed)
{
    if (m_busy || !m_onAnswer)
        return;
    QuestionResponse response;
    if (m_kind == QuestionCardKind::confirmation) {
        response.confirmed = confirmed;
    } else if (m_kind == QuestionCardKind::prose) {
        if (!canContinue())
            return;
        response.freeText = m_text ? m_text->text().trimmed() : QString();
    } else {
        if (!canContinue())
            return;
        for (qsizetype i = 0; i < m_chips.size(); ++i) {
            if (m_chips.at(i)->isChecked())
                response.selectedValues << m_options.at(i).value;
        }
        const QString text = m_text ? m_text->text().trimmed() : QString();
        if (!text.isEmpty())
            response.freeText = text;
    }
    m_onAnswer(response);
}

} // namespace solmek
