#pragma once

#include "shell/app_scaffold.h"

namespace solmek {

// Where the reporting of messaging campaigns will be: for now it says so. Loads nothing.
class CampaignsAnalyticsPage : public AppScaffold {
    Q_OBJECT
public:
    explicit CampaignsAnalyticsPage(QWidget *parent = nullptr);
};

} // namespace solmek
