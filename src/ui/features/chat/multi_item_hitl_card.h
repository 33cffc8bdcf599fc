#pragma once

#include "kit/elegant_hitl_card.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

namespace solmek {

class CleanButton;

// The card of a multi-item interrupt: one line per item with Approve, Reject and Rework (with
// a feedback line), and Submit, which answers the whole batch at once. (Least form.)
class MultiItemHitlCard : public ElegantHitlCard {
    Q_OBJECT
public:
    using OnSubmit = std::function<void(const QString &interruptId, const QString &command)>;

    MultiItemHitlCard(QString interruptId, QList<QJsonObject> items, QString header,
                      std::optional<QJsonObject> mandateContext, OnSubmit onSubmit, QWidget *parent = nullptr);

    void setDecision(const QString &itemId, const QString &decision);
    void setFeedback(const QString &itemId, const QString &feedback);
    // {"type": "multi_item_decisions", "decisions": {id: {"decision", "feedback" only for a
    // rework with text}}} in that key order; items without a choice are left out.
    QString command() const;
    void submit();
    CleanButton *submitButton() const { return m_submit; }

    static QString itemId(const QJsonObject &item);

private:
    QString m_interruptId;
    QList<QJsonObject> m_items;
    OnSubmit m_onSubmit;
    QHash<QString, QString> m_decisions;
    QHash<QString, QLineEdit *> m_feedback;
    QHash<QString, QList<CleanButton *>> m_choiceButtons;
    CleanButton *m_submit = nullptr;
};

} // namespace solmek
