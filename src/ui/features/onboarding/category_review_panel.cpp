#include "features/onboarding/category_review_panel.h"

#include "kit/elegant_button_text_action.h"
#include "services/records/goal_service.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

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

CategoryReviewPanel::CategoryReviewPanel(QList<PendingCategoryReview> reviews, std::function<void()> onComplete,
                                         QWidget *parent)
    : QWidget(parent), m_reviews(std::move(reviews)), m_onComplete(std::move(onComplete))
{
    setObjectName(QStringLiteral("category-review-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    m_heading = new QLabel(this);
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setWordWrap(true);
    m_heading->setFont(AppTheme::labelLarge().font());
    column->addWidget(m_heading);
    for (const auto &[value, label] : categories()) {
        const QString chosen = value;
        auto *chip = new TextActionButton(
            label, [this, chosen] { runDetached(choose(chosen), this, QStringLiteral("CategoryReviewPanel")); }, this);
        chip->setObjectName(QStringLiteral("categoryChip:") + value);
        column->addWidget(chip, 0, Qt::AlignLeft);
        m_chips.append(chip);
    }
    m_error = new QLabel(QStringLiteral("I couldn't save that change. Tap a chip to try again."), this);
    m_error->setObjectName(QStringLiteral("categoryReviewError"));
    m_error->setWordWrap(true);
    m_error->setFont(AppTheme::labelSmall().font());
    m_error->hide();
    column->addWidget(m_error);
    showCurrent();
}

void CategoryReviewPanel::showCurrent()
{
    if (m_index >= m_reviews.size())
        return;
    const PendingCategoryReview &review = m_reviews.at(m_index);
    m_heading->setText(QStringLiteral("Which kind of Goal is ") + review.goalName + QLatin1Char('?'));
    m_heading->setAccessibleName(m_heading->text());
    for (TextActionButton *chip : m_chips)
        chip->setAccessibleDescription(chip->objectName().endsWith(review.category) ? QStringLiteral("Suggested")
                                                                                    : QString());
}

void CategoryReviewPanel::advance()
{
    m_error->hide();
    ++m_index;
    if (m_index >= m_reviews.size()) {
        if (m_onComplete)
            m_onComplete();
        return;
    }
    showCurrent();
}

QCoro::Task<void> CategoryReviewPanel::choose(QString value)
{
    if (m_saving || m_index >= m_reviews.size())
        co_return;
    const PendingCategoryReview review = m_reviews.at(m_index);
    if (value == review.category) {
        advance();
        co_return;
    }
    QPointer<CategoryReviewPanel> self(this);
    m_saving = true;
    const QJsonObject changes{{QStringLiteral("category"), value}};
    auto update = GoalService::updateGoal(this, review.goalId, changes);
    const bool saved = co_await std::move(update);
    if (!self)
        co_return;
    m_saving = false;
    if (!saved) {
        m_error->show();
        co_return;
    }
    advance();
}

} // namespace solmek
