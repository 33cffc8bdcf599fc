#pragma once

#include "features/contacts/contact_form_page.h"

namespace solmek {

// "/contacts/:id/edit": the contact form filled from the stored contact; a save updates it and
// closes the page with true.
class EditContactPage : public ContactFormPage {
    Q_OBJECT
public:
    EditContactPage(CoreServices &services, const QString &id, QWidget *parent = nullptr)
        : ContactFormPage(services, Mode::edit, id, parent)
    {
    }
};

} // namespace solmek
