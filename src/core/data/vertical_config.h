#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// The built-in verticals of the local onboarding flow, each with its one choice step.
struct VerticalOption {
    QString id;
    QString label;
    QString description;
    QString icon; // a glyph name of the icon font
};

struct VerticalStep {
    QString id; // the key the answer is stored under
    QString title;
    std::optional<QString> subtitle;
    QList<VerticalOption> options;
};

struct Vertical {
    QString id;
    QString label;
    QString description;
    quint32 accent = 0;
    std::optional<VerticalStep> step;
    QString icon; // a glyph name of the icon font
};

struct VerticalConfig {
    QList<Vertical> verticals;
    std::optional<Vertical> find(const QString &id) const;

    static const VerticalConfig &builtIn();
};

} // namespace solmek
