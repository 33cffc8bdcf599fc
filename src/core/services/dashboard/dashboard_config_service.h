#pragma once

#include "models/catalog_entry.h"
#include "models/dashboard_config.h"
#include "models/dashboard_config_exception.h"
#include "models/widget_customization.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <exception>

class QObject;

namespace solmek {

class DioException;

// REST client of the user's dashboard layout and the widget catalogue on the api host. Server
// and network failures come out as DashboardConfigException; a malformed entry fails as it is.
class DashboardConfigService {
public:
    QCoro::Task<DashboardConfig> getConfig();
    // Sends the whole list, hidden entries included, in list order; answers the server's list.
    QCoro::Task<QList<WidgetCustomization>> patchConfig(QList<WidgetCustomization> customizations);
    // Drops the user's entries, back to the seed layout.
    QCoro::Task<void> resetConfig();
    QCoro::Task<QList<CatalogEntry>> getWidgetCatalog();
    // Asks the server to recompute one shape's widget; the request dies with `owner`. Throws
    // DioException as it comes, std::invalid_argument for an id that names no shape.
    QCoro::Task<void> resyncWidget(QString shapeId, const QObject *owner);

    // The server's "message" when the error body has one, else the client's own message, else
    // the fallback; the status of the error answer, none without one.
    static DashboardConfigException toException(const DioException &error, const QString &fallback);
};

} // namespace solmek
