#pragma once

#include "models/decision.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// A decision's scope tags in words: "All activity" without tags, "All content" for the whole
// content stream, else the labels of the tags joined by " + " (three or more: the first two, " +",
// the rest's count and " more"). Never empty.
QString decisionScopeLabel(const QStringList &boundTo);

// "Routine", "Important" or "Critical"; none for a rule that filters quietly (a ".layer2" tag).
// A ".layer3" tag follows the relevance score, any other rule its priority.
std::optional<QString> decisionImportanceLabel(const QStringList &boundTo, DecisionPriority priority,
                                               int relevanceScore);

// What the assistant does when the rule fires, from its first response option (in sortOrder
// order). Never empty.
QString decisionActionLabel(const QList<DecisionAction> &actions, const QStringList &boundTo);

// The three labels of a decision's facts line.
struct DecisionLabels {
    QString scope;
    std::optional<QString> importance;
    QString action;

    bool operator==(const DecisionLabels &) const = default;
};

DecisionLabels decisionLabels(const Decision &decision, const QList<DecisionAction> &shownActions);

// Labels of the decisions a page shows, worked out once per decision and again only when what
// they read (tags, priority, relevance, the first option) changed, so rebuilding or repainting a
// card costs nothing.
class DecisionLabelCache {
public:
    const DecisionLabels &labelsFor(const Decision &decision, const QList<DecisionAction> &shownActions);
    void clear() { m_entries.clear(); }
    int size() const { return int(m_entries.size()); }

private:
    struct Entry {
        QStringList boundTo;
        DecisionPriority priority = DecisionPriority::MEDIUM;
        int relevanceScore = 0;
        std::optional<QString> firstProse;
        DecisionLabels labels;
    };
    QHash<QString, Entry> m_entries;
};

} // namespace solmek
