#pragma once

#include "features/messaging/template_list_row.h"
#include "models/message_template.h"
#include "services/records/message_template_service.h"
#include "shell/setup_list_page.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

namespace solmek {

class ElegantCard;
class ElegantListControls;

// What sets one channel's template list apart from the others.
struct TemplateListChannel {
    QString channel;
    QString vendor;
    QString title;
    QString introId;
    QString introTitle;
    QString introText;
    QString loadError;
    QString emptyTitle;
    QString emptyText;
    QString formRoute;
    QString removeTitle;
    QString removeBody = QStringLiteral("This will permanently remove the template.");
    // The channel's own text the search looks at beside the name (the subject, the SMS text).
    std::function<std::optional<QString>(const MessageTemplate &)> searchText;
    std::function<QString(const MessageTemplate &)> subtitle;
    std::function<std::optional<QString>(MessageTemplateStatus)> statusLabel;
    std::function<std::optional<QString>(MessageTemplateStatus)> statusTooltip;
    // The status pill's entries after "All statuses": wire status and label; none, no pill.
    QList<QPair<QString, QString>> statusFilters;
};

// The templates of one channel: searched over name and channel text, sorted by age or name,
// each with its status and a menu to edit or remove it. The list is read once on opening and
// again after a form closes or a pull; a reload keeps what is shown until its answer comes.
class TemplateListPage : public SetupListPage {
    Q_OBJECT
public:
    static inline const QString sortNewest = QStringLiteral("newest");
    static inline const QString sortAz = QStringLiteral("az");
    static inline const QString noMatchText = QStringLiteral("Nothing matches your search.");

    // `actions` stand in the controls bar between the sort pill and "New template".
    explicit TemplateListPage(TemplateListChannel channel, QList<QWidget *> actions = {}, QWidget *parent = nullptr);
    ~TemplateListPage() override;

    const TemplateListChannel &channel() const { return m_channel; }
    bool isLoading() const { return m_loading; }
    std::optional<QString> errorText() const { return m_error; }
    const QList<MessageTemplate> &templates() const { return m_templates; }
    // The templates shown, after search, filter and sort.
    QList<MessageTemplate> displayedTemplates() const;
    QString sortKey() const { return m_sort; }
    std::optional<QString> statusFilter() const { return m_filter; }

    ElegantListControls *controls() const { return m_controls; }
    // The rows built so far, in order.
    QList<TemplateListRow *> rows() const;
    // The empty card while it shows, else null.
    ElegantCard *emptyCard() const;

    // A channel text cut to 60 code points with "..." appended.
    static QString shortened(const QString &text);

    QCoro::Task<void> load();

protected:
    // Shows this list in place of the loaded one; the loading flag and the error stay.
    void replaceTemplates(QList<MessageTemplate> templates);

private:
    void applyLoaded();
    void applySearch(const QString &text);
    void reorder();
    void refilter();
    void refreshList();
    int shownCount() const;
    QWidget *buildItem(int index);
    TemplateListRow::Inputs rowInputs(int index);
    QWidget *buildEmpty();
    void setSort(const QString &key);
    void setStatusFilter(const std::optional<QString> &filter);
    void updatePills();
    void openForm(const std::optional<MessageTemplate> &messageTemplate);
    QCoro::Task<void> deleteTemplate(MessageTemplate messageTemplate);

    TemplateListChannel m_channel;
    MessageTemplateService m_service;
    QList<MessageTemplate> m_templates;
    // Lower-cased once a load: the name and the channel text of each template.
    QList<QString> m_nameKeys;
    QList<QString> m_textKeys;
    QList<int> m_order; // indexes of m_templates, sorted
    QList<int> m_shown; // m_order after search and filter
    QString m_query;
    bool m_loading = true;
    std::optional<QString> m_error;
    QString m_sort = sortNewest;
    std::optional<QString> m_filter;
    QString m_ownLocation;
    bool m_formOpen = false;
    QMetaObject::Connection m_routerWatch;
    ElegantListControls *m_controls = nullptr;
};

} // namespace solmek
