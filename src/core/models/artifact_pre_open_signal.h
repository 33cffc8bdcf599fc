#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

namespace solmek {

// Early notice that the assistant is writing a file, sent while its tool still runs so the
// panel can show the file loading before it exists.
struct ArtifactPreOpenSignal {
    QString fileName;
    QString kind;
    std::optional<QString> summary;

    bool operator==(const ArtifactPreOpenSignal &) const = default;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::ArtifactPreOpenSignal)
