#pragma once

#include "models/bound_artifact.h"

#include "kit/kit_button.h"

#include <QPointer>

namespace solmek {

class ElidedText;

class ArtifactPanelController;

// One file the assistant's answer carries: its kind, title and file name; bordered while the
// side panel shows this very artifact; a click opens it there.
class ArtifactMessageCard : public KitButton {
    Q_OBJECT
public:
    // `panel` may be null (the tree has no root models): the card then never shows as active
    // and a click only checks the link.
    ArtifactMessageCard(BoundArtifact artifact, ArtifactPanelController *panel, QWidget *parent = nullptr);

    const BoundArtifact &artifact() const { return m_artifact; }
    bool isActive() const { return m_active; }
    // What a click does.
    void open();

    // The chip's label for a kind word (case ignored).
    static QString kindLabel(const QString &kind);
    // The file name without its last extension, "-"/"_" runs as blanks, each word capitalised.
    static QString prettifyFileName(const QString &fileName);
    // The summary when not blank, else the prettified file name.
    static QString primaryTitle(const BoundArtifact &artifact);
    // The temporary-link note shows for "pdf", "docx" and "pptx" (exact case) on a signed URL.
    static bool showsTemporaryLinkNote(const BoundArtifact &artifact);

    static inline const QString temporaryLinkNote = QStringLiteral("Temporary link. Open to view or download.");
    static inline const QString missingLinkTitle = QStringLiteral("This file's link isn't available anymore.");
    static inline const QString missingLinkMessage = QStringLiteral("Ask for it again in chat.");

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshActive();

    BoundArtifact m_artifact;
    QPointer<ArtifactPanelController> m_panel;
    bool m_active = false;
    QWidget *m_chip = nullptr;
    ElidedText *m_title = nullptr;
    ElidedText *m_fileName = nullptr;
    ElidedText *m_note = nullptr;
};

} // namespace solmek
