#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

namespace solmek {

// What a PDF view is made with.
struct PdfViewOptions {
    QString accessibleName;
    // Told once whether the document opened: its page count, 0 when it is no readable PDF.
    // Never before createView has returned, and never once the view is gone.
    std::function<void(int pageCount)> onSettled;
};

// The PDF renderer as the module loaded on demand serves it; see PdfModule for the loading.
class PdfBackend {
public:
    virtual ~PdfBackend() = default;

    // The document in `bytes`, every page from top to bottom fitted to the width. The view
    // keeps its own copy of the bytes and belongs to `parent`.
    virtual QWidget *createView(const QByteArray &bytes, const PdfViewOptions &options, QWidget *parent) = 0;
};

} // namespace solmek

#define SolmekPdfBackend_iid "app.solmek.PdfBackend/1.0"
Q_DECLARE_INTERFACE(solmek::PdfBackend, SolmekPdfBackend_iid)
