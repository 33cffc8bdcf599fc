#pragma once

#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace solmek {

class ElegantTextField;
class PrimaryButton;

// An editor of one prompt's text. Without a save action "Save" closes the page with the edited
// text (pushed through the router's pushPage, whose answer is that text); leaving any other way
// answers nothing. With one, "Save" runs it and closes the page when it reports success.
class InstructionsPage : public AppScaffold {
    Q_OBJECT
public:
    using SaveAction = std::function<QCoro::Task<bool>(QString text)>;

    InstructionsPage(const QString &title, const QString &text, SaveAction onSave = {}, QWidget *parent = nullptr);

    QString text() const;
    ElegantTextField *field() const { return m_field; }
    PrimaryButton *saveButton() const { return m_save; }

Q_SIGNALS:
    // The text "Save" closed the page with.
    void saved(const QString &text);

private:
    QCoro::Task<void> save();

    SaveAction m_onSave;
    ElegantTextField *m_field = nullptr;
    PrimaryButton *m_save = nullptr;
    bool m_saving = false;
};

} // namespace solmek
