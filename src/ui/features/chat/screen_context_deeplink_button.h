#pragma once

#include "state/active_screen_context.h"

#include <QString>

class QWidget;

namespace solmek {

// Opens a new chat about the page the user is on: the page's snapshot rides on its first turn
// and a sentence waits in the composer for the user to finish. Nothing is sent by itself.
class ScreenContextDeeplinkButton {
public:
    ScreenContextDeeplinkButton() = delete;

    static inline const QString goalDraft = QStringLiteral("I'd like to add a goal — ");

    // Pushes "/conversation/new" with a hand-off of the page's snapshot (intent addGoal, no
    // target entity) and the draft.
    static void summon(QWidget *context, const ScreenSnapshotBuilder &snapshotBuilder);
};

} // namespace solmek
