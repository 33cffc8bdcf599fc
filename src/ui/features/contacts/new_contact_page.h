#pragma once

#include "features/contacts/contact_form_page.h"

namespace solmek {

// "/contacts/new": the contact form, empty; a save creates the contact and closes the page.
class NewContactPage : public ContactFormPage {
    Q_OBJECT
public:
    explicit NewContactPage(QWidget *parent = nullptr) : ContactFormPage(Mode::create, QString(), parent) {}
};

} // namespace solmek
