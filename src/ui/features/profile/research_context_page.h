#pragma once

#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace solmek {

class ElegantTextField;
class PrimaryButton;

// What the research knows of the business, to read and edit. "Save" stores it itself with
// PUT "/user/profile" {"researchContext"} and closes the page; a failure toasts and keeps the
// page open. The caller only learns that it was closed.
class ResearchContextPage : public AppScaffold {
    Q_OBJECT
public:
    explicit ResearchContextPage(const QString &researchContext = {}, QWidget *parent = nullptr);

    QString text() const;
    ElegantTextField *field() const { return m_field; }
    PrimaryButton *saveButton() const { return m_save; }

private:
    QCoro::Task<void> save();

    ElegantTextField *m_field = nullptr;
    PrimaryButton *m_save = nullptr;
    bool m_saving = false;
};

} // namespace solmek
