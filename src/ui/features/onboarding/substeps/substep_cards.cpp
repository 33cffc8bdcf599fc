/*
 * Provides the frame shared by substep cards and three cards that wrap a QuestionCard. The base
 * constructor lays out question, rationale and skip button from the config, and a derived
 * constructor then slots its content in above the skip button with addBody(). Answers and skips
 * meet in commit(), which passes on one result until rearm() is called. The three cards hide the
 * base heading, give the question and rationale to their QuestionCard, and turn its response into
 * outputs.
 */
#include "features/onboarding/substeps/substep_cards.h"

#include "features/onboarding/question_card.h"
#include "features/onboarding/substeps/substep_card_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "theme/app_theme.h"
#include "utils/focus_utils.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

// The name becomes the object name. Config values are read through m_descriptor, since the
// parameter has been moved from by the time the body runs.
SubstepCard::SubstepCard(const char *name, SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent)
    : QWidget(parent), m_descriptor(std::move(descriptor)), m_onCommit(std::move(onCommit))
{
    setObjectName(QLatin1String(name));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(SubstepCardStyle::marginX, SubstepCardStyle::marginY, SubstepCardStyle::marginX,
                                 SubstepCardStyle::marginY);
    m_column->setSpacing(AppTheme::space12);
    const std::optional<QString> question = configString(QStringLiteral("question"));
    m_question =
        new ElegantSurfaceLabel(question.value_or(QString()), SubstepCardStyle::heading(), &AppTheme::txtPrimary, this);
    m_question->setObjectName(QStringLiteral("substepQuestion"));
    // Config text is shown literally: a "<b>" in the question appears as typed instead of being
    // taken for rich text.
    m_question->setTextFormat(Qt::PlainText);
    m_question->setWordWrap(true);
    // A hidden label takes no room in the column, so a missing question leaves no gap above the
    // body.
    m_question->setVisible(question && !question->isEmpty());
    m_column->addWidget(m_question);
    const QString rationale = configString(QStringLiteral("rationale")).value_or(QString());
    m_rationale = new ElegantSurfaceLabel(rationale, SubstepCardStyle::caption(), &AppTheme::txtSecondary, this);
    m_rationale->setObjectName(QStringLiteral("substepRationale"));
    m_rationale->setTextFormat(Qt::PlainText);
    m_rationale->setWordWrap(true);
    m_rationale->setVisible(!rationale.isEmpty());
    m_column->addWidget(m_rationale);
    // onSkip() is virtual and runs at click time, when the object is fully built, so a derived
    // card's override is the one called.
    m_skip = new TextActionButton(
        QStringLiteral("Skip for now"), [this] { onSkip(); }, this);
    m_skip->setObjectName(QStringLiteral("substepSkip"));
    m_column->addWidget(m_skip, 0, Qt::AlignRight);
    // The dereference is reached only for a non-empty question; a missing or empty one falls back
    // to the substep id, so the card still has a name.
    setAccessibleName(question.value_or(QString()).isEmpty() ? m_descriptor.substepId : *question);
}

// A value of the wrong type counts as missing, while an empty string is returned as present.
// Callers that treat empty as absent must check for it themselves.
std::optional<QString> SubstepCard::configString(const QString &key) const
{
    const QJsonValue v = m_descriptor.config.value(key);
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}

// Accepts whole JSON numbers only: 3 and 3.0 give 3, while 2.5 and the string "3" give nothing, so
// a malformed value falls back to the caller's default instead of being rounded.
std::optional<int> SubstepCard::configInt(const QString &key) const
{
    const QJsonValue v = m_descriptor.config.value(key);
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (d != std::floor(d))
        return std::nullopt;
    return int(d);
}

// Nothing is returned for a non-array, but an array without strings gives an empty list. Other
// entries are skipped: ["a", 2, "b"] becomes "a", "b".
std::optional<QStringList> SubstepCard::configStrings(const QString &key) const
{
    const QJsonValue v = m_descriptor.config.value(key);
    if (!v.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue &item : v.toArray()) {
        if (item.isString())
            out << item.toString();
    }
    return out;
}

// Inserts the widget just before the skip button, so several bodies appear in the order they were
// added. The skip button is then added again, which moves it to the very end of the column;
// widgets meant to follow it must therefore be added after the last body.
void SubstepCard::addBody(QWidget *widget)
{
    widget->setParent(this);
    m_column->insertWidget(m_column->indexOf(m_skip), widget);
    // "Skip for now" stays the last control, in the layout and for Tab.
    moveToTabEnd(m_skip);
    m_column->addWidget(m_skip, 0, m_skipAlignment);
}

void SubstepCard::addAfterSkip(QWidget *widget)
{
    widget->setParent(this);
    m_column->addWidget(widget);
}

// Only the labels disappear; the accessible name taken from the question stays. A later
// setHeading() with text would show the question again.
void SubstepCard::hideHeading()
{
    m_question->hide();
    m_rationale->hide();
}

void SubstepCard::onSkip() { commit(SubstepResult::skipped()); }

// Stored as well as applied, because addBody() places the skip button anew and would otherwise
// bring back the earlier alignment.
void SubstepCard::setSkipAlignment(Qt::Alignment alignment)
{
    m_skipAlignment = alignment;
    m_column->setAlignment(m_skip, alignment);
}

void SubstepCard::setHeading(const std::optional<QString> &text)
{
    m_question->setText(text.value_or(QString()));
    m_question->setVisible(text && !text->isEmpty());
}

// The flag is set before the callback runs, so a commit triggered from inside it is ignored.
// Nothing follows the callback, so a rearm() made from within it stays in effect.
void SubstepCard::commit(const SubstepResult &result)
{
    if (m_committed)
        return;
    m_committed = true;
    m_skip->setEnabled(false);
    if (m_onCommit)
        m_onCommit(result);
}

// Undoes both effects of commit(); clearing the flag alone would leave the skip button disabled.
void SubstepCard::rearm()
{
    m_committed = false;
    m_skip->setEnabled(true);
}

// QJsonObject keeps its keys sorted, not in insertion order, so a caller that cares about the
// order has to pass it separately.
void SubstepCard::commitOutputs(const QJsonObject &outputs, const QStringList &order)
{
    SubstepResult result;
    result.editedOutputs = outputs;
    result.outputOrder = order;
    commit(result);
}

void SubstepCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(AppTheme::bdrNeutral(this));
    p.setBrush(AppTheme::bgCard(this));
    // The half-unit inset puts the outline on pixel centres and keeps it inside the widget: at a
    // width of 300 it runs from 0.5 to 299.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl, AppTheme::radiusControl);
}

namespace substeps {

namespace {

// Each string fills both fields of its option, so the picked value is the label text itself. A
// missing list gives no options.
QList<QuestionCardOption> optionsOf(const std::optional<QStringList> &labels)
{
    QList<QuestionCardOption> out;
    for (const QString &label : labels.value_or(QStringList()))
        out.append(QuestionCardOption{label, label});
    return out;
}

// Folds an empty text into "not set", so an empty rationale is passed on like a missing one.
std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

} // namespace

SingleSelectCard::SingleSelectCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent)
    : SubstepCard("SingleSelectCard", std::move(descriptor), std::move(onCommit), parent)
{
    hideHeading();
    QuestionCardInputs in;
    in.kind = QuestionCardKind::radio;
    in.question = configString(QStringLiteral("question")).value_or(QString());
    in.options = optionsOf(configStrings(QStringLiteral("options")));
    in.rationale = nonEmpty(configString(QStringLiteral("rationale")));
    // A default no option carries selects nothing.
    const std::optional<QString> fallback = configString(QStringLiteral("default"));
    // The match is exact and case-sensitive: with options "A" and "B", a default of "a" is not
    // applied.
    if (fallback && configStrings(QStringLiteral("options")).value_or(QStringList()).contains(*fallback))
        in.initialValue = fallback;
    m_card = new QuestionCard(
        in,
        [this](const QuestionResponse &response) {
            // An empty selection commits nothing and leaves the card open for an answer.
            if (!response.selectedValues.isEmpty())
                commitOutputs({{QStringLiteral("picked"), response.selectedValues.first()}});
        },
        false);
    addBody(m_card);
}

MultiSelectCard::MultiSelectCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent)
    : SubstepCard("MultiSelectCard", std::move(descriptor), std::move(onCommit), parent)
{
    hideHeading();
    QuestionCardInputs in;
    in.kind = QuestionCardKind::multiSelect;
    in.question = configString(QStringLiteral("question")).value_or(QString());
    in.options = optionsOf(configStrings(QStringLiteral("options")));
    in.rationale = nonEmpty(configString(QStringLiteral("rationale")));
    // Left unset when the config has no whole number there, so no limit is made up here.
    in.minSelections = configInt(QStringLiteral("minSelections"));
    in.maxSelections = configInt(QStringLiteral("maxSelections"));
    m_card = new QuestionCard(
        in,
        [this](const QuestionResponse &response) {
            // Stays an array even for a single choice: picking "A" gives ["A"], where the
            // single-select card gives "A".
            if (!response.selectedValues.isEmpty())
                commitOutputs({{QStringLiteral("picked"), QJsonArray::fromStringList(response.selectedValues)}});
        },
        false);
    addBody(m_card);
}

TextEditCard::TextEditCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent)
    : SubstepCard("TextEditCard", std::move(descriptor), std::move(onCommit), parent)
{
    hideHeading();
    QuestionCardInputs in;
    in.kind = QuestionCardKind::prose;
    in.question = configString(QStringLiteral("question")).value_or(QString());
    in.rationale = nonEmpty(configString(QStringLiteral("rationale")));
    // The default text applies only when no string is configured; an empty placeholder is kept as
    // empty.
    in.placeholder = configString(QStringLiteral("placeholder")).value_or(QStringLiteral("Tell us in your own words…"));
    const QString draft = configString(QStringLiteral("draft")).value_or(QString());
    if (!draft.isEmpty())
        in.initialValue = draft;
    in.minLines = configInt(QStringLiteral("minLines")).value_or(3);
    in.maxLines = configInt(QStringLiteral("maxLines")).value_or(6);
    m_card = new QuestionCard(
        in,
        [this](const QuestionResponse &response) {
            // Surrounding whitespace is removed before the check, so "  run  " commits "run" and a
            // text of blanks alone commits nothing.
            const QString text = response.freeText.value_or(QString()).trimmed();
            if (!text.isEmpty())
                commitOutputs({{QStringLiteral("text"), text}});
        },
        false);
    // Replaces the default object name with one that includes the substep id, read from the stored
    // descriptor because the parameter has been moved from.
    m_card->setObjectName(QStringLiteral("text-edit-") + this->descriptor().substepId);
    addBody(m_card);
}

} // namespace substeps

} // namespace solmek
