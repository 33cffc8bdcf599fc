#pragma once

#include "models/skill_catalog_item.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

namespace solmek {

// The skills catalogue under "/skills". The read dies with `owner`; a switch belongs to the
// session. Each call logs its failure and passes it on.
class SkillRepository {
public:
    SkillRepository() = delete;

    // The body must be an object (or empty); an answer that is not a success, or whose "data"
    // (else the body) is not a list, is an empty catalogue.
    static QCoro::Task<QList<SkillCatalogItem>> list(const QObject *owner);
    // PATCH "/skills/<key>" with {"isEnabled"}; the skill from the answer's "data" object, else
    // a failure. A key that cannot stand as one path segment sends nothing and fails.
    static QCoro::Task<SkillCatalogItem> setEnabled(QString key, bool enabled);
};

} // namespace solmek
