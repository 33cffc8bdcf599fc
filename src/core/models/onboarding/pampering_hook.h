#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace solmek {

// One short, flattering line the research derived about the user, and where it came from.
// Shown as plain text only.
struct PamperingHook {
    QString text;
    double confidence = 0.0; // 0..1; a value above 1 arrives as a percentage
    QString source;

    // A missing or mistyped key takes its default: a hook never fails the reply that carries it.
    static PamperingHook fromJson(const QJsonObject &json);
    // The map elements of a "pamperingHooks" list, in order; anything else is skipped.
    static QList<PamperingHook> listFrom(const QJsonArray &list);
};

} // namespace solmek
