#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// One shed of a farm floor; a placeholder until its own screen is built.
class FarmShedDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    FarmShedDetailPage(const QString &shedId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Shed"), 0xE3E6, {{QStringLiteral("shedId"), shedId}}, parent)
    {
    }
};

} // namespace solmek
