#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace solmek::lab_research {

enum class SubstepStatus { done, running, queued, waitingFde };

// One row of the research step's running view. A row has either a provider key of the kit's
// provider icon table or a glyph of the icon font.
struct Substep {
    QString label;
    SubstepStatus status = SubstepStatus::queued;
    std::optional<QString> provider;
    std::optional<char32_t> icon;
    std::optional<QString> note; // shown only while waiting for an engineer
};

// One note of the findings view.
struct Finding {
    QString eyebrow;
    QString headline;
    QString body;
};

// The rows for a persona id, labelled for the mode; ids without a table get the two fallback rows.
QList<Substep> substepsFor(const QString &personaId, bool reonboarding);
// The notes for a persona id (the mode does not change them); other ids get the one fallback note.
const QList<Finding> &findingsFor(const QString &personaId);

} // namespace solmek::lab_research
