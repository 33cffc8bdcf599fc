#pragma once

#include <QWidget>

namespace solmek {

class AuthLayout;
class ContactFormContent;
class CoreServices;

// "/contact": the contact form in the frame of the signed-out pages, open to anyone. Its bar's
// back returns or goes to "/login". The page is never simply popped: a back request (the
// system's back, or the close after a sent lead) pops the stack when it can, else goes to the
// home of the window's width when a user was signed in as it opened, else to "/login".
class ContactUsPage : public QWidget {
    Q_OBJECT
public:
    explicit ContactUsPage(CoreServices &services, QWidget *parent = nullptr);

    AuthLayout *layoutFrame() const { return m_layout; }
    ContactFormContent *form() const { return m_form; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void handlePopRequest();

    AuthLayout *m_layout = nullptr;
    ContactFormContent *m_form = nullptr;
    bool m_signedIn = false;
};

} // namespace solmek
