#pragma once

#include <QList>
#include <QString>

namespace solmek {

// A starter prompt defined by the screen that offers it, never received from the server. A tap
// hands its prompt to the composer's draft; nothing is sent by itself. The icon is carried by
// name; the screens that list presets do not draw it.
struct InteractionPreset {
    QString id;
    QString label;
    QString prompt;
    QString icon;
    QString description;

    bool operator==(const InteractionPreset &other) const = default;
};

} // namespace solmek
