#pragma once

#include "kit/kit_button.h"
#include "models/bound_artifact.h"
#include "models/document.h"
#include "services/chat/floating_composer_session.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace solmek {

class ArtifactPanelController;
class CircularLoader;
class DocumentService;
class ElidedText;
class GlyphButton;
class PageSearchField;

// One library document the picker offers: its kind's glyph, name, summary and age.
class DocumentPickerRow : public KitButton {
    Q_OBJECT
public:
    DocumentPickerRow(Document document, QString kind, QWidget *parent = nullptr);

    const Document &document() const { return m_document; }
    const QString &kind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void stateChanged() override;

private:
    Document m_document;
    QString m_kind;
    qreal m_hover = 0;
    class QVariantAnimation *m_fade = nullptr;
};

// The dialog that brings a library document into the conversation: the markdown, CSV and Excel
// documents of the library (the first 100), narrowed by text and kind; the chosen one comes back
// as a referenced `BoundArtifact`. It stores nothing and changes nothing on the server.
class DocumentPickerSheet : public QWidget {
    Q_OBJECT
public:
    struct KindFilter {
        QString kind;
        QString label;
    };

    static constexpr int pageLimit = 100;
    static inline const QString emptyLibrary =
        QStringLiteral("No supported documents in your library yet.\nUpload a CSV, Markdown, or Excel file via the "
                       "Documents page.");
    static inline const QString noMatches = QStringLiteral("No matches.");

    explicit DocumentPickerSheet(QWidget *parent = nullptr);
    ~DocumentPickerSheet() override;

    // Opens the picker over the window of `context`; completes when it closes. A chosen row
    // closes the dialog first, then `onPicked` gets the artifact; any other way out calls nothing.
    static QCoro::Task<void> show(QWidget *context, std::function<void(BoundArtifact)> onPicked);

    // "markdown", "csv" or "xlsx": by the extension, then by the MIME type; none when unsupported.
    static std::optional<QString> kindOf(const Document &document);
    static BoundArtifact toBoundArtifact(const Document &document, const QString &kind);
    static const QList<KindFilter> &kindFilters();

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    const QSet<QString> &selectedKinds() const { return m_selectedKinds; }
    PageSearchField *searchField() const { return m_search; }
    GlyphButton *closeButton() const { return m_close; }
    QList<KitButton *> kindChips() const { return m_chips; }
    QList<DocumentPickerRow *> rows() const;
    // The centred text of the list area (the error, "No matches." or the empty library), or null.
    ElidedText *messageText() const { return m_message; }

    void toggleKind(const QString &kind);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> load();
    void rebuildList();

    std::unique_ptr<DocumentService> m_service;
    QList<Document> m_documents;
    bool m_loading = true;
    std::optional<QString> m_error;
    QSet<QString> m_selectedKinds;

    PageSearchField *m_search = nullptr;
    GlyphButton *m_close = nullptr;
    QList<KitButton *> m_chips;
    QWidget *m_area = nullptr;
    QVBoxLayout *m_areaLayout = nullptr;
    QWidget *m_rowsBox = nullptr;
    ElidedText *m_message = nullptr;
    CircularLoader *m_spinner = nullptr;
};

// The chat screen's pick-from-library action: shows the picker over `anchor`'s window and, for
// the chosen document, binds it to the conversation `conversationId()` names and opens it in
// `panel` from its download address. A document without an address yet is only bound; it opens
// later from its chip.
FloatingComposerSession::PickFromLibraryAction libraryPickAction(QWidget *anchor, ArtifactPanelController &panel,
                                                                 std::function<QString()> conversationId);

// What the action does with a picked document (the picker itself aside).
QCoro::Task<void> bindAndOpenPicked(QPointer<ArtifactPanelController> panel, QString conversationId,
                                    BoundArtifact artifact);

} // namespace solmek
