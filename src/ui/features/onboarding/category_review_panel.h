#pragma once

#include "models/onboarding/pending_category_review.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace solmek {

class TextActionButton;

// Takes the inferred goal categories one at a time: the inferred chip moves on, another chip
// first saves the goal's new category and moves on only when that worked. Calls onComplete
// after the last. (Least form: a line per review and the five chips.)
class CategoryReviewPanel : public QWidget {
    Q_OBJECT
public:
    CategoryReviewPanel(QList<PendingCategoryReview> reviews, std::function<void()> onComplete,
                        QWidget *parent = nullptr);

    int currentIndex() const { return m_index; }
    QList<TextActionButton *> chips() const { return m_chips; }
    QLabel *errorLabel() const { return m_error; }
    // The chip's wire value ("GROWTH" …) and its label, in the order offered.
    static const QList<std::pair<QString, QString>> &categories();

private:
    void showCurrent();
    QCoro::Task<void> choose(QString value);
    void advance();

    QList<PendingCategoryReview> m_reviews;
    std::function<void()> m_onComplete;
    int m_index = 0;
    bool m_saving = false;
    QLabel *m_heading = nullptr;
    QLabel *m_error = nullptr;
    QList<TextActionButton *> m_chips;
};

} // namespace solmek
