/*
 * Raises a toast when the downloadable version differs from the last one announced. The
 * constructor hides the widget, subscribes to the update service and queues one check of its own;
 * both paths end in onAvailableChanged(), which reads the service's current update, compares it
 * with the remembered version and passes it to showUpdateToast().
 */
#include "shell/update_toast_observer.h"

#include "kit/elegant_toast.h"
#include "services/app/update_service.h"
#include "utils/run_detached.h"

#include <QTimer>

namespace solmek {

UpdateToastObserver::UpdateToastObserver(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updateToastObserver"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    connect(&UpdateService::instance(), &UpdateService::availableChanged, this,
            &UpdateToastObserver::onAvailableChanged);
    // An update found before the shell appeared still gets its toast.
    QTimer::singleShot(0, this, &UpdateToastObserver::onAvailableChanged);
}

std::optional<QString> UpdateToastObserver::toastMessage(const std::optional<QString> &notes)
{
    if (!notes)
        return std::nullopt;
    const QString trimmed = notes->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The dots count towards the limit: 121 characters become 117 plus 3, so the result is at most
    // 120 long.
    if (trimmed.size() > notesLimit)
        return trimmed.left(notesLimit - 3) + QStringLiteral("...");
    return trimmed;
}

void UpdateToastObserver::onAvailableChanged()
{
    const std::optional<UpdateInfo> &available = UpdateService::instance().available();
    // An update that cannot be downloaded gets no toast (the pill still shows it).
    if (!available || !available->descriptor)
        return;
    // An empty optional equals no version, so the first one found passes.
    if (m_lastShownVersion == available->version)
        return;
    // Stored before the toast is raised and not cleared when the update goes away, so the same
    // version coming back is not announced again.
    m_lastShownVersion = available->version;
    showUpdateToast(*available);
}

void UpdateToastObserver::showUpdateToast(const UpdateInfo &info)
{
    ToastRequest request;
    request.title = QStringLiteral("Solmek Ivra ") + info.version + QStringLiteral(" is ready");
    request.message = toastMessage(info.notes);
    request.variant = ToastVariant::info;
    request.durationMs = toastMs;
    request.iconAsset = QStringLiteral("assets/solmek/monogram.svg");
    request.actions = {ToastAction{QStringLiteral("Install"),
                                   [] {
                                       // The service is looked up at the click, not captured when
                                       // the toast is built.
                                       UpdateService &service = UpdateService::instance();
                                       runDetached(service.startDownloadAndPrepare(), &service,
                                                   QStringLiteral("UpdateToastObserver"));
                                   }},
                       ToastAction{QStringLiteral("Later"), [] {}}};
    showToast(this, request);
}

} // namespace solmek
