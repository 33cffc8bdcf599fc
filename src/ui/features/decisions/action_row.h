#pragma once

#include "models/decision.h"

#include <QWidget>

namespace solmek {

class ElegantToneChip;
class ElidedText;
class GlyphButton;

// One response option of a decision: its prose, a "Relevance n/10" chip and, for a user who
// may manage it, a menu button. On the decisions list the menu offers Edit and Remove; on the
// decision page (withReorder) also Move up unless it is first and Move down unless it is last.
// The row asks nothing itself: it only says what was chosen.
class ActionRow : public QWidget {
    Q_OBJECT
public:
    ActionRow(DecisionAction option, bool canManage, QWidget *parent = nullptr);

    // The decision page's menu: Edit, Move up, Move down, Remove.
    void withReorder(bool first, bool last);
    // A row whose decision saves meanwhile keeps its menu shut.
    void setMenuEnabled(bool enabled);

    const DecisionAction &option() const { return m_option; }
    bool canManage() const { return m_canManage; }
    GlyphButton *menuButton() const { return m_menu; }
    ElegantToneChip *relevanceChip() const { return m_chip; }
    ElidedText *proseText() const { return m_prose; }
    // The entries the menu offers now, as their labels.
    QStringList menuLabels() const;
    // Opens the menu under its button (what the button does).
    void openMenu();

    static QString relevanceText(int score);

Q_SIGNALS:
    void editRequested();
    void removeRequested();
    void moveUpRequested();
    void moveDownRequested();

private:
    DecisionAction m_option;
    bool m_canManage;
    bool m_reorder = false;
    bool m_first = true;
    bool m_last = true;
    ElidedText *m_prose = nullptr;
    ElegantToneChip *m_chip = nullptr;
    GlyphButton *m_menu = nullptr;
};

} // namespace solmek
