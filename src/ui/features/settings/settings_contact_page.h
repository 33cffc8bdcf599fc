#pragma once

#include "shell/app_scaffold.h"

namespace solmek {

class ContactFormContent;
class CoreServices;

// "/settings/contact": the contact form inside the settings, at most 600 px wide; a sent lead
// closes the page when there is one to return to.
class SettingsContactPage : public AppScaffold {
    Q_OBJECT
public:
    explicit SettingsContactPage(CoreServices &services, QWidget *parent = nullptr);

    ContactFormContent *form() const { return m_form; }

private:
    ContactFormContent *m_form = nullptr;
};

} // namespace solmek
