/*
 * Walks the user through a list of goals whose category needs confirming, one question card at a
 * time. A chosen option is turned back into its wire value and, if it differs from the current
 * category, saved through the goal service. A success moves on to the next card or, after the
 * last, calls the host's completion callback; a failure keeps the card and shows an error under
 * it. The position and the submitting flag drive what the card shows, so the card is given a new
 * display after they change.
 */
#include "features/onboarding/category_review_panel.h"

#include "features/onboarding/question_card_primitive.h"
#include "features/onboarding/strategist_style.h"
#include "features/onboarding/strategy_ratification_primitive.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "services/records/goal_service.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("CategoryReviewPanel");

// The save error under the card, in a box tinted with the warm accent.
class ReviewErrorBox : public QWidget {
public:
    explicit ReviewErrorBox(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = StrategistStyle::warmAccent();
        fill.setAlphaF(StrategistStyle::reviewErrorFill);
        QColor border = StrategistStyle::warmAccent();
        border.setAlphaF(StrategistStyle::reviewErrorBorder);
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        // Inset by half a pixel because the one-pixel pen is centred on the path: in a box 200
        // wide the outline runs from 0.5 to 199.5 and is not cut off at the edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusSmall, AppTheme::radiusSmall);
    }
};

} // namespace

// Pairs of wire value and label. The position matters: displayFor builds the options in this order
// and currentDisplay maps the chosen index back through the same list.
const QList<std::pair<QString, QString>> &CategoryReviewPanel::categories()
{
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("GROWTH"), QStringLiteral("Growth — publish, build, reach more people")},
        {QStringLiteral("VIGILANCE"), QStringLiteral("Vigilance — watch reviews, mentions, signals")},
        {QStringLiteral("RESPONSE"), QStringLiteral("Response — handle inbound DMs and email")},
        {QStringLiteral("REPORTING"), QStringLiteral("Reporting — periodic digests for a team")},
        {QStringLiteral("INTEL"), QStringLiteral("Intel — stay informed on a space")},
    };
    return list;
}

QString CategoryReviewPanel::categoryLabel(const QString &value)
{
    for (const auto &[wire, label] : categories()) {
        if (wire == value)
            return label;
    }
    // A value that is not in the list is shown as it came.
    return value;
}

// Needs no panel state, so the same input gives the same card. A category missing from the list
// leaves the first option as the default, while the subtitle still names the value received.
QuestionCardDisplay CategoryReviewPanel::displayFor(const PendingCategoryReview &review, int index, qsizetype count)
{
    QuestionCardDisplay display;
    display.question = QStringLiteral("Got the category right for \"") + review.goalName + QStringLiteral("\"?");
    int defaultIndex = 0;
    for (int i = 0; i < categories().size(); ++i) {
        display.options << categoryLabel(categories().at(i).first);
        if (categories().at(i).first == review.category)
            defaultIndex = i;
    }
    display.defaultIndex = defaultIndex;
    display.subtitle = QStringLiteral("I tagged this as ") + review.category + QLatin1Char('.');
    // A single review gets no counter; the first of three shows "Review 1 of 3".
    if (count >= 2)
        display.eyebrow = QStringLiteral("Review %1 of %2").arg(index + 1).arg(count);
    const QString reasoning = review.reasoning.value_or(QString());
    // Reasoning that is missing or just spaces gives way to a sentence with the confidence as a
    // whole percentage: 0.8 becomes 80%.
    display.reasoning = !reasoning.trimmed().isEmpty()
                            ? reasoning
                            : QStringLiteral("Confidence on my pick was %1%. Pick the category that matches what "
                                             "this Goal is really about.")
                                  .arg(qRound(review.confidence * 100));
    display.reasoningSource = QuestionCardPrimitive::reasoningSourceText();
    return display;
}

CategoryReviewPanel::CategoryReviewPanel(QList<PendingCategoryReview> reviews, std::function<void()> onComplete,
                                         QWidget *parent)
    : QWidget(parent), m_reviews(std::move(reviews)), m_onComplete(std::move(onComplete))
{
    setObjectName(QStringLiteral("category-review-panel"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(AppTheme::space12);
    // With nothing to review the panel is one Continue button. The error box and the card are not
    // created here; resolveCurrent stops at its index check, 0 >= 0, before it would use them.
    if (m_reviews.isEmpty()) {
        m_complete = new TextActionButton(
            QStringLiteral("Continue"),
            [this] {
                if (m_onComplete)
                    m_onComplete();
            },
            this);
        m_complete->setObjectName(QStringLiteral("categoryReviewContinue"));
        m_column->addStretch(1);
        m_column->addWidget(m_complete, 0, Qt::AlignCenter);
        m_column->addStretch(1);
        return;
    }
    m_errorBox = new ReviewErrorBox(this);
    auto *boxColumn = new QVBoxLayout(m_errorBox);
    boxColumn->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
    m_error = new ElegantSurfaceLabel(QString(), StrategistStyle::reviewError(), &AppTheme::txtSecondary, m_errorBox);
    m_error->setObjectName(QStringLiteral("categoryReviewError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    boxColumn->addWidget(m_error);
    // Not yet in the column: showCurrent adds it below the first card.
    m_errorBox->hide();
    showCurrent();
}

// Null when the panel has no card, or when the renderer shows a primitive of another kind.
QuestionCardPrimitive *CategoryReviewPanel::card() const
{
    return m_renderer ? qobject_cast<QuestionCardPrimitive *>(m_renderer->primitive()) : nullptr;
}

// Needs m_index to point at a review. The callbacks hold a guarded pointer, since the display can
// be kept by a card that outlasts the panel's interest in it.
QuestionCardDisplay CategoryReviewPanel::currentDisplay()
{
    QuestionCardDisplay display = displayFor(m_reviews.at(m_index), m_index, m_reviews.size());
    display.busy = m_submitting;
    const QPointer<CategoryReviewPanel> self(this);
    const auto answer = [self](int index) {
        // An index outside the list is ignored, so the lookup below cannot run past the end.
        if (!self || index < 0 || index >= categories().size())
            return;
        runDetached(self->resolveCurrent(categories().at(index).first), self.data(), kTag);
    };
    // Submitting and accepting the default lead to the same save; the text passed along with a
    // submit is not used.
    display.onSubmit = [answer](int index, const QString &) { answer(index); };
    display.onUseDefault = answer;
    return display;
}

void CategoryReviewPanel::showCurrent()
{
    if (m_renderer) {
        // Its own button may be mid-click: take it away after this event.
        m_renderer->hide();
        m_renderer->deleteLater();
    }
    m_renderer = new StrategistRenderer(currentDisplay(), this);
    // Put at the top so that the card stays above the error box, which keeps its place from one
    // card to the next.
    m_column->insertWidget(0, m_renderer);
    // True for the first card alone; later cards find the box and the stretch already in place.
    if (m_column->indexOf(m_errorBox) < 0) {
        m_column->addWidget(m_errorBox);
        m_column->addStretch(1);
    }
}

// Refreshes the present card in place. The flag has to be set or cleared before the call, because
// currentDisplay reads it.
void CategoryReviewPanel::syncBusy()
{
    if (m_renderer)
        m_renderer->setDisplay(currentDisplay());
}

// The value is taken by copy because it has to last across the co_await.
QCoro::Task<void> CategoryReviewPanel::resolveCurrent(QString value)
{
    // One answer at a time: a second click during a save is dropped.
    if (m_submitting || m_index >= m_reviews.size())
        co_return;
    const PendingCategoryReview review = m_reviews.at(m_index);
    m_submitting = true;
    m_errorBox->hide();
    bool saved = true;
    // Confirming the category that is already set sends no request and counts as saved.
    if (value != review.category) {
        syncBusy();
        QPointer<CategoryReviewPanel> self(this);
        const QJsonObject changes{{QStringLiteral("category"), value}};
        // Any answer the server gives is a save (its body need not carry the goal); a failure
        // is thrown, and a blank id sends nothing.
        saved = !review.goalId.trimmed().isEmpty();
        try {
            auto update = GoalService::updateGoal(review.goalId, changes);
            co_await std::move(update);
        } catch (const std::exception &) {
            saved = false; // logged by the service
        }
        // The panel may have been destroyed during the save; its members are out of reach then.
        if (!self)
            co_return;
    }
    m_submitting = false;
    if (!saved) {
        // The index has not moved, so the same card becomes usable again and the next choice
        // retries the same goal.
        syncBusy();
        m_error->setText(QStringLiteral("I couldn't save that change. Tap a chip to try again."));
        m_error->setAccessibleName(m_error->text());
        m_errorBox->show();
        co_return;
    }
    // With three reviews the index goes 0, 1, 2; at 2 the test 3 < 3 fails and the panel finishes.
    if (m_index + 1 < m_reviews.size()) {
        ++m_index;
        showCurrent();
        co_return;
    }
    syncBusy();
    // The host replaces this panel: after the click that got here has unwound.
    QTimer::singleShot(0, this, [this] {
        if (m_onComplete)
            m_onComplete();
    });
}

} // namespace solmek
