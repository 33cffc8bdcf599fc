#pragma once

#include "services/records/supporter_repository.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QLineEdit;

namespace solmek {

class ElidedText;
class PrimaryButton;

// "Support someone": a pasted support link (or its bare slug) is looked up, and the join page
// of the card it names opens above this one.
class SupportUrlEntryPage : public QWidget {
    Q_OBJECT
public:
    explicit SupportUrlEntryPage(QWidget *parent = nullptr);
    ~SupportUrlEntryPage() override;

    QLineEdit *linkField() const { return m_field; }
    PrimaryButton *continueButton() const { return m_continue; }
    // The error under the field; empty while none shows.
    QString errorText() const;
    bool isLookingUp() const { return m_lookingUp; }

    // The slug in a typed link: the segment after "support" or "supporters", a lone path
    // segment, or bare text without "/" or "."; none otherwise.
    static std::optional<QString> extractSlug(const QString &typed);

private:
    QCoro::Task<void> resolve();
    void setError(const QString &error);

    SupporterRepository m_repository;
    QLineEdit *m_field = nullptr;
    ElidedText *m_error = nullptr;
    PrimaryButton *m_continue = nullptr;
    bool m_lookingUp = false;
};

} // namespace solmek
