#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// One contact list; a placeholder until its own screen is built.
class ContactListDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    ContactListDetailPage(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Contact list"), 0xE106, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
