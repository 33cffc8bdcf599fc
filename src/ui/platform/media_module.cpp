/*
 * Forwards the static calls to one shared OnDemandModule, built on first use, and casts the plugin
 * object it yields to MediaBackend.
 */
#include "platform/media_module.h"

#include "platform/media_backend.h"
#include "platform/on_demand_module.h"

namespace solmek {

namespace {

OnDemandModule &module()
{
    static OnDemandModule m(QStringLiteral("solmek_media"), QStringLiteral("[MediaModule]"));
    return m;
}

} // namespace

MediaBackend *MediaModule::backend(QString *error)
{
    // qobject_cast turns a null instance into nullptr, so a failed load reaches the caller as it
    // is.
    return qobject_cast<MediaBackend *>(module().instance(SolmekMediaBackend_iid, error));
}

bool MediaModule::isLoaded() { return module().isLoaded(); }
void MediaModule::setModuleDirectory(const QString &dir) { module().setDirectory(dir); }
QString MediaModule::modulePath() { return module().path(); }

} // namespace solmek
