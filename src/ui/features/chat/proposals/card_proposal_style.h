#pragma once

#include "features/chat/proposals/proposal_card_style.h"

namespace solmek {

// The few type styles and sizes of the rule, playbook, tile and prerequisite cards beyond the
// proposal frame's own.
struct CardProposalStyle {
    // A radio row's label: heavier while chosen.
    static TextStyle radioLabel(bool chosen) { return TextStyle{16, chosen ? 600 : 400, 0, 1.4}; }
    // A candidate source's label: semi-bold while chosen.
    static TextStyle candidateLabel(bool chosen) { return TextStyle{14, chosen ? 600 : 400, 0.2, 1.4}; }
    // A conflict's reason under its panel.
    static TextStyle reason() { return TextStyle{12, 400, 0, 1.4}; }
    // The source's intent line.
    static TextStyle intent() { return TextStyle{14, 600, 0.2, 1.4}; }
    static constexpr int radioMark = 18;
    static constexpr int radioDot = 16;
    static constexpr int radioDotInner = 8;
    static constexpr int hintKeyColumn = 120;
    static constexpr qreal panelTint = 0.08;
    static constexpr qreal candidateTint = 0.08;
    static constexpr qreal candidateBorder = 0.45;
};

} // namespace solmek
