/*
 * Runs the download and "More" controls for the artifact open in the panel. A tap opens a popup
 * menu or, for formats with a single download, exports at once; the choice goes through
 * `runDownload()` or `runMore()` to a coroutine that calls the controller and reports failures in
 * a toast. The controller owns the exporting and saving states, while `m_working` marks adding to
 * a conversation; `refresh()` turns these into what is visible. The coroutines guard both the
 * widget and the controller, as either may disappear during a wait.
 */
#include "features/artifact_panel/artifact_menu_buttons.h"

#include "features/artifact_panel/panel_chrome.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "models/attachment.h"
#include "models/bound_artifact.h"
#include "platform/text_editing_controller.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/csv_buffer.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "services/artifact_panel/open_artifact.h"
#include "services/artifact_panel/xlsx_buffer.h"
#include "services/chat/file_upload_service.h"
#include "services/http/error_translator.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QRegularExpression>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ArtifactMenuButtons");

ElegantPopupItem popupItem(const QVariant &value, const QString &label, char32_t glyph, bool destructive = false)
{
    ElegantPopupItem item;
    item.value = value;
    item.label = label;
    item.icon = glyph;
    item.destructive = destructive;
    return item;
}

// An artifact without a buffer counts as not editable, since `qobject_cast` of null gives null.
bool isEditableBuffer(const OpenArtifact &artifact)
{
    return qobject_cast<CsvBuffer *>(artifact.buffer.get()) || qobject_cast<XlsxBuffer *>(artifact.buffer.get()) ||
           qobject_cast<MarkdownBuffer *>(artifact.buffer.get());
}

// The buffer has to offer `isDirty()` and also be one of the three editable kinds; a buffer that
// fails either test is reported as not dirty.
bool isDirtyBuffer(const OpenArtifact &artifact)
{
    auto *editable = qobject_cast<EditableArtifact *>(artifact.buffer.get());
    return editable && isEditableBuffer(artifact) && editable->isDirty();
}

} // namespace

// Writes the document to a temporary file, uploads that file and returns the new id and address.
// The artifact is taken by value, so the coroutine keeps its own copy if the panel moves on to
// another document. Every failure reaches the caller as an exception.
QCoro::Task<SnapshotUpload> uploadArtifactSnapshot(OpenArtifact artifact)
{
    QByteArray bytes;
    if (auto *md = qobject_cast<MarkdownBuffer *>(artifact.buffer.get()))
        bytes = md->textController()->text().toUtf8();
    else if (auto *xlsx = qobject_cast<XlsxBuffer *>(artifact.buffer.get()))
        bytes = xlsx->originalBytes();
    else if (auto *csv = qobject_cast<CsvBuffer *>(artifact.buffer.get()))
        bytes = csv->serialize();
    else
        throw std::runtime_error("Read-only artifact has no bytes to snapshot.");

    // Replaces characters that file names may not hold on some systems, one underscore each:
    // "Q1/Q2: plan?.md" becomes "Q1_Q2_ plan_.md". Without this a slash would be read as a folder.
    // The attachment itself keeps the unchanged title.
    QString safeTitle = artifact.title;
    safeTitle.replace(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")), QStringLiteral("_"));
    const QString path =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("snapshot_") + QString::number(QDateTime::currentMSecsSinceEpoch()) +
                      QStringLiteral("_") + safeTitle);
    {
        // The inner scope closes the file before the upload starts. A short write counts as a
        // failure, so a truncated document is not uploaded.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
            throw std::runtime_error("Could not write the snapshot file.");
    }
    Attachment attachment;
    attachment.id = QStringLiteral("pending");
    attachment.fileName = artifact.title;
    attachment.fileType = AttachmentFileType::document;
    attachment.mimeType = formatContentType(artifact.format);
    attachment.size = bytes.size();
    attachment.path = path;
    attachment.uploadStatus = UploadStatus::uploading;
    attachment.uploadProgress = 0;
    Attachment uploaded;
    // The temporary file is removed on both paths, after a throw here and after a normal return
    // below.
    try {
        auto upload = FileUploadService::instance().uploadFile(attachment);
        uploaded = co_await std::move(upload);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    QFile::remove(path);
    // An upload can also fail without throwing, by returning an error status; it is turned into an
    // exception so that callers have one way to handle failure.
    if (uploaded.uploadStatus == UploadStatus::error)
        throw std::runtime_error(uploaded.errorMessage.value_or(QStringLiteral("Upload failed")).toStdString());
    SnapshotUpload result{uploaded.id, uploaded.url};
    co_return result;
}

// Each control has a busy indicator next to it in the row. All of them are created here, and the
// closing `refresh()` decides which ones show.
ArtifactMenuButtons::ArtifactMenuButtons(ArtifactPanelController *controller, QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_download = new PanelIconButton(
        QStringLiteral("Download"), Glyph::download, [this] { toggleDownloadMenu(); }, std::nullopt, this);
    m_downloadBusy = new PanelBusyIndicator(QStringLiteral("Preparing the download"), this);
    m_divider = new PanelChromeDivider(this);
    m_more = new PanelIconButton(
        QStringLiteral("More"), Glyph::ellipsis, [this] { toggleMoreMenu(); }, std::nullopt, this);
    m_moreBusy = new PanelBusyIndicator(QStringLiteral("Working"), this);
    row->addWidget(m_download);
    row->addWidget(m_downloadBusy);
    row->addWidget(m_divider);
    row->addWidget(m_more);
    row->addWidget(m_moreBusy);
    m_confirmSnapshot = [](QWidget *context) -> QCoro::Task<bool> {
        ElegantConfirmOptions options;
        options.body = QStringLiteral("A copy of this document will be saved to your library so the agent can "
                                      "reference it. The snapshot won't sync if the original changes.");
        auto ask = showElegantConfirm(context, QStringLiteral("Save snapshot to your library?"),
                                      QStringLiteral("Save snapshot"), options);
        // Closing the question without an answer counts as a no, so nothing is uploaded without a
        // clear yes.
        const std::optional<bool> answer = co_await std::move(ask);
        co_return answer.value_or(false);
    };
    refresh();
}

ArtifactMenuButtons::~ArtifactMenuButtons()
{
    m_downloadMenu.dismiss();
    m_moreMenu.dismiss();
}

// An export replaces both controls with their indicators, while `m_working` replaces only "More".
// During a save the download button stays visible but loses its tap action. Has to run after any
// change to `m_working`.
void ArtifactMenuButtons::refresh()
{
    const bool exporting = m_controller && m_controller->isExporting();
    const bool saving = m_controller && m_controller->isSaving();
    m_download->setVisible(!exporting);
    m_downloadBusy->setVisible(exporting);
    m_download->setOnTap(saving ? std::function<void()>() : [this] { toggleDownloadMenu(); });
    m_more->setVisible(!exporting && !m_working);
    m_moreBusy->setVisible(exporting || m_working);
    // With no open artifact the menu entries have nothing to act on, so menus still open are
    // closed.
    if (!m_controller || !m_controller->current()) {
        m_downloadMenu.dismiss();
        m_moreMenu.dismiss();
    }
}

// An empty list means there is nothing to choose: `toggleDownloadMenu()` then exports the native
// format without a menu. A format given entries here must also be let through by the format test
// there.
QList<ElegantPopupItem> ArtifactMenuButtons::downloadItems(DocumentFormat format)
{
    if (format == DocumentFormat::markdown)
        return {
            popupItem(QVariant::fromValue(DownloadTarget::native), QStringLiteral("Markdown (.md)"), Glyph::fileText),
            popupItem(QVariant::fromValue(DownloadTarget::pdf), QStringLiteral("PDF (.pdf)"), Glyph::fileText),
            popupItem(QVariant::fromValue(DownloadTarget::docx), QStringLiteral("Word (.docx)"), Glyph::fileText)};
    if (format == DocumentFormat::csv)
        return {popupItem(QVariant::fromValue(DownloadTarget::native), QStringLiteral("CSV (.csv)"),
                          Glyph::fileSpreadsheet),
                popupItem(QVariant::fromValue(DownloadTarget::markdown), QStringLiteral("Markdown (.md)"),
                          Glyph::fileText)};
    return {};
}

// Offered when a conversation is active, the buffer is editable, and the artifact was neither
// opened from that conversation nor is already bound to it.
bool ArtifactMenuButtons::shouldOfferAddToConversation(const ArtifactPanelController &controller,
                                                       const OpenArtifact &artifact)
{
    const auto &active = controller.activeConversationId();
    return active && isEditableBuffer(artifact) && artifact.openedFromConversationId != active &&
           !controller.currentIsBoundToActiveConversation();
}

QList<ElegantPopupItem> ArtifactMenuButtons::moreItems(const ArtifactPanelController &controller,
                                                       const OpenArtifact &artifact)
{
    QList<ElegantPopupItem> items;
    if (shouldOfferAddToConversation(controller, artifact))
        items << popupItem(QVariant::fromValue(MoreAction::addToConversation),
                           artifact.backendArtifactId ? QStringLiteral("Add to conversation")
                                                      : QStringLiteral("Save and add to conversation"),
                           Glyph::messageCircle);
    items << popupItem(QVariant::fromValue(MoreAction::saveAsNew), QStringLiteral("Save as new document"), Glyph::plus);
    // Needs the xlsx buffer, the xlsx format and an active sheet, because the label and the export
    // both use the sheet's name.
    if (auto *xlsx = qobject_cast<XlsxBuffer *>(artifact.buffer.get());
        xlsx && artifact.format == DocumentFormat::xlsx && xlsx->activeSheetName())
        items << popupItem(QVariant::fromValue(MoreAction::exportSheetAsCsv),
                           QStringLiteral("Export “") + *xlsx->activeSheetName() + QStringLiteral("” as CSV"),
                           Glyph::fileSpreadsheet);
    if (isDirtyBuffer(artifact))
        items << popupItem(QVariant::fromValue(MoreAction::discard), QStringLiteral("Discard changes"), Glyph::trash2,
                           true);
    return items;
}

void ArtifactMenuButtons::toggleDownloadMenu()
{
    // A second press closes the open menu instead of opening another.
    if (!m_downloadMenu.isDismissed()) {
        m_downloadMenu.dismiss();
        return;
    }
    if (!m_controller || !m_controller->current())
        return;
    const DocumentFormat format = m_controller->current()->format;
    // Only Markdown and CSV have several targets. An xlsx artifact, for example, goes straight to
    // `exportNative()` with no format given.
    if (format != DocumentFormat::markdown && format != DocumentFormat::csv) {
        runDownload(DownloadTarget::native);
        return;
    }
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    options.menuWidth = kDownloadMenuWidth;
    QPointer<ArtifactMenuButtons> self(this);
    m_downloadMenu = showElegantPopup(
        m_download, downloadItems(format),
        [self](const QVariant &v) {
            if (self)
                self->runDownload(v.value<DownloadTarget>());
        },
        options);
}

void ArtifactMenuButtons::toggleMoreMenu()
{
    if (!m_moreMenu.isDismissed()) {
        m_moreMenu.dismiss();
        return;
    }
    if (!m_controller || !m_controller->current())
        return;
    const QList<ElegantPopupItem> items = moreItems(*m_controller, *m_controller->current());
    if (items.isEmpty())
        return;
    QPointer<ArtifactMenuButtons> self(this);
    m_moreMenu = showElegantPopup(m_more, items, [self](const QVariant &v) {
        if (self)
            self->runMore(v.value<MoreAction>());
    });
}

// Native passes no format to the controller, whereas the Markdown entry, offered for CSV, names
// its format. PDF and Word take the separate conversion path.
void ArtifactMenuButtons::runDownload(DownloadTarget target)
{
    switch (target) {
    case DownloadTarget::native: runDetached(exportNative(std::nullopt), this, kTag); break;
    case DownloadTarget::markdown: runDetached(exportNative(DocumentFormat::markdown), this, kTag); break;
    case DownloadTarget::pdf: runDetached(downloadConverted(QStringLiteral("pdf")), this, kTag); break;
    case DownloadTarget::docx: runDetached(downloadConverted(QStringLiteral("docx")), this, kTag); break;
    }
}

void ArtifactMenuButtons::runMore(MoreAction action)
{
    switch (action) {
    case MoreAction::addToConversation: runDetached(addToConversation(), this, kTag); break;
    case MoreAction::saveAsNew: runDetached(saveAsNew(), this, kTag); break;
    case MoreAction::exportSheetAsCsv: exportSheetAsCsv(); break;
    case MoreAction::discard:
        if (m_controller)
            m_controller->discardChanges();
        break;
    }
}

QCoro::Task<void> ArtifactMenuButtons::exportNative(std::optional<DocumentFormat> format)
{
    QPointer<ArtifactMenuButtons> self(this);
    QPointer<ArtifactPanelController> controller(m_controller);
    if (!controller)
        co_return;
    try {
        auto run = controller->exportAs(format);
        co_await std::move(run);
    } catch (const std::exception &e) {
        // The toast needs a living widget as its context, so a failure after the buttons have gone
        // is not shown.
        if (self)
            showError(self, QStringLiteral("Could not export"), friendlyErrorMessage(e));
    }
}

// `target` does double duty: it is passed to the controller as the wanted format and picks the
// wording of the error. The cause of the failure is left out of the message.
QCoro::Task<void> ArtifactMenuButtons::downloadConverted(QString target)
{
    QPointer<ArtifactMenuButtons> self(this);
    QPointer<ArtifactPanelController> controller(m_controller);
    if (!controller)
        co_return;
    try {
        auto run = controller->exportMarkdownConverted(target);
        co_await std::move(run);
    } catch (const std::exception &) {
        if (self)
            showError(self, target == QStringLiteral("pdf")
                                ? QStringLiteral("Couldn't prepare the PDF just now")
                                : QStringLiteral("Couldn't prepare the Word file just now"));
    }
}

QCoro::Task<void> ArtifactMenuButtons::saveAsNew()
{
    QPointer<ArtifactMenuButtons> self(this);
    QPointer<ArtifactPanelController> controller(m_controller);
    if (!controller)
        co_return;
    try {
        auto run = controller->saveAsNewDocument();
        // The controller returns the name given to the copy, which may be used in the toast only
        // if the buttons still exist.
        const QString name = co_await std::move(run);
        if (self)
            showSuccess(self, QStringLiteral("Saved as new document"),
                        name + QStringLiteral(" was added to your library."));
    } catch (const std::exception &e) {
        if (self)
            showError(self, QStringLiteral("Could not save a copy"), friendlyErrorMessage(e));
    }
}

// Binds the open document to the active conversation. A document with a backend id is bound as it
// is; one without is first confirmed and uploaded as a snapshot, and the snapshot's id is bound
// instead.
QCoro::Task<void> ArtifactMenuButtons::addToConversation()
{
    QPointer<ArtifactMenuButtons> self(this);
    QPointer<ArtifactPanelController> controller(m_controller);
    if (!controller || !controller->activeConversationId() || !controller->current())
        co_return;
    // Both are copied before the first wait. If the user opens another document or switches
    // conversation meanwhile, the work still applies to the pair that was current at the press.
    const OpenArtifact artifact = *controller->current();
    const QString conversationId = *controller->activeConversationId();
    if (!artifact.backendArtifactId) {
        auto ask = m_confirmSnapshot(this);
        const bool yes = co_await std::move(ask);
        if (!yes || !self)
            co_return;
    }
    // Set only after the confirmation, so declining leaves no busy state to undo.
    m_working = true;
    refresh();
    try {
        QString id;
        std::optional<QString> url;
        if (artifact.backendArtifactId) {
            id = *artifact.backendArtifactId;
            // Only an artifact that came from a URL has an address to pass on; for other sources
            // the binding carries none.
            if (const auto *source = std::get_if<UrlSource>(&artifact.source))
                url = source->url;
        } else {
            // The snapshot is its own document: it is bound with its own address, never with the
            // address of the document it was copied from.
            auto upload = uploadArtifactSnapshot(artifact);
            const SnapshotUpload snapshot = co_await std::move(upload);
            id = snapshot.id;
            url = snapshot.url;
        }
        if (!self)
            co_return;
        if (controller) {
            BoundArtifact bound;
            bound.artifactId = id;
            // The buffer knows its own kind; without a buffer the word is derived from the
            // document format.
            bound.kind = artifact.buffer ? artifact.buffer->kind() : formatKindWord(artifact.format);
            bound.fileName = artifact.title;
            bound.role = BoundArtifactRole::referenced;
            bound.summary = artifact.summary;
            bound.downloadUrl = url;
            controller->bindToConversation(conversationId, bound);
        }
        showSuccess(self, QStringLiteral("Added to conversation"),
                    artifact.title + QStringLiteral(" is now in scope."));
    } catch (const std::exception &e) {
        if (self)
            showError(self, QStringLiteral("Could not add to conversation"), friendlyErrorMessage(e));
    }
    // Reached after success and after a caught failure alike, so the indicator cannot stay on
    // after an error.
    if (self) {
        m_working = false;
        refresh();
    }
}

// Opens the active sheet in the panel as a new CSV document through the controller, rather than
// writing a file.
void ArtifactMenuButtons::exportSheetAsCsv()
{
    if (!m_controller || !m_controller->current())
        return;
    const OpenArtifact &artifact = *m_controller->current();
    auto *xlsx = qobject_cast<XlsxBuffer *>(artifact.buffer.get());
    if (!xlsx || !xlsx->activeSheetName())
        return;
    const QString sheet = *xlsx->activeSheetName();
    QString base = artifact.title;
    // Removes only the last extension: "Budget.v2.xlsx" with the sheet "Q1" gives "Budget.v2 -
    // Q1.csv". A title without a dot is kept whole.
    base.remove(QRegularExpression(QStringLiteral("\\.[^.]+$")));
    const QString title = base + QStringLiteral(" - ") + sheet + QStringLiteral(".csv");
    runDetached(m_controller->openFromBytes(xlsx->exportSheetAsCsv(sheet), title), m_controller, kTag);
}

} // namespace solmek
