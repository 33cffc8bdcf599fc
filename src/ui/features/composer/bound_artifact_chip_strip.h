#pragma once

#include "kit/kit_button.h"
#include "models/bound_artifact.h"
#include "widgets/document_sheet_frame.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace solmek {

class ArtifactPanelController;
class ElidedText;
class GlyphButton;

// The two actions of a bound document, the same on a card and on a sheet row.
namespace BoundArtifactActions {
// Opens the document in the panel: from its download address, or else from its library
// record's; every failure ends in the panel's failed state. Runs to its end also when the card
// or row that started it has gone.
QCoro::Task<void> open(QPointer<ArtifactPanelController> panel, QString conversationId, BoundArtifact artifact);
// Detaches on the client only.
void detach(ArtifactPanelController *panel, const QString &conversationId, const QString &artifactId);
inline const QString stillProcessing = QStringLiteral("This document is still processing. Try again in a moment.");
} // namespace BoundArtifactActions

// One bound document: its kind's glyph, its name, "Open" and a detach button. A tap on the card
// opens it too.
class BoundArtifactCard : public KitButton {
    Q_OBJECT
public:
    BoundArtifactCard(const QString &conversationId, const BoundArtifact &artifact, ArtifactPanelController *panel,
                      QWidget *parent = nullptr);
    KitButton *openButton() const { return m_open; }
    GlyphButton *detachButton() const { return m_detach; }
    const BoundArtifact &artifact() const { return m_artifact; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_conversationId;
    BoundArtifact m_artifact;
    QPointer<ArtifactPanelController> m_panel;
    KitButton *m_open = nullptr;
    GlyphButton *m_detach = nullptr;
};

// The documents bound to a conversation, above the composer's field: up to four cards and a
// chip counting the rest that opens the sheet. Nothing while none is bound.
class BoundArtifactChipStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxCards = 4;

    BoundArtifactChipStrip(QString conversationId, ArtifactPanelController *panel, QWidget *parent = nullptr);

    QList<BoundArtifactCard *> cards() const;
    // "+N more", or null.
    KitButton *moreChip() const { return m_more; }

private:
    void rebuild();

    QString m_conversationId;
    QPointer<ArtifactPanelController> m_panel;
    QWidget *m_row = nullptr;
    QHBoxLayout *m_rowLayout = nullptr;
    KitButton *m_more = nullptr;
};

// The dialog listing every document bound to a conversation.
class BoundArtifactsSheet : public QWidget {
    Q_OBJECT
public:
    BoundArtifactsSheet(QString conversationId, ArtifactPanelController *panel, QWidget *parent = nullptr);

    // Completes when the dialog closes.
    static QCoro::Task<void> show(QWidget *context, ArtifactPanelController *panel, QString conversationId);

    ElidedText *countLine() const { return m_count; }
    ElidedText *emptyText() const { return m_empty; }
    GlyphButton *closeButton() const { return m_close; }
    // The rows' "Open" buttons, in order.
    QList<KitButton *> openButtons() const;
    QList<GlyphButton *> detachButtons() const;

    static constexpr int maxWidth = DocumentSheetEntry::maxWidth;
    static constexpr int maxHeight = DocumentSheetEntry::maxHeight;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    QString m_conversationId;
    QPointer<ArtifactPanelController> m_panel;
    ElidedText *m_count = nullptr;
    ElidedText *m_empty = nullptr;
    GlyphButton *m_close = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
};

} // namespace solmek
