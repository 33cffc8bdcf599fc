/*
 * Forwards each PdfModule call to a single shared OnDemandModule and casts the instance it returns
 * to the PdfBackend interface.
 */
#include "platform/pdf_module.h"

#include "platform/on_demand_module.h"
#include "platform/pdf_backend.h"

namespace solmek {

namespace {

// The static local is built on first use, so a directory set earlier reaches the same object that
// later loads.
OnDemandModule &module()
{
    static OnDemandModule m(QStringLiteral("solmek_pdf"), QStringLiteral("[PdfModule]"));
    return m;
}

} // namespace

PdfBackend *PdfModule::backend(QString *error)
{
    return qobject_cast<PdfBackend *>(module().instance(SolmekPdfBackend_iid, error));
}

bool PdfModule::isLoaded() { return module().isLoaded(); }
void PdfModule::setModuleDirectory(const QString &dir) { module().setDirectory(dir); }
QString PdfModule::modulePath() { return module().path(); }

} // namespace solmek
