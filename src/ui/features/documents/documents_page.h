#pragma once

#include "kit/list_page_frame.h"
#include "models/document.h"
#include "services/artifact_panel/document_format.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"
#include "widgets/hide_keyboard_action.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace solmek {

class ArtifactPanelController;
class DocumentCard;
class DocumentService;
class DocumentsEmptyState;
class ElegantDropdownButton;
class PageSearchField;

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
    bool isLoading() const;
    const QList<Document> &allDocuments() const { return m_model->loadedRows(); }
    const QList<Document> &shownDocuments() const { return m_model->rows(); }
    QStringList formatFilter() const;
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
    DocumentsEmptyState *emptyState() const;
    // The list's frame (pulled down, it refreshes) while the list is shown, else null.
    ListPageFrame *refreshArea() const;
    ListPageFrame *frame() const { return m_frame; }
    const ListModel<Document> &model() const { return *m_model; }
    // The cards built so far, in order.
    QList<DocumentCard *> cards() const;

    // ---- what the user does ----
    void openFormatMenu();
    void openStatusMenu();
    // Adds the key when absent, removes it when present, then reloads from the server.
    void toggleFormat(const QString &key);
    // Filters the loaded list again; no request.
    void setStatusFilter(std::optional<DocumentStatus> status);
    // The first page again, the skeleton meanwhile.
    void refreshDocuments();
    // A tap on a card.
    QCoro::Task<void> openDocument(Document document);
    void dismissKeyboard();

Q_SIGNALS:
    void searchFocusChanged(bool focused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DocumentsPage(bool recentOnly, HideKeyboardAction keyboard, QWidget *parent);

    QWidget *buildFilterBar();
    ListPageFrame *buildFrame();
    bool keeps(const Document &document) const;
    void applyFilters();
    void showLabels();
    ArtifactPanelController *panel() const;

    bool m_recentOnly;
    std::shared_ptr<DocumentService> m_service;
    ListModel<Document> *m_model = nullptr;
    bool m_searchActive = false;
    bool m_searchFocused = false;
    QString m_query;
    std::optional<DocumentStatus> m_status;
    QDateTime m_recentSince;

    QWidget *m_body = nullptr;
    PageSearchField *m_search = nullptr;
    ElegantDropdownButton *m_formatButton = nullptr;
    ElegantDropdownButton *m_statusButton = nullptr;
    DocumentsEmptyState *m_empty = nullptr;
    ListPageFrame *m_frame = nullptr;
};

} // namespace solmek
