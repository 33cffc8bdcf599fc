#pragma once

#include "kit/elegant_card.h"
#include "models/input_stream_row.h"

class QLabel;

namespace solmek {

class ElegantToneChip;
class ElidedText;
class GlyphButton;

// One watched source: its state, title, cadence, anchor and last error; a tap opens or closes
// its details; "Manage" asks for its menu.
class InputStreamCard : public ElegantCard {
    Q_OBJECT
public:
    InputStreamCard(InputStreamRow row, bool expanded, QWidget *parent = nullptr);

    const InputStreamRow &row() const { return m_row; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    GlyphButton *manageButton() const { return m_manage; }
    ElegantToneChip *chip() const { return m_chip; }
    ElidedText *heading() const { return m_heading; }
    ElidedText *cadence() const { return m_cadence; }
    // Null when the card shows no such line.
    QLabel *errorLine() const { return m_error; }
    ElidedText *anchorLine() const { return m_anchor; }
    QWidget *details() const { return m_details; }

Q_SIGNALS:
    void manageRequested();
    void toggleRequested();

private:
    QWidget *buildDetails();

    InputStreamRow m_row;
    bool m_expanded = false;
    GlyphButton *m_manage = nullptr;
    ElegantToneChip *m_chip = nullptr;
    ElidedText *m_heading = nullptr;
    ElidedText *m_cadence = nullptr;
    ElidedText *m_anchor = nullptr;
    QLabel *m_error = nullptr;
    QWidget *m_details = nullptr;
};

} // namespace solmek
