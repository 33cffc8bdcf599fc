#pragma once

#include "models/decision.h"
#include "utils/decision_display_utils.h"

#include <QList>
#include <QWidget>

namespace solmek {

class ActionRow;
class ElegantAccordion;
class ElegantToneChip;
class ElidedText;
class PrimaryButton;

// One rule on the decisions list: a collapsible card whose header holds a status dot, the
// condition (with "  (paused)" unless it is active) and the facts line, a "n fired" chip once it
// fired; its body the response options, or a line saying there are none.
class DecisionCard : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        Decision decision;
        QList<DecisionAction> shown; // the options to show (an override after a removal)
        DecisionLabels labels;
        bool canManage = false;
        bool expanded = false;
        bool busy = false; // a removal on this rule is being saved
    };

    explicit DecisionCard(Inputs inputs, QWidget *parent = nullptr);

    const Decision &decision() const { return m_inputs.decision; }
    const QList<DecisionAction> &shownActions() const { return m_inputs.shown; }
    ElegantAccordion *accordion() const { return m_accordion; }
    QList<ActionRow *> actionRows() const { return m_rows; }
    PrimaryButton *addResponseButton() const { return m_addResponse; }
    ElegantToneChip *firedChip() const { return m_fired; }
    ElidedText *conditionText() const { return m_condition; }
    // The value of a facts pair ("SOURCE", "IMPORTANCE", "WHAT I'LL DO"), none when not shown.
    ElidedText *factValue(const QString &caption) const;

    static QString headerName(const Decision &decision);

Q_SIGNALS:
    void openRequested();
    void removeRequested(int position);
    void expansionRequested(bool expanded);

private:
    QWidget *buildHeader();
    QWidget *buildBody();

    Inputs m_inputs;
    ElegantAccordion *m_accordion = nullptr;
    ElidedText *m_condition = nullptr;
    ElegantToneChip *m_fired = nullptr;
    PrimaryButton *m_addResponse = nullptr;
    QList<ActionRow *> m_rows;
    QList<QPair<QString, ElidedText *>> m_facts;
};

// A status dot of the decisions list.
class DecisionStatusDot : public QWidget {
    Q_OBJECT
public:
    DecisionStatusDot(bool active, QWidget *parent = nullptr);
    bool isActive() const { return m_active; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_active;
};

} // namespace solmek
