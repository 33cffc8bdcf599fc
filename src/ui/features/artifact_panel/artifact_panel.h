#pragma once

#include "services/artifact_panel/artifact.h"
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace solmek {

class ArtifactPanelController;
class ArtifactPanelHeader;
class ArtifactViewModeController;
class PanelNotice;
class PanelReadingStrip;

// The document column beside the main pane: the header over, at most, one notice (the lease is
// held by someone else, or edits cannot go back to the source), the error banner, and the view
// for the open artifact's kind; or the loading or failure placeholder while nothing is open.
// It follows the controller one event-loop turn after each change, never from inside it.
class ArtifactPanel : public QWidget {
    Q_OBJECT
public:
    ArtifactPanel(ArtifactPanelController *controller, double width, QWidget *parent = nullptr);
    ~ArtifactPanel() override;

    void setPanelWidth(double width);
    double panelWidth() const { return m_width; }

    ArtifactPanelHeader *header() const { return m_header; }
    ArtifactViewModeController *viewMode() const { return m_viewMode; }
    // The view of the open artifact, or none.
    QWidget *body() const { return m_body; }
    // The text of the shown notice, error banner or placeholder ("" when none shows).
    QString noticeText() const;
    QString errorBannerText() const;
    QString placeholderText() const;
    // The strip shown while a workbook reads: its text ("" when hidden), bar and Cancel.
    QString readingText() const;
    QProgressBar *readingProgress() const;
    QAbstractButton *readingCancelButton() const;
    // Nothing open, loading or failed: the panel draws nothing.
    bool isBlank() const { return m_blank; }

    // Applies the controller's state now (the deferred step; tests call it to skip the wait).
    void follow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void scheduleFollow();
    void syncViewMode();
    void followTheme();
    void followReading();
    void rebuildBody();

    QPointer<ArtifactPanelController> m_controller;
    double m_width = 0;
    ArtifactViewModeController *m_viewMode = nullptr;
    std::optional<QString> m_syncedId;
    ArtifactPanelHeader *m_header = nullptr;
    PanelNotice *m_leaseBanner = nullptr;
    PanelNotice *m_readOnlyBanner = nullptr;
    PanelNotice *m_errorBanner = nullptr;
    PanelReadingStrip *m_readingStrip = nullptr;
    QWidget *m_placeholder = nullptr;
    QLabel *m_placeholderText = nullptr;
    QWidget *m_placeholderSpinner = nullptr;
    QWidget *m_placeholderGlyph = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    QPointer<Artifact> m_bodyBuffer;
    int m_bodyMode = -1;
    bool m_followPending = false;
    bool m_blank = true;
};

} // namespace solmek
