/*
 * Builds the sheet that adds or edits one response option and hands the result back to an awaiting
 * caller. Changes in the text field or the slider run through sync(), which redraws the value chip
 * and arms or disarms Save. Save goes to submit(), which either closes the sheet with the edit at
 * once or, when a store function was given, runs store() and closes after it succeeded. m_saving
 * is the lock between the two: it is set before the first wait and cleared after a failure.
 */
#include "features/decisions/decision_option_sheet.h"

#include "features/decisions/decisions_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

constexpr int kTrack = 4;
constexpr int kThumb = 18;

QString valueText(int value) { return QString::number(value) + QStringLiteral("/10"); }

} // namespace

RelevanceSlider::RelevanceSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("decisionOptionRelevance"));
    setRange(1, 10);
    setSingleStep(1);
    setPageStep(1);
    setTickInterval(1);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("How important is this option?"));
}

// The width is a preferred one of 14 thumbs, 252 pixels; the height leaves room around the thumb.
QSize RelevanceSlider::sizeHint() const { return {kThumb * 14, kThumb + AppTheme::space12}; }

void RelevanceSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The track is inset by half a thumb at both ends, so the thumb is not cut off at 1 or 10.
    const qreal left = kThumb / 2.0;
    const qreal right = width() - kThumb / 2.0;
    const qreal mid = height() / 2.0;
    // At width 200 the track runs from 9 to 191; value 6 gives 5/9 of that span, so the thumb's
    // centre lies near 110. An empty range would divide by zero and counts as 0 instead.
    const qreal fraction = maximum() > minimum() ? qreal(value() - minimum()) / (maximum() - minimum()) : 0;
    const qreal x = left + (right - left) * fraction;
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::bdrMedium(this));
    p.drawRoundedRect(QRectF(left, mid - kTrack / 2.0, right - left, kTrack), kTrack / 2.0, kTrack / 2.0);
    p.setBrush(AppTheme::accent());
    p.drawRoundedRect(QRectF(left, mid - kTrack / 2.0, x - left, kTrack), kTrack / 2.0, kTrack / 2.0);
    p.drawEllipse(QPointF(x, mid), kThumb / 2.0, kThumb / 2.0);
    if (hasFocus())
        AppTheme::paintFocusRing(p, QRectF(x - kThumb / 2.0, mid - kThumb / 2.0, kThumb, kThumb), kThumb / 2.0, this);
}

DecisionOptionForm::DecisionOptionForm(std::optional<DecisionAction> editing, DecisionOptionSave save, QWidget *parent)
    : QWidget(parent), m_store(std::move(save))
{
    setObjectName(QStringLiteral("decisionOptionForm"));
    const DecisionsStyle style = DecisionsStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);

    const QString prompt = QStringLiteral("What would you have me do?");
    column->addWidget(new ElidedText(prompt, style.formPrompt, AppTheme::txtPrimary, 0, this));
    ElegantTextFieldOptions field;
    field.hint = QStringLiteral("e.g. draft a measured reply on Twitter");
    field.minLines = DecisionsStyle::formMinLines;
    field.maxLines = DecisionsStyle::formMaxLines;
    field.autofocus = true;
    // Can fire while the constructor is still running, before the slider, chip and Save exist;
    // sync() tests those pointers for that reason.
    field.onChanged = [this](const QString &) { sync(); };
    m_prose = new ElegantTextField(field, this);
    m_prose->setObjectName(QStringLiteral("decisionOptionProse"));
    m_prose->setText(editing ? editing->prose : QString());
    m_prose->editor()->setAccessibleName(prompt);
    column->addWidget(m_prose);

    auto *question = new QHBoxLayout;
    question->addWidget(new ElidedText(QStringLiteral("How important is this option?"), style.formPrompt,
                                       AppTheme::txtPrimary, 1, this),
                        1);
    // A stored score outside the scale is pulled in, so 0 starts at 1 and 14 at 10, and the chip
    // and slider begin with the same number.
    const int start = editing ? std::clamp(editing->relevanceScore, 1, 10) : newOptionRelevance;
    m_chip = new ElegantToneChip(valueText(start), ElegantTone::neutral, false, this);
    m_chip->setObjectName(QStringLiteral("decisionOptionValue"));
    question->addWidget(m_chip);
    column->addLayout(question);

    m_slider = new RelevanceSlider(this);
    m_slider->setValue(start);
    connect(m_slider, &QSlider::valueChanged, this, [this] { sync(); });
    column->addWidget(m_slider);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new TextActionButton(
        QStringLiteral("Cancel"), [this] { ElegantModalSheet::pop(this); }, this);
    m_cancel->setObjectName(QStringLiteral("decisionOptionCancel"));
    buttons->addWidget(m_cancel);
    m_save = new PrimaryButton(QStringLiteral("Save"), {}, this);
    m_save->setObjectName(QStringLiteral("decisionOptionSave"));
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    // Save was created without a handler; this first pass gives it one if the edited option
    // already has prose.
    sync();
}

bool DecisionOptionForm::canSave() const { return !m_prose->text().trimmed().isEmpty(); }

void DecisionOptionForm::sync()
{
    const int value = m_slider ? m_slider->value() : newOptionRelevance;
    if (m_chip)
        m_chip->setLabel(valueText(value));
    if (m_slider)
        m_slider->setAccessibleDescription(valueText(value));
    if (m_save) {
        // Save has a handler only while there is prose and no save is running, so typing during
        // the constructor or a failed save leads back to the right state through this one place.
        if (canSave() && !m_saving)
            m_save->setOnPressed([this] { submit(); });
        else
            m_save->setOnPressed({});
    }
}

void DecisionOptionForm::submit()
{
    const QString prose = m_prose->text().trimmed();
    if (prose.isEmpty() || m_saving)
        return;
    const DecisionOptionEdit edit{prose, std::clamp(m_slider->value(), 1, 10)};
    // Without a store function the caller gets the edit and does any storing itself.
    if (!m_store) {
        popElegantSheet(this, edit);
        return;
    }
    runDetached(store(edit), this, QStringLiteral("DecisionOptionForm"));
}

QCoro::Task<void> DecisionOptionForm::store(DecisionOptionEdit edit)
{
    QPointer<DecisionOptionForm> self(this);
    // What was typed stays in view, unchangeable, until the save answered.
    m_saving = true;
    m_prose->setEnabled(false);
    m_slider->setEnabled(false);
    sync();
    // The copy lives in the coroutine, so the function and what it captured outlast the form if
    // the sheet is closed during the wait.
    DecisionOptionSave save = m_store;
    auto saving = save(edit);
    const bool stored = co_await std::move(saving);
    // The form may have been destroyed while waiting; no member may be touched before this test.
    if (!self)
        co_return;
    if (stored) {
        popElegantSheet(this, edit);
        co_return;
    }
    m_saving = false;
    m_prose->setEnabled(true);
    m_slider->setEnabled(true);
    sync();
    // Disabling the field took the focus away, so it is given back for another try.
    m_prose->editor()->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<std::optional<DecisionOptionEdit>>
showDecisionOptionSheet(QWidget *context, std::optional<DecisionAction> editing, DecisionOptionSave save)
{
    ElegantSheetOptions options;
    // The title must be chosen before editing is moved into the form below.
    options.title = editing ? QStringLiteral("Edit response option") : QStringLiteral("Add a response option");
    options.scrollable = true;
    auto shown = showElegantSheet<DecisionOptionEdit>(
        context, new DecisionOptionForm(std::move(editing), std::move(save)), options);
    const std::optional<DecisionOptionEdit> answer = co_await std::move(shown);
    co_return answer;
}

} // namespace solmek
