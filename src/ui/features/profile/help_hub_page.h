#pragma once

#include "models/help_content.h"
#include "models/help_item_type.h"
#include "models/help_topic.h"
#include "platform/clipboard.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace solmek {

class CoreServices;
class ElegantDropdownButton;
class PageSearchField;

namespace help_hub {
class GroupLabel;
class HowToAccordion;
class PromptAccordion;
} // namespace help_hub

// Help: the built-in prompts to copy into the chat and the short how-tos, grouped by topic, with
// a search over their texts and two filters (type and topic). Filtering hides and shows rows
// built once, so an open accordion stays open. The one request is the supporter invite PDF.
class HelpHubPage : public AppScaffold {
    Q_OBJECT
public:
    enum class TypeFilter { all, prompts, howTos };

    HelpHubPage(CoreServices &services, std::optional<HelpItemType> initialType, std::optional<HelpTopic> initialTopic,
                QWidget *parent = nullptr);
    ~HelpHubPage() override;

    // Where Copy puts a prompt; null: the system clipboard.
    void setClipboard(Clipboard *clipboard);

    // What the route asked for: "initialType" and "initialTopic" by their wire names, when given.
    QVariantMap arguments() const { return m_arguments; }

    TypeFilter typeFilter() const { return m_type; }
    std::optional<HelpTopic> selectedTopic() const { return m_topic; }
    bool isBusy() const { return m_busy; }
    static QString typeLabel(TypeFilter type);

    PageSearchField *searchField() const { return m_search; }
    ElegantDropdownButton *typeButton() const { return m_typeButton; }
    ElegantDropdownButton *topicButton() const { return m_topicButton; }
    QWidget *emptyState() const { return m_empty; }
    // The rows not hidden by the filters, in page order.
    QList<help_hub::GroupLabel *> shownGroups() const;
    QList<help_hub::HowToAccordion *> shownHowTos() const;
    QList<help_hub::PromptAccordion *> shownPrompts() const;
    help_hub::PromptAccordion *promptTitled(const QString &title) const;
    help_hub::HowToAccordion *howToTitled(const QString &title) const;

    static const QString emptyText;
    static const QString pdfFailed;

private:
    struct Entry {
        QWidget *row = nullptr;
        bool howTo = false;
        QList<HelpTopic> topics;
        QStringList texts; // lower case: what the search reads
    };
    struct Group {
        help_hub::GroupLabel *label = nullptr;
        QList<int> entries; // into m_entries: how-tos, then prompts
    };

    QWidget *buildControls();
    QWidget *buildEmptyState();
    void buildRows();
    void openTypeMenu();
    void openTopicMenu();
    void applyFilters();
    bool matchesQuery(const Entry &entry, const QString &query) const;
    bool topicOk(const QList<HelpTopic> &topics) const;
    void runAction(HelpActionKind kind);
    QCoro::Task<void> generateSupporterPdf();
    void setBusy(bool busy);
    Clipboard *clipboard();

    CoreServices &m_services;
    QVariantMap m_arguments;
    QtClipboard m_systemClipboard;
    Clipboard *m_clipboard = nullptr;
    TypeFilter m_type = TypeFilter::all;
    std::optional<HelpTopic> m_topic;
    bool m_busy = false;
    PageSearchField *m_search = nullptr;
    ElegantDropdownButton *m_typeButton = nullptr;
    ElegantDropdownButton *m_topicButton = nullptr;
    QWidget *m_rows = nullptr;
    QWidget *m_empty = nullptr;
    QList<Entry> m_entries;
    QList<Group> m_groups;
    QList<help_hub::PromptAccordion *> m_prompts;
    QList<help_hub::HowToAccordion *> m_howTos;
};

} // namespace solmek
