#pragma once

#include "kit/kit_button.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

class ElegantButtonBase;

// One option of a draft's open question: a pill, filled while it is the chosen one.
class AmbiguityChoiceButton : public KitButton {
    Q_OBJECT
public:
    AmbiguityChoiceButton(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
};

// A message a standing decision drafted: the draft (markdown), the question to settle first
// when the assistant was unsure, the decisions behind it, and Decline, Refine and Approve. The
// chosen option is the view's own; it goes back with the approval as the channel to use.
class DecisionDraftDetail : public QWidget {
    Q_OBJECT
public:
    using OnApprove = std::function<void(std::optional<QString> chosenChannel)>;

    DecisionDraftDetail(QJsonObject payload, bool busy, bool showActions, OnApprove onApprove,
                        std::function<void()> onDecline, std::function<void()> onRefine,
                        std::optional<QString> chosenOption = std::nullopt, QWidget *parent = nullptr);

    void setBusy(bool busy);
    const std::optional<QString> &chosenOption() const { return m_chosenOption; }

    QString draftBody() const;
    QString channel() const;
    QString artifactKind() const;
    std::optional<QString> primaryDecisionId() const;
    QStringList contributingDecisionIds() const;
    std::optional<QJsonObject> ambiguity() const;
    QString ambiguityQuestion() const;
    QStringList ambiguityOptions() const;
    bool ambiguityResolved() const;

    // At most 8 characters whole, else the first 8 and "…".
    static QString shortId(const QString &id);

private:
    QWidget *buildAmbiguityOptions();
    QWidget *buildDecisionLinks();
    QWidget *buildActionRow();
    void choose(const QString &option);
    void refresh();
    void openDecision(const QString &id);

    QJsonObject m_payload;
    bool m_busy;
    bool m_showActions;
    OnApprove m_onApprove;
    std::function<void()> m_onDecline;
    std::function<void()> m_onRefine;
    std::optional<QString> m_chosenOption;
    QList<AmbiguityChoiceButton *> m_options;
    QList<QPointer<QWidget>> m_links;
    QPointer<ElegantButtonBase> m_decline;
    QPointer<ElegantButtonBase> m_refine;
    QPointer<ElegantButtonBase> m_approve;
};

} // namespace solmek
