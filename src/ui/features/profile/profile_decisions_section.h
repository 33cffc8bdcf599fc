#pragma once

#include "models/decision.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace solmek {

class KitButton;

// "WHAT SHOULD I AUTOMATE FOR YOU?" of the profile hub: the first decisions the hub loaded (3
// wide, 2 narrow), each with its status and priority chips and its IF and THEN lines, then a
// link to all of them; with none, "No automations yet". It loads nothing: a tap hands the
// location to open ("/decisions" or "/decisions/" + the encoded id) to `open`.
class ProfileDecisionsSection : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(const QString &location)>;

    ProfileDecisionsSection(const QList<Decision> &decisions, bool wide, Open open, QWidget *parent = nullptr);

    static int previewCount(bool wide) { return wide ? 3 : 2; }
    // "Active", "Paused" …; "Low" … "Critical".
    static QString statusLabel(DecisionStatus status);
    static QString priorityLabel(DecisionPriority priority);

    QList<KitButton *> previews() const { return m_previews; }
    // The card of no decisions; null when there are some.
    KitButton *emptyCard() const { return m_empty; }
    // "View all decisions" / "Manage decisions"; null without decisions.
    KitButton *allLink() const { return m_all; }

private:
    KitButton *buildPreview(const Decision &decision);

    Open m_open;
    QList<KitButton *> m_previews;
    KitButton *m_empty = nullptr;
    KitButton *m_all = nullptr;
};

} // namespace solmek
