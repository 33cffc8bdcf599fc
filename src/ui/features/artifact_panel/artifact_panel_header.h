#pragma once

#include "services/artifact_panel/document_format.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QTimer;

namespace solmek {

class ArtifactPanelController;
class ArtifactViewModeController;
class ArtifactMenuButtons;
class PanelBusyIndicator;
class PanelIconButton;
struct DocumentEditSession;
struct OpenArtifact;

// What the Save button says and whether it may be pressed.
struct SaveLabel {
    QString text;
    bool enabled = false;
};

// The 48 px bar on top of the panel: for an open artifact its format glyph (the title in the
// tooltip; a click copies the link), the unsaved-changes dot, the Edit/Preview switch of markdown,
// Copy, Save, Download, More and Close; while loading, or after a failed load with nothing open,
// the title and Close. It follows the controller each time the panel calls refresh().
class ArtifactPanelHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;
    static constexpr int kLinkCopiedMs = 1600;

    ArtifactPanelHeader(ArtifactPanelController *controller, ArtifactViewModeController *viewMode,
                        QWidget *parent = nullptr);

    void refresh();

    static QString prettifyFileName(const QString &name);
    static SaveLabel saveLabel(const OpenArtifact &artifact, const DocumentEditSession *session, bool dirty);
    static char32_t glyphFor(DocumentFormat format);

    // Parts, for tests and the accessibility walk.
    QWidget *glyphIdentity() const;
    QString glyphTooltip() const;
    bool linkCopied() const { return m_copied; }
    QWidget *dirtyDot() const { return m_dot; }
    QWidget *viewModeToggle() const { return m_toggle; }
    PanelIconButton *editChip() const { return m_editChip; }
    PanelIconButton *previewChip() const { return m_previewChip; }
    PanelIconButton *copyButton() const { return m_copy; }
    PanelIconButton *saveButton() const { return m_save; }
    PanelBusyIndicator *saveBusy() const { return m_saveBusy; }
    ArtifactMenuButtons *menus() const { return m_menus; }
    PanelIconButton *closeButton() const { return m_close; }
    QLabel *placeholderTitle() const { return m_placeholderTitle; }
    bool showsFullBar() const;
    bool showsPlaceholder() const;

    // Copies the open document's link (the glyph's click).
    void copyLink();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void requestClose();
    void copyText();
    void save();
    void updateGlyphTooltip();

    QPointer<ArtifactPanelController> m_controller;
    QPointer<ArtifactViewModeController> m_viewMode;
    QWidget *m_full = nullptr;
    QWidget *m_placeholder = nullptr;
    PanelIconButton *m_glyph = nullptr;
    QWidget *m_dot = nullptr;
    QWidget *m_toggle = nullptr;
    PanelIconButton *m_editChip = nullptr;
    PanelIconButton *m_previewChip = nullptr;
    QWidget *m_toggleDivider = nullptr;
    PanelIconButton *m_copy = nullptr;
    PanelIconButton *m_save = nullptr;
    PanelBusyIndicator *m_saveBusy = nullptr;
    ArtifactMenuButtons *m_menus = nullptr;
    QWidget *m_closeDivider = nullptr;
    PanelIconButton *m_close = nullptr;
    QLabel *m_placeholderTitle = nullptr;
    PanelIconButton *m_placeholderClose = nullptr;
    std::optional<QString> m_shownId;
    std::optional<QString> m_shareUrl;
    QString m_title;
    bool m_copied = false;
    QTimer *m_copiedReset = nullptr;
};

} // namespace solmek
