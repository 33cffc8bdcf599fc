#pragma once

#include "models/setup_session_context.h"

#include <QWidget>

namespace solmek {

class ElegantAccordion;

// The head of a conversation that started from a setup session: origin, kind and name,
// unfolding to the same as label and value rows.
class SetupSessionContextAccordion : public QWidget {
    Q_OBJECT
public:
    explicit SetupSessionContextAccordion(SetupSessionContext context, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    ElegantAccordion *accordion() const { return m_accordion; }

    static QString originLabel(const std::optional<QString> &originHint);
    static QString headerText(const SetupSessionContext &context);
    // Label and value of each detail row, in order.
    static QList<std::pair<QString, QString>> detailRows(const SetupSessionContext &context);

Q_SIGNALS:
    void stateChanged();

private:
    bool m_expanded = false;
    ElegantAccordion *m_accordion = nullptr;
};

} // namespace solmek
