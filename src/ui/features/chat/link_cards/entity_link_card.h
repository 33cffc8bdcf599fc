#pragma once

#include "models/entity_records.h"
#include "utils/link_classifier.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace solmek {

// What a fetch of a linked record shows: a title and a one-line description.
struct EntityDisplay {
    QString title;
    QString subtitle;

    bool operator==(const EntityDisplay &) const = default;
};

// A link to one of the workspace's records, shown as a compact row: the kind's glyph, the
// record's name and a line of status and dates. It fetches the record once, from the service
// that owns it, showing a skeleton meanwhile; a kind without a fetch, a missing record or a
// failure settles on the underlined link, which still navigates.
class EntityLinkCard : public QWidget {
    Q_OBJECT
public:
    enum class Face { skeleton, row, fallback };

    EntityLinkCard(LinkKind kind, QString entityId, QString url, QString label, QWidget *parent = nullptr);

    LinkKind kind() const { return m_kind; }
    const QString &entityId() const { return m_entityId; }
    const QString &url() const { return m_url; }
    Face face() const;
    QWidget *faceWidget() const { return m_face; }
    bool isLoading() const { return m_loading; }
    bool hasFailed() const { return m_failed; }
    // What the fetch settled on: the record's title and line for the row, nothing for the
    // plain link (and while loading).
    std::optional<EntityDisplay> display() const;
    // Settles at once on a result kept from an earlier card for the same link (nothing gives the
    // plain link), so no fetch is made. A card already settled keeps what it has.
    void settleWith(const std::optional<EntityDisplay> &display);

    static char32_t glyphFor(LinkKind kind);

    // The per-kind fetch; nothing when the kind has none or the record is not there. Reports
    // and contacts throw on failure.
    static QCoro::Task<std::optional<EntityDisplay>> dispatchFetch(const QObject *owner, LinkKind kind, QString id,
                                                                   QString label);

    // Renders of fixture messages answer from their fixtures instead of the services; empty
    // puts the services back.
    using Fetch = std::function<QCoro::Task<std::optional<EntityDisplay>>(LinkKind kind, QString id, QString label)>;
    static void setFetchForPreviews(Fetch fetch);

    // The descriptions, each exactly as the row shows it. `today` decides whether a year shows.
    static QString prettyTaskStatus(const QString &status);
    static QString describeTask(const Task &task, QDate today);
    static QString describeGoal(const Goal &goal, QDate today);
    static QString describeDecision(const Decision &decision);
    static QString describeNote(const Note &note, QDate today);
    static QString describeStrategy(const Strategy &strategy);
    static QString describeReport(const ReportDetail &report);
    static QString describeContact(const Contact &contact);
    static std::optional<EntityDisplay> teamMemberDisplay(const std::optional<QJsonObject> &detail);
    static QString shortDate(QDate date, QDate today);

Q_SIGNALS:
    // The fetch has ended, on the row or the plain link.
    void settled();

private:
    QCoro::Task<void> fetch();
    void showFace();

    LinkKind m_kind;
    QString m_entityId;
    QString m_url;
    QString m_label;
    bool m_loading = true;
    bool m_failed = false;
    std::optional<QString> m_title;
    std::optional<QString> m_subtitle;
    QVBoxLayout *m_layout;
    QWidget *m_face = nullptr;
};

} // namespace solmek
