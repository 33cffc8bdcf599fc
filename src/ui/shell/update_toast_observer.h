#pragma once

#include "models/update_info.h"

#include <QWidget>

#include <optional>

namespace solmek {

// Drawn over the shell's frame: an info toast for each newly found version that can be
// downloaded, with "Install" and "Later". It remembers the version it last announced for as long
// as it lives (the shell's life); it draws nothing itself and lets the pointer through.
class UpdateToastObserver : public QWidget {
    Q_OBJECT
public:
    static constexpr int toastMs = 12000;
    static constexpr int notesLimit = 120;

    explicit UpdateToastObserver(QWidget *parent = nullptr);

    std::optional<QString> lastShownVersion() const { return m_lastShownVersion; }
    // The toast's message: the notes trimmed, cut to 117 characters and "..." past 120; none
    // when they are missing or blank.
    static std::optional<QString> toastMessage(const std::optional<QString> &notes);

    QSize sizeHint() const override { return {0, 0}; }

private:
    void onAvailableChanged();
    void showUpdateToast(const UpdateInfo &info);

    std::optional<QString> m_lastShownVersion;
};

} // namespace solmek
