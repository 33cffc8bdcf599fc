#pragma once

#include "platform/save_dialog.h"

#include <QPointer>
#include <QWidget>

namespace solmek {

// The platform's save dialog over the main window, which stays locked while it is open.
class FileSaveDialog : public SaveDialog {
public:
    explicit FileSaveDialog(QWidget *window = nullptr) : m_window(window) {}

    QCoro::Task<std::optional<QString>> chooseSavePath(const QString &title, const QString &suggestedName,
                                                       const QString &extension) override;

    // "Document (*.md)" for "md".
    static QString filterFor(const QString &extension);

private:
    QPointer<QWidget> m_window;
};

} // namespace solmek
