#pragma once

#include "models/attachment.h"
#include "models/screen_snapshot.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace solmek {

// What a navigation to a new conversation carries besides its path: the files to send with the
// first message, what the user was looking at and a draft for the composer.
struct ConversationHandoff {
    std::optional<QList<Attachment>> attachments;
    std::optional<ScreenSnapshot> screenSnapshot;
    std::optional<QString> draft;

    bool isEmpty() const { return !attachments && !screenSnapshot && !draft; }

    // A hand-off as is, a bare attachment list as a hand-off with those attachments; anything
    // else (null included) as the empty hand-off.
    static ConversationHandoff fromExtra(const QVariant &extra);
    QVariant toExtra() const;

    bool operator==(const ConversationHandoff &) const = default;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::ConversationHandoff)
