#pragma once

#include "models/contact_list.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

namespace solmek {

class CoreServices;
class ElegantSegmentedControl;
class ElegantTextField;
class PrimaryButton;

// The form that makes a contact list: visibility, name, description and tags. Leaving with
// typed text asks whether to save first. The list made reaches the contacts page through the
// lists feed.
class NewContactListPage : public AppScaffold {
    Q_OBJECT
public:
    explicit NewContactListPage(CoreServices &services, QWidget *parent = nullptr);
    ~NewContactListPage() override;

    ContactListType visibility() const { return m_visibility; }
    bool isSaving() const { return m_saving; }
    bool hasUnsavedChanges() const;

    ElegantSegmentedControl *visibilityControl() const { return m_visibilityControl; }
    ElegantTextField *nameField() const { return m_name; }
    ElegantTextField *descriptionField() const { return m_description; }
    ElegantTextField *tagsField() const { return m_tags; }
    PrimaryButton *saveButton() const { return m_saveButton; }

    // The tags text as the server takes it: none when blank, else the trimmed non-empty parts.
    static std::optional<QStringList> parseTags(const QString &text);

private:
    // Creates the list; true when it was created (the page has then gone to the contacts).
    QCoro::Task<bool> save();
    QCoro::Task<void> handleBackPress();
    void navigateBack();
    void setSaving(bool saving);

    CoreServices &m_services;
    ContactListType m_visibility = ContactListType::PRIVATE;
    bool m_saving = false;
    ElegantSegmentedControl *m_visibilityControl = nullptr;
    ElegantTextField *m_name = nullptr;
    ElegantTextField *m_description = nullptr;
    ElegantTextField *m_tags = nullptr;
    PrimaryButton *m_saveButton = nullptr;
};

} // namespace solmek
