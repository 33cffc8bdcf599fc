#include "view_models/dashboard_config_view_model.h"

namespace solmek {

DashboardConfigViewModel::DashboardConfigViewModel(QObject *parent) : QObject(parent) {}

void DashboardConfigViewModel::reset()
{
    m_loaded = false;
    m_customizations = QJsonArray();
    Q_EMIT changed();
}

} // namespace solmek
