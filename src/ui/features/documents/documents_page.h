#pragma once

#include "models/document.h"
#include "services/artifact_panel/document_format.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace solmek {

class ArtifactPanelController;
class CenteredListView;
class DocumentCard;
class DocumentService;
class DocumentsEmptyState;
class ElegantDropdownButton;
class PageSearchField;
class PullToRefreshArea;

// The document library: what the user uploaded and what the assistant wrote, as the backend
// lists them (the first page of 20, filtered by format on the server), searched and filtered by
// status on the client, and in recent-only mode only what was made in the last seven days. A
// document opens in the artifact panel from its fresh record: editable in place when the record
// allows saving, read-only otherwise.
class DocumentsPage : public AppScaffold {
    Q_OBJECT
    Q_PROPERTY(bool recentOnly READ recentOnly CONSTANT)
public:
    enum class Shown { skeleton, empty, list };

    static constexpr int skeletonCards = 6;
    static constexpr qint64 recentSeconds = 604800;
    static inline const QString stillProcessing =
        QStringLiteral("This document is still processing. Try again in a moment.");

    explicit DocumentsPage(bool recentOnly, QWidget *parent = nullptr);
    ~DocumentsPage() override;

    bool recentOnly() const { return m_recentOnly; }

    // The format keys the server takes, in the menu's order, and their labels.
    static const QStringList &formatKeys();
    static QString formatKeyLabel(const QString &key);
    // The statuses in the menu's order (not the enumeration's) and their labels.
    static const QList<DocumentStatus> &statusOrder();
    static QString statusName(DocumentStatus status);
    // The panel's format for a document: the file name's extension, then its MIME type.
    static std::optional<DocumentFormat> formatFor(const Document &document);

    // ---- state, as shown ----
    Shown shown() const;
    bool isLoading() const { return m_loading; }
    const QList<Document> &allDocuments() const { return m_all; }
    const QList<Document> &shownDocuments() const { return m_shown; }
    const QStringList &formatFilter() const { return m_formats; }
    std::optional<DocumentStatus> statusFilter() const { return m_status; }
    bool isSearchActive() const { return m_searchActive; }
    bool isSearchFocused() const { return m_searchFocused; }
    // "All formats", the one key's label, or "N formats".
    QString formatLabel() const;
    // "All statuses" or the status's label.
    QString statusLabel() const;

    PageSearchField *searchField() const { return m_search; }
    ElegantDropdownButton *formatButton() const { return m_formatButton; }
    ElegantDropdownButton *statusButton() const { return m_statusButton; }
    // The empty state while it is shown, else null.
    DocumentsEmptyState *emptyState() const { return m_empty; }
    PullToRefreshArea *refreshArea() const { return m_refresh; }
    // The cards built so far, in order.
    QList<DocumentCard *> cards() const;

    // ---- what the user does ----
    void openFormatMenu();
    void openStatusMenu();
    // Adds the key when absent, removes it when present, then reloads from the server.
    void toggleFormat(const QString &key);
    // Filters the loaded list again; no request.
    void setStatusFilter(std::optional<DocumentStatus> status);
    QCoro::Task<void> refreshDocuments();
    // A tap on a card.
    QCoro::Task<void> openDocument(Document document);
    void dismissKeyboard();

Q_SIGNALS:
    void searchFocusChanged(bool focused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Self;
    DocumentsPage(bool recentOnly, std::shared_ptr<Self> self, QWidget *parent);

    QWidget *buildFilterBar();
    QCoro::Task<void> loadDocuments();
    void applyFilters();
    void rebuildContent();
    ArtifactPanelController *panel() const;

    bool m_recentOnly;
    std::unique_ptr<DocumentService> m_service;
    QList<Document> m_all;
    QList<Document> m_shown;
    bool m_loading = true;
    bool m_searchActive = false;
    bool m_searchFocused = false;
    QString m_query;
    std::optional<DocumentStatus> m_status;
    QStringList m_formats;
    // Raised by each load; an answer is applied only while it still has the value its load began with.
    int m_loadSerial = 0;

    QWidget *m_body = nullptr;
    PageSearchField *m_search = nullptr;
    ElegantDropdownButton *m_formatButton = nullptr;
    ElegantDropdownButton *m_statusButton = nullptr;
    QWidget *m_content = nullptr;
    DocumentsEmptyState *m_empty = nullptr;
    PullToRefreshArea *m_refresh = nullptr;
    CenteredListView *m_list = nullptr;
};

} // namespace solmek
