#pragma once

#include "features/contacts/contact_form_page.h"

namespace solmek {

// "/contacts/new": the contact form, empty; a save creates the contact and closes the page.
class NewContactPage : public ContactFormPage {
    Q_OBJECT
public:
    explicit NewContactPage(CoreServices &services, QWidget *parent = nullptr)
        : ContactFormPage(services, Mode::create, QString(), parent)
    {
    }
};

} // namespace solmek
