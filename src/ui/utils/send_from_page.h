#pragma once

#include "models/attachment.h"

#include <QList>
#include <QString>

class QWidget;

namespace solmek {

// The floating composer's send from a page: opens a new conversation on top of the current
// page, carrying the snapshot of what the page shows and the attachments.
class SendFromPage {
public:
    SendFromPage() = delete;

    // "/conversation/new?query=" and the text encoded as a URL query component.
    static QString newConversationLocation(const QString &text);

    // False (and nothing happens) when `context` is not shown by a router.
    static bool send(QWidget *context, const QString &text, const QList<Attachment> &attachments = {});
};

} // namespace solmek
