#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace solmek::test {

// The rules the assistant learned (notes tagged "playbook:…", every kind, some about a subject,
// the temporary ones with their validity) and a few plain notes, newest last.
QList<QJsonObject> playbookNoteSeeds(const QString &ownerId, const QDateTime &now);

} // namespace solmek::test
