#pragma once

#include "kit/elegant_popup_menu_handle.h"
#include "kit/elegant_popup_menu_item.h"
#include "services/artifact_panel/document_format.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace solmek {

class ArtifactPanelController;
class PanelBusyIndicator;
class PanelIconButton;
struct OpenArtifact;

// The header's Download button (the document in its own format or, for markdown and CSV, a
// menu of targets) and its More menu (add to the conversation, save a copy to the library,
// export the shown sheet, discard changes). Outcomes are toasts.
class ArtifactMenuButtons : public QWidget {
    Q_OBJECT
public:
    enum class DownloadTarget { native, markdown, pdf, docx };
    Q_ENUM(DownloadTarget)
    enum class MoreAction { addToConversation, saveAsNew, exportSheetAsCsv, discard };
    Q_ENUM(MoreAction)

    static constexpr int kDownloadMenuWidth = 200;

    explicit ArtifactMenuButtons(ArtifactPanelController *controller, QWidget *parent = nullptr);
    ~ArtifactMenuButtons() override;

    void refresh();

    static QList<ElegantPopupItem> downloadItems(DocumentFormat format);
    static QList<ElegantPopupItem> moreItems(const ArtifactPanelController &controller, const OpenArtifact &artifact);
    static bool shouldOfferAddToConversation(const ArtifactPanelController &controller, const OpenArtifact &artifact);

    PanelIconButton *downloadButton() const { return m_download; }
    PanelIconButton *moreButton() const { return m_more; }
    bool downloadMenuOpen() const { return !m_downloadMenu.isDismissed(); }
    bool moreMenuOpen() const { return !m_moreMenu.isDismissed(); }
    bool working() const { return m_working; }

    void toggleDownloadMenu();
    void toggleMoreMenu();
    void runDownload(DownloadTarget target);
    void runMore(MoreAction action);

    // The snapshot question before a document without a backend id is uploaded; tests replace it.
    using ConfirmSnapshot = std::function<QCoro::Task<bool>(QWidget *context)>;
    void setConfirmSnapshot(ConfirmSnapshot confirm) { m_confirmSnapshot = std::move(confirm); }

private:
    QCoro::Task<void> exportNative(std::optional<DocumentFormat> format);
    QCoro::Task<void> downloadConverted(QString target);
    QCoro::Task<void> saveAsNew();
    QCoro::Task<void> addToConversation();
    void exportSheetAsCsv();

    QPointer<ArtifactPanelController> m_controller;
    PanelIconButton *m_download = nullptr;
    PanelBusyIndicator *m_downloadBusy = nullptr;
    QWidget *m_divider = nullptr;
    PanelIconButton *m_more = nullptr;
    PanelBusyIndicator *m_moreBusy = nullptr;
    ElegantPopupHandle m_downloadMenu;
    ElegantPopupHandle m_moreMenu;
    bool m_working = false;
    ConfirmSnapshot m_confirmSnapshot;
};

// Uploads the open editable document as a library snapshot; the uploaded attachment's id and
// address. Fails with the upload's error text.
struct SnapshotUpload {
    QString id;
    std::optional<QString> url;
};
QCoro::Task<SnapshotUpload> uploadArtifactSnapshot(OpenArtifact artifact);

} // namespace solmek
