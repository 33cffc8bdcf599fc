#pragma once

#include "services/artifact_panel/url_artifact.h"

#include <memory>

namespace solmek {

class VideoPlayerController;

// A video file: initialises a network player for its address at once and plays when ready.
// Hiding the panel pauses it; showing it again does not resume.
class VideoArtifact : public UrlArtifact {
    Q_OBJECT
public:
    explicit VideoArtifact(const QString &url, QObject *parent = nullptr);
    ~VideoArtifact() override;

    QString kind() const override { return QStringLiteral("video"); }
    // None once disposed, or when no player could be made.
    VideoPlayerController *controller() const { return m_controller.get(); }
    bool isInitialized() const { return m_initialized; }
    bool hasError() const { return m_hasError; }

    void onVisibilityChanged(bool visible) override;

protected:
    void disposeResources() override;

private:
    std::unique_ptr<VideoPlayerController> m_controller;
    bool m_initialized = false;
    bool m_hasError = false;
};

} // namespace solmek
