#pragma once

#include "features/onboarding/strategist_display.h"
#include "models/onboarding/pending_category_review.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace solmek {

class QuestionCardPrimitive;
class StrategistRenderer;
class TextActionButton;

// Asks about the inferred goal categories one goal at a time, as a strategist question card
// with the five categories. A changed category is saved on the goal before the next review;
// the inferred one moves on without a request. Calls onComplete after the last review, or from
// "Continue" when there was nothing to review.
class CategoryReviewPanel : public QWidget {
    Q_OBJECT
public:
    CategoryReviewPanel(QList<PendingCategoryReview> reviews, std::function<void()> onComplete,
                        QWidget *parent = nullptr);

    int currentIndex() const { return m_index; }
    bool isSubmitting() const { return m_submitting; }
    // The card of the current review; null with nothing to review.
    QuestionCardPrimitive *card() const;
    TextActionButton *completeButton() const { return m_complete; }
    QLabel *errorLabel() const { return m_error; }

    // The wire values ("GROWTH" …) with their option labels, in option order.
    static const QList<std::pair<QString, QString>> &categories();
    // The option label of a value; any other value as itself.
    static QString categoryLabel(const QString &value);
    // The question the panel asks about one review of `count`.
    static QuestionCardDisplay displayFor(const PendingCategoryReview &review, int index, qsizetype count);

private:
    QuestionCardDisplay currentDisplay();
    void showCurrent();
    void syncBusy();
    QCoro::Task<void> resolveCurrent(QString value);

    QList<PendingCategoryReview> m_reviews;
    std::function<void()> m_onComplete;
    int m_index = 0;
    bool m_submitting = false;
    QVBoxLayout *m_column = nullptr;
    StrategistRenderer *m_renderer = nullptr;
    TextActionButton *m_complete = nullptr;
    QWidget *m_errorBox = nullptr;
    QLabel *m_error = nullptr;
};

} // namespace solmek
