#pragma once

#include "models/onboarding/onboarding_goals.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QVariantAnimation;

namespace solmek {

// The views of the onboarding goals page: each draws what the page hands it and calls the
// page's actions; only the crafting view keeps state of its own (its shimmer).
namespace goals_views {

// The heading over the bar that sweeps while the server drafts the goals; the sweep runs while
// the view is shown.
class CraftingState : public QWidget {
    Q_OBJECT
public:
    explicit CraftingState(QWidget *parent = nullptr);
    QVariantAnimation *animation() const { return m_anim; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation *m_anim = nullptr;
};

QWidget *heroHeader(const QString &title);
QWidget *personalizingBanner();
QWidget *freshSuggestionsBar(std::function<void()> onRefresh);
QWidget *emptyProposalsNote();
// Tappable as a whole; named by its label and count, checked while open.
QWidget *sectionHeader(const QString &label, int count, bool open, std::function<void()> onToggle);
QWidget *proposalCard(const onboarding_goals::GoalProposalItem &item, bool selected, std::function<void()> onToggle,
                      bool odd);
QWidget *metricChip(const QString &text);
QWidget *customItemRow(const QString &text, std::function<void()> onRemove);
// `field` receives the line edit; the page keeps its text across rebuilds.
QWidget *addGoalField(const QString &text, std::function<void()> onAdd, QPointer<QLineEdit> &field);
QWidget *softCapNote();
QWidget *continueFooter(bool canContinue, bool submitting, bool waitingForCommit, std::function<void()> onContinue);
QWidget *goalsSkeleton();
QWidget *errorView(const QString &error, std::function<void()> onRetry);

} // namespace goals_views

} // namespace solmek
