#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The editor of one standing decision; a placeholder until its own screen is built.
class DecisionEditPage : public PlaceholderPage {
    Q_OBJECT
public:
    DecisionEditPage(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Edit decision"), 0xE241, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
