#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// One standing decision; a placeholder until its own screen is built.
class DecisionDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    DecisionDetailPage(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Decision"), 0xE241, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
