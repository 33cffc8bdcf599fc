// The PDF renderer behind PdfBackend, built as a module of its own and loaded on demand.
#include "platform/pdf_backend.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfView>

namespace solmek {

namespace {

// The view owns its document and the bytes the document reads.
class ModulePdfView : public QPdfView {
public:
    ModulePdfView(const QByteArray &bytes, const PdfViewOptions &options, QWidget *parent)
        : QPdfView(parent),
          m_buffer(new QBuffer(this)),
          m_document(new QPdfDocument(this)),
          m_onSettled(options.onSettled)
    {
        setAccessibleName(options.accessibleName);
        setPageMode(QPdfView::PageMode::MultiPage);
        setZoomMode(QPdfView::ZoomMode::FitToWidth);
        m_buffer->setData(bytes);
        m_buffer->open(QIODevice::ReadOnly);
        m_document->load(m_buffer);
        // Bytes in memory load at once; the caller hears of it once it holds the view, so the
        // document's own news is only listened to when it is still loading.
        if (settled())
            QMetaObject::invokeMethod(this, &ModulePdfView::settle, Qt::QueuedConnection);
        else
            connect(m_document, &QPdfDocument::statusChanged, this, &ModulePdfView::settle);
    }

    ~ModulePdfView() override
    {
        // The document reports a last status change while it is destroyed with the view.
        disconnect(m_document, nullptr, this, nullptr);
        m_onSettled = nullptr;
    }

private:
    bool settled() const
    {
        const QPdfDocument::Status status = m_document->status();
        return status != QPdfDocument::Status::Loading && status != QPdfDocument::Status::Unloading &&
               status != QPdfDocument::Status::Null;
    }

    void settle()
    {
        if (!m_onSettled || !settled())
            return;
        const bool ready = m_document->status() == QPdfDocument::Status::Ready && m_document->pageCount() > 0;
        if (ready)
            setDocument(m_document);
        auto told = std::move(m_onSettled);
        m_onSettled = nullptr;
        told(ready ? m_document->pageCount() : 0);
    }

    QBuffer *m_buffer;
    QPdfDocument *m_document;
    std::function<void(int)> m_onSettled;
};

} // namespace

class PdfPlugin : public QObject, public PdfBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SolmekPdfBackend_iid)
    Q_INTERFACES(solmek::PdfBackend)
public:
    QWidget *createView(const QByteArray &bytes, const PdfViewOptions &options, QWidget *parent) override
    {
        return new ModulePdfView(bytes, options, parent);
    }
};

} // namespace solmek

#include "pdf_module.moc"
