/*
 * Shows the items of a tile that wait for an answer and takes each row away once its sheet has
 * given one. render() builds the rows from m_items less the ids in m_handled. A press, or a call
 * to open(), starts review(), a coroutine that waits for the sheet, records the id, renders again
 * and runs the change callback. m_items is left as it was given, so m_handled alone records what
 * has been answered, and m_open keeps it to one sheet at a time.
 */
#include "features/dashboard/review_section.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/memory_review_sheet.h"
#include "features/dashboard/preview_item_row.h"
#include "features/dashboard/tracking_health_sheet.h"
#include "kit/elegant_section_label.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The fallback is used when there is no meta, the key is missing or the value is not a string,
// such as a number. An empty string is still a string and is returned as it is.
QString metaText(const HomeWidgetPreviewItem &item, const QString &key, const QString &fallback = {})
{
    const QJsonValue value = item.meta ? item.meta->value(key) : QJsonValue();
    return value.isString() ? value.toString() : fallback;
}

// A row a keyboard and assistive technology can press: Space or Enter opens its sheet.
class ReviewRow : public QWidget {
public:
    ReviewRow(const HomeWidgetPreviewItem &item, QColor accent, std::function<void()> onOpen, QWidget *parent)
        : QWidget(parent), m_onOpen(std::move(onOpen))
    {
        markDashboardAccessible(this, QAccessible::Button);
        setAccessibleName(item.title);
        setAccessibleDescription(item.subtitle.value_or(QString()));
        setFocusPolicy(Qt::StrongFocus);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        // The inner row's press and the keys below both end in openLater(), so mouse and keyboard
        // behave alike. Capturing `this` holds because the inner row is a child of this one.
        v->addWidget(new PreviewItemRow(
            item, accent, [this](const HomeWidgetPreviewItem &) { openLater(); }, nullptr, this));
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            openLater();
            return;
        }
        QWidget::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!hasFocus())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl, this);
    }

private:
    // Never under the press: the sheet's answer may take the row away.
    void openLater()
    {
        // The row is the context of the queued call, so if it is deleted first, Qt drops the call.
        // Two quick presses can queue two calls; the section's m_open stops the second while the
        // first sheet is up.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_onOpen)
                    m_onOpen();
            },
            Qt::QueuedConnection);
    }

    std::function<void()> m_onOpen;
};

} // namespace

QString ReviewSection::textToReview(const HomeWidgetPreviewItem &item)
{
    // Takes the meta's "content" first, then the subtitle, then the title, so an item with neither
    // content nor subtitle is reviewed by its title.
    return metaText(item, QStringLiteral("content"), item.subtitle.value_or(item.title));
}

std::optional<QString> ReviewSection::subjectNameOf(const HomeWidgetPreviewItem &item)
{
    const QJsonValue value = item.meta ? item.meta->value(QStringLiteral("subjectName")) : QJsonValue();
    // Unlike metaText(), this keeps a missing name (nullopt) apart from a name that is there but
    // empty.
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

QString ReviewSection::severityOf(const HomeWidgetPreviewItem &item)
{
    // An item that carries no severity counts as "quiet".
    return metaText(item, QStringLiteral("severity"), QStringLiteral("quiet"));
}

std::optional<QString> ReviewSection::lastErrorOf(const HomeWidgetPreviewItem &item)
{
    const QJsonValue value = item.meta ? item.meta->value(QStringLiteral("lastError")) : QJsonValue();
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

ReviewSection::ReviewSection(Kind kind, QList<HomeWidgetPreviewItem> items, QColor accent,
                             std::function<void()> onChanged, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_items(std::move(items)), m_accent(accent), m_onChanged(std::move(onChanged))
{
    setObjectName(kind == Kind::memory ? QStringLiteral("memory-review-section")
                                       : QStringLiteral("tracking-health-section"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(AppTheme::space2);
    render();
}

void ReviewSection::render()
{
    // takeAt() hands the layout item over, so the item and its widget both have to be deleted
    // here. The rows go at once, which is why a press must not lead here directly.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QList<HomeWidgetPreviewItem> shown;
    for (const HomeWidgetPreviewItem &item : std::as_const(m_items))
        if (!m_handled.contains(item.id))
            shown.append(item);
    // With nothing left the section takes no space.
    if (shown.isEmpty()) {
        // Nothing in this class shows the section again, as m_items stays the same and m_handled
        // only grows. With items a and b, answering a leaves the heading and b; answering b hides
        // everything.
        hide();
        return;
    }
    m_layout->addWidget(new ElegantSectionLabel(m_kind == Kind::memory ? QStringLiteral("From our chats — keep these?")
                                                                       : QStringLiteral("Tracking Health"),
                                                this));
    const QString prefix =
        m_kind == Kind::memory ? QStringLiteral("memory-review-") : QStringLiteral("tracking-health-");
    QPointer<ReviewSection> self(this);
    for (const HomeWidgetPreviewItem &item : shown) {
        // Copied for the callback, because `item` belongs to `shown`, which ends with this
        // function while the row lives on.
        const QString id = item.id;
        auto *row = new ReviewRow(
            item, m_accent,
            [self, id] {
                if (self)
                    self->open(id);
            },
            this);
        row->setObjectName(prefix + id);
        m_layout->addWidget(row);
    }
}

void ReviewSection::open(const QString &itemId)
{
    // A second request is ignored, not queued, while a sheet is open. An id that is unknown or
    // already handled also does nothing.
    if (m_open)
        return;
    for (const HomeWidgetPreviewItem &item : std::as_const(m_items))
        if (item.id == itemId && !m_handled.contains(itemId)) {
            runDetached(review(item), this, QStringLiteral("V2Dashboard"));
            return;
        }
}

// The item is taken by value so that the coroutine holds its own copy across the wait and can
// still use its id afterwards.
QCoro::Task<void> ReviewSection::review(HomeWidgetPreviewItem item)
{
    QPointer<ReviewSection> self(this);
    // Set before the first wait, so an open() arriving while the sheet is up already sees it.
    m_open = true;
    bool answered = false;
    if (m_kind == Kind::memory) {
        auto shown = showMemoryReviewSheet(this, textToReview(item), item.id, item.title, subjectNameOf(item));
        const std::optional<MemoryReviewResult> result = co_await std::move(shown);
        // Only whether there was an answer counts here; which one was chosen makes no difference
        // to the row.
        answered = result.has_value();
    } else {
        auto shown = showTrackingHealthSheet(this, item.id, item.title, item.subtitle.value_or(QString()),
                                             severityOf(item), lastErrorOf(item));
        const std::optional<TrackingHealthDecision> decision = co_await std::move(shown);
        answered = decision.has_value();
    }
    // The section may have been deleted while the sheet was open, so this check comes before any
    // member is used again.
    if (!self)
        co_return;
    m_open = false;
    // Closing the sheet without an answer keeps the row, and since m_open is already cleared it
    // can be opened again.
    if (!answered)
        co_return;
    // Recorded before render(), which filters by this set; the other way round the answered row
    // would be drawn again.
    m_handled.insert(item.id);
    render();
    // Runs last, so nothing here touches the section after the owner's callback has had its turn.
    if (m_onChanged)
        m_onChanged();
}

} // namespace solmek
