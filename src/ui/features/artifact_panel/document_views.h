#pragma once

#include "services/artifact_panel/document_format.h"
#include "services/artifact_panel/pdf_artifact.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedLayout;

namespace solmek {

class DocxArtifact;
class ImageArtifact;
class PanelBusySpinner;
class PptxArtifact;
class PrimaryButton;
class StripButton;
class TextActionButton;

// Fetches the file's bytes (no bearer token, no client toast) and hands them to the save
// dialog; a toast tells the outcome, an expired link by its own title. Nothing after `view` is gone.
struct DocumentDownloadTexts {
    QString saved;
    QString failed;
    QString messageLine;
};
QCoro::Task<void> downloadDocumentFile(QPointer<QWidget> view, QString url, QString title, DocumentFormat format,
                                       DocumentDownloadTexts texts);

// The PDF rendered from its fetched bytes, under Download, Open in browser and Copy link.
// The fetch decides the state: 401, 403 or 410 is an expired link (no retry), any other failure
// offers "Try again".
class PdfArtifactView : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, shown, failed, expired };

    PdfArtifactView(PdfArtifact *artifact, QString title, QWidget *parent = nullptr);
    ~PdfArtifactView() override;

    State state() const { return m_state; }
    bool downloading() const { return m_downloading; }
    int reloadCount() const { return m_reloads; }
    QLabel *message() const { return m_message; }
    QWidget *retryButton() const;
    QWidget *downloadButton() const;
    QWidget *openButton() const;
    QWidget *copyLinkButton() const;
    // The shown document's pages; 0 while none is shown.
    int pageCount() const { return m_pageCount; }

    void retry();
    void download();
    void openExternally();
    void copyLink();

private:
    QCoro::Task<void> load();
    void setState(State state);

    QPointer<PdfArtifact> m_artifact;
    QString m_url;
    QString m_title;
    State m_state = State::loading;
    bool m_downloading = false;
    int m_reloads = 0;
    int m_loadTicket = 0;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_messagePane = nullptr;
    QLabel *m_message = nullptr;
    TextActionButton *m_retry = nullptr;
    QWidget *m_viewer = nullptr;
    int m_pageCount = 0;
    StripButton *m_downloadButton = nullptr;
    StripButton *m_openButton = nullptr;
    StripButton *m_copyButton = nullptr;
};

// A file the panel does not render: a card with its title, where it opens, and Download.
class DownloadOnlyArtifactView : public QWidget {
    Q_OBJECT
public:
    DownloadOnlyArtifactView(QString url, DocumentFormat format, QString subtitle, QString title,
                             QWidget *parent = nullptr);

    bool saving() const { return m_saving; }
    PrimaryButton *downloadButton() const { return m_button; }
    QLabel *titleLabel() const { return m_titleLabel; }
    void download();

private:
    QString m_url;
    DocumentFormat m_format;
    QString m_title;
    bool m_saving = false;
    PrimaryButton *m_button = nullptr;
    QLabel *m_titleLabel = nullptr;
};

class DocxArtifactView : public DownloadOnlyArtifactView {
    Q_OBJECT
public:
    DocxArtifactView(DocxArtifact *artifact, const QString &title, QWidget *parent = nullptr);
};

class PptxArtifactView : public DownloadOnlyArtifactView {
    Q_OBJECT
public:
    PptxArtifactView(PptxArtifact *artifact, const QString &title, QWidget *parent = nullptr);
};

// The picture fitted into the panel, zoomable from 0.5 to 6 times and draggable; a spinner (with
// the received share when the size is known) while it loads, "Couldn't load image" when it fails.
class ImageArtifactView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kMinZoom = 0.5;
    static constexpr qreal kMaxZoom = 6.0;

    explicit ImageArtifactView(ImageArtifact *artifact, QWidget *parent = nullptr);

    bool loaded() const { return !m_image.isNull(); }
    bool failed() const { return m_failed; }
    std::optional<qreal> progress() const { return m_progress; }
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QCoro::Task<void> load(QString url);

    QImage m_image;
    bool m_failed = false;
    std::optional<qreal> m_progress;
    qreal m_zoom = 1.0;
    QPointF m_pan;
    QPointF m_dragFrom;
    QLabel *m_status = nullptr;
};

} // namespace solmek
