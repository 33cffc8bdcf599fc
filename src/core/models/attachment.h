#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace solmek {

// A file the user attached to a chat message. (Stand-in until the chat core fills it in:
// the hand-off to a new conversation only carries a list of them.)
struct Attachment {
    QString id;
    QString fileName;
    QString mimeType;
    QString localPath;
    qint64 sizeBytes = 0;

    bool operator==(const Attachment &) const = default;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::Attachment)
Q_DECLARE_METATYPE(QList<solmek::Attachment>)
