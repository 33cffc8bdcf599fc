#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace solmek {

// The operating system's save dialog, asked for by core without knowing widgets. The UI layer
// installs the real one at start-up; tests install their own.
class SaveDialog {
public:
    virtual ~SaveDialog() = default;

    // Shows the dialog titled `title` with `suggestedName`, filtered to files ending in
    // `extension` (without the dot), the application window locked meanwhile. The chosen path,
    // or none when the user cancels.
    virtual QCoro::Task<std::optional<QString>> chooseSavePath(const QString &title, const QString &suggestedName,
                                                               const QString &extension) = 0;

    // nullptr until one is installed; a save then ends as cancelled.
    static SaveDialog *instance();
    static void setInstance(SaveDialog *dialog);
};

} // namespace solmek
