#pragma once

#include "models/screen_snapshot.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace solmek {

class ElegantTextField;
class LookBackChip;
class PrimaryButton;
class ScreenContextRegistrar;

// An administrator's request for a one-off mentions dossier on any subject, e-mailed as a PDF.
// Anyone else sees only a notice. The gate is a courtesy of the client: the backend must
// refuse the request for a user who is not an administrator.
class MentionsDossierPage : public AppScaffold {
    Q_OBJECT
public:
    explicit MentionsDossierPage(QWidget *parent = nullptr);
    ~MentionsDossierPage() override;

    // The signed-in user's role, upper-cased, is "ADMIN" or "DEBUG".
    static bool isAdmin();
    // Split at commas, trimmed, empty pieces dropped.
    static QStringList splitCsv(const QString &text);
    // Label and code, in chip order.
    static QList<std::pair<QString, QString>> lookBackWindows();
    static QString descriptionText();

    bool showsForm() const { return m_subject != nullptr; }
    bool isSubmitting() const { return m_submitting; }
    const QString &period() const { return m_period; }
    // The form's parts; null for a user who sees only the notice.
    ElegantTextField *subjectField() const { return m_subject; }
    ElegantTextField *emailField() const { return m_email; }
    ElegantTextField *aliasesField() const { return m_aliases; }
    ElegantTextField *twitterField() const { return m_twitter; }
    ElegantTextField *linkedinField() const { return m_linkedin; }
    ElegantTextField *regionsField() const { return m_regions; }
    ElegantTextField *languagesField() const { return m_languages; }
    QList<LookBackChip *> chips() const { return m_chips; }
    PrimaryButton *submitButton() const { return m_submit; }
    ScreenContextRegistrar *screenContext() const { return m_context; }
    ScreenSnapshot buildScreenSnapshot() const;

private:
    QWidget *buildNotice();
    QWidget *buildForm();
    void choosePeriod(const QString &code);
    void showSubmitting();
    QCoro::Task<void> submit();

    QString m_period = QStringLiteral("7d");
    bool m_submitting = false;
    ElegantTextField *m_subject = nullptr;
    ElegantTextField *m_email = nullptr;
    ElegantTextField *m_aliases = nullptr;
    ElegantTextField *m_twitter = nullptr;
    ElegantTextField *m_linkedin = nullptr;
    ElegantTextField *m_regions = nullptr;
    ElegantTextField *m_languages = nullptr;
    QList<LookBackChip *> m_chips;
    PrimaryButton *m_submit = nullptr;
    QWidget *m_spinner = nullptr;
    ScreenContextRegistrar *m_context = nullptr;
};

} // namespace solmek
