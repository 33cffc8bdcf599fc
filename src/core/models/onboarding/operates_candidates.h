#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// A place or constituency the research thinks the user runs.
struct OperatesCandidate {
    QString name;
    std::optional<QString> canonicalId;

    static OperatesCandidate fromJson(const QJsonObject &json);
};

// The "operatesCandidates" block of a generate reply. A present key of the wrong JSON type
// (the unkept "country", "level", "confidence" and "source_evidence" included) throws
// JsonRecordError.
struct OperatesCandidates {
    QList<OperatesCandidate> candidates;
    QString categoryHint = QStringLiteral("OTHER");
    QString discoveryMode = QStringLiteral("DISCOVERED");
    std::optional<QString> state;

    bool isCanonical() const { return discoveryMode == QLatin1String("CANONICAL_PICKER"); }

    static OperatesCandidates fromJson(const QJsonObject &json);
};

} // namespace solmek
