/*
 * Shows which screen a conversation started from, as a collapsible header with one section of
 * bullets per captured module. The constructor keeps the snapshot, sets one closed flag per module
 * and fills the body; the header joins a label for the source with a readable capture time.
 * Opening a module's remaining titles flips its flag and rebuilds the whole body from the stored
 * snapshot, so the flags are the state that survives a rebuild. The lists of toggles and bullets
 * are refilled on each rebuild and follow the order of the modules.
 */
#include "features/chat/screen_snapshot_accordion.h"

#include "features/chat/conversation_row_style.h"
#include "kit/elegant_accordion.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "models/widget_preview.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Limits the titles of a closed module; its summary is not counted. Five titles give three bullets
// and a "Show 2 more" toggle.
constexpr int kShownTitles = 3;
constexpr int kDot = 3;

// Built on the first call and shared afterwards. An entry wins over the suffix rules in
// sourceLabel, which matters where the wording differs from the key: "decisions.detail" reads
// "this rule", while the rules alone would give "this decision".
const QHash<QString, QString> &sourceLabels()
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("dashboard"), QStringLiteral("dashboard snapshot")},
        {QStringLiteral("tasks.list"), QStringLiteral("tasks snapshot")},
        {QStringLiteral("goals.list"), QStringLiteral("goals snapshot")},
        {QStringLiteral("decisions.list"), QStringLiteral("decisions snapshot")},
        {QStringLiteral("subjects.list"), QStringLiteral("subjects snapshot")},
        {QStringLiteral("input_streams.list"), QStringLiteral("sources snapshot")},
        {QStringLiteral("inputStreams.list"), QStringLiteral("sources snapshot")},
        {QStringLiteral("notes.list"), QStringLiteral("notes snapshot")},
        {QStringLiteral("messaging.list"), QStringLiteral("messaging snapshot")},
        {QStringLiteral("updates.list"), QStringLiteral("updates snapshot")},
        {QStringLiteral("reviews.list"), QStringLiteral("reviews snapshot")},
        {QStringLiteral("ads.list"), QStringLiteral("ads snapshot")},
        {QStringLiteral("mentions.list"), QStringLiteral("mentions snapshot")},
        {QStringLiteral("strategies.list"), QStringLiteral("strategies snapshot")},
        {QStringLiteral("reports.list"), QStringLiteral("reports snapshot")},
        {QStringLiteral("calendar.events"), QStringLiteral("calendar snapshot")},
        {QStringLiteral("analytics.dashboard"), QStringLiteral("analytics snapshot")},
        {QStringLiteral("audit.dashboard"), QStringLiteral("audit snapshot")},
        {QStringLiteral("tasks.detail"), QStringLiteral("this task")},
        {QStringLiteral("goals.detail"), QStringLiteral("this goal")},
        {QStringLiteral("subjects.detail"), QStringLiteral("this subject")},
        {QStringLiteral("decisions.detail"), QStringLiteral("this rule")},
        {QStringLiteral("notes.detail"), QStringLiteral("this note")},
        {QStringLiteral("strategies.detail"), QStringLiteral("this strategy")},
        {QStringLiteral("reports.detail"), QStringLiteral("this report")},
        {QStringLiteral("reviews.detail"), QStringLiteral("this review")},
        {QStringLiteral("updates.detail"), QStringLiteral("this update")},
        {QStringLiteral("digests.detail"), QStringLiteral("this digest")},
        {QStringLiteral("contacts.detail"), QStringLiteral("this contact")},
        {QStringLiteral("contact_lists.detail"), QStringLiteral("this contact list")},
        {QStringLiteral("audit.detail"), QStringLiteral("this audit")},
        {QStringLiteral("competitors.detail"), QStringLiteral("this competitor")},
        {QStringLiteral("tracked_pages.detail"), QStringLiteral("this tracked page")},
        {QStringLiteral("pending_actions.detail"), QStringLiteral("this approval")},
        {QStringLiteral("broadcasts.detail"), QStringLiteral("this broadcast")},
        {QStringLiteral("team.detail"), QStringLiteral("this team member")},
        {QStringLiteral("restaurant_floor.detail"), QStringLiteral("this floor zone")},
        {QStringLiteral("retail_floor.detail"), QStringLiteral("this floor zone")},
    };
    return labels;
}

// A small round dot and its text.
class Bullet : public QWidget {
public:
    Bullet(const QString &text, QWidget *parent) : QWidget(parent)
    {
        const ConversationRowStyle s = ConversationRowStyle::forWidget(this);
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(AppTheme::space8);
        // Keeps the text clear of the dot, which is painted on the widget and takes no space in
        // the layout.
        line->addSpacing(kDot + AppTheme::space4);
        auto *label = new ElidedText(text, s.bullet, &AppTheme::txtPrimary, 0, this);
        label->setColorToken([](const QWidget *w) { return withAlpha(AppTheme::txtPrimary(w), 0.85); });
        line->addWidget(label, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(AppTheme::txtSecondary(this), 0.6));
        // The dot's height follows the font size and not the widget's height, so it stays near the
        // top when the label grows taller. With a 15 pixel font it starts at y = 9. The font has
        // to be sized in pixels, because pixelSize() returns -1 for one sized in points.
        const int lineH = ConversationRowStyle::forWidget(this).bullet.font().pixelSize();
        p.drawEllipse(QRectF(0, lineH * 0.6, kDot, kDot));
    }
};

// Turns a scalar into display text. Null, arrays and objects give an empty string, which
// previewItemTitles takes as a sign to skip the entry.
QString valueText(const QJsonValue &v)
{
    if (v.isString())
        return v.toString().trimmed();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Whole numbers go through an integer so that they print in full: 1234567 stays "1234567",
        // where the default double format, with its six significant digits, would give
        // "1.23457e+06". A value such as 2.5 keeps its fraction.
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

} // namespace

QString ScreenSnapshotAccordion::sourceLabel(const QString &source)
{
    if (const auto it = sourceLabels().constFind(source); it != sourceLabels().constEnd())
        return *it;
    if (source.endsWith(QLatin1String(".detail"))) {
        // Seven is the length of ".detail". A source outside the table, say "price_lists.detail",
        // becomes "price_lists", then "price_list", and reads "this price list".
        QString base = source.chopped(7);
        if (base.endsWith(QLatin1Char('s')))
            base.chop(1);
        return QStringLiteral("this ") + base.replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    QString base = source;
    // At most one suffix is removed, and a source with none of them keeps its whole name:
    // "price_lists.list" reads "price lists snapshot".
    for (const QLatin1String suffix : {QLatin1String(".list"), QLatin1String(".dashboard"), QLatin1String(".events")}) {
        if (base.endsWith(suffix)) {
            base.chop(suffix.size());
            break;
        }
    }
    return base.replace(QLatin1Char('_'), QLatin1Char(' ')) + QStringLiteral(" snapshot");
}

// Words the capture time relative to now, comparing calendar days in local time and not elapsed
// hours. With now at 09:00 on 5 March, 08:10 that day gives "today, 08:10", 23:50 the evening
// before gives "yesterday, 23:50", and 14:05 on 1 March gives "01 Mar 14:05". Text that does not
// parse is returned unchanged.
QString ScreenSnapshotAccordion::formatTimestamp(const QString &capturedAt, const QDateTime &now)
{
    if (capturedAt.isEmpty())
        return QStringLiteral("just now");
    const QDateTime parsed = QDateTime::fromString(capturedAt, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return capturedAt;
    const QDateTime local = parsed.toLocalTime();
    const QString hhmm = local.toString(QStringLiteral("HH:mm"));
    const QDateTime localNow = now.toLocalTime();
    if (local.date() == localNow.date())
        return QStringLiteral("today, ") + hhmm;
    if (local.date() == localNow.addSecs(-24 * 3600).date())
        return QStringLiteral("yesterday, ") + hhmm;
    // Fixed English names keep the month in the same language as the surrounding text, whatever
    // the system locale. QDate counts months from 1, hence the subtraction at the lookup.
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1 %2 %3")
        .arg(local.date().day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[local.date().month() - 1]), hhmm);
}

// Prefers the titles of the preview items and falls back to the envelope's own scalar fields only
// when no item yields a line. The two sources are never mixed.
QStringList ScreenSnapshotAccordion::previewItemTitles(const QJsonObject &envelope)
{
    QStringList lines;
    const QJsonValue items = envelope.value(QStringLiteral("previewItems"));
    if (items.isArray()) {
        for (const QJsonValue &v : items.toArray()) {
            if (!v.isObject())
                continue;
            try {
                const HomeWidgetPreviewItem item = HomeWidgetPreviewItem::fromJson(v.toObject());
                const QString title = item.title.trimmed();
                if (title.isEmpty())
                    continue;
                const QString subtitle = item.subtitle.value_or(QString()).trimmed();
                lines << (subtitle.isEmpty() ? title : title + QStringLiteral(" — ") + subtitle);
            } catch (const std::exception &) {
                // An item that does not read is skipped.
            }
        }
        if (!lines.isEmpty())
            return lines;
    }
    // The envelope's own entries (Qt keeps object keys sorted).
    for (auto it = envelope.begin(); it != envelope.end(); ++it) {
        if (it.key() == u"id" || it.key() == u"previewItems")
            continue;
        const QString text = valueText(it.value());
        if (text.isEmpty())
            continue;
        // The first line stands without its key and later ones carry theirs: count 4 and label
        // "Open" give "4" and "label: Open".
        lines << (lines.isEmpty() ? text : it.key() + QStringLiteral(": ") + text);
    }
    return lines;
}

QString ScreenSnapshotAccordion::itemCountText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

// The flags are sized from m_snapshot, not from the moved-from parameter, so m_snapshot has to be
// declared before m_moduleExpanded in the class.
ScreenSnapshotAccordion::ScreenSnapshotAccordion(ScreenSnapshot snapshot, QWidget *parent)
    : QWidget(parent), m_snapshot(std::move(snapshot)), m_moduleExpanded(int(m_snapshot.modules.size()), false)
{
    setObjectName(QStringLiteral("screenSnapshotAccordion"));
    const ConversationRowStyle s = ConversationRowStyle::forWidget(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space8);
    auto *header = new ElidedText(headerText(), s.accordionHeader, &AppTheme::txtPrimary, 1);
    m_body = new QWidget;
    // Installs the layout that buildBody fetches back from m_body and casts, so it must exist
    // before that call.
    new QVBoxLayout(m_body);
    buildBody();
    ElegantAccordionOptions options;
    options.expanded = false;
    options.leading = Glyph::layoutDashboard;
    options.onExpansionChanged = [this](bool expanded) { setExpanded(expanded); };
    m_accordion = new ElegantAccordion(header, m_body, options, this);
    m_accordion->headerButton()->setAccessibleName(headerText());
    outer->addWidget(m_accordion);
}

// A tasks list captured this morning reads "Started from tasks snapshot at today, 08:10".
QString ScreenSnapshotAccordion::headerText() const
{
    return QStringLiteral("Started from ") + sourceLabel(m_snapshot.source) + QStringLiteral(" at ") +
           formatTimestamp(m_snapshot.capturedAt);
}

void ScreenSnapshotAccordion::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    // Stored before the accordion is told, so that if it reports the change back through
    // onExpansionChanged, the nested call finds equal values and returns. stateChanged is then
    // emitted once per change.
    m_expanded = expanded;
    m_accordion->setExpanded(expanded);
    Q_EMIT stateChanged();
}

// An index out of range or an unchanged value does nothing, so neither a rebuild nor a signal
// follows.
void ScreenSnapshotAccordion::setModuleExpanded(int index, bool expanded)
{
    if (index < 0 || index >= m_moduleExpanded.size() || m_moduleExpanded.at(index) == expanded)
        return;
    // Must be set before the rebuild, since buildBody reads the flag to choose the toggle's
    // wording and the bullets to add.
    m_moduleExpanded[index] = expanded;
    buildBody();
    Q_EMIT stateChanged();
}

QList<QStringList> ScreenSnapshotAccordion::shownBullets() const { return m_bullets; }

// Discards the current sections and creates them again from m_snapshot and m_moduleExpanded.
void ScreenSnapshotAccordion::buildBody()
{
    const ConversationRowStyle s = ConversationRowStyle::forWidget(this);
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    // takeAt hands over the layout item but not its widget, so each is released separately. The
    // widget goes through deleteLater because the rebuild may have been started by a click on a
    // toggle inside that very section, which must outlive its own handler.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // Cleared along with the widgets, as the old toggle pointers are about to dangle. With no
    // modules both lists stay empty.
    m_toggles.clear();
    m_bullets.clear();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    if (m_snapshot.modules.isEmpty()) {
        column->addWidget(new ElidedText(QStringLiteral("No widgets were on screen when this conversation started."),
                                         s.emptySnapshot, &AppTheme::txtSecondary, 0, m_body));
        return;
    }
    for (int i = 0; i < m_snapshot.modules.size(); ++i) {
        const ScreenSnapshotModule &module = m_snapshot.modules.at(i);
        auto *section = new QWidget(m_body);
        section->setObjectName(QStringLiteral("snapshotModule"));
        auto *lines = new QVBoxLayout(section);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(AppTheme::space4);
        auto *title = new QWidget(section);
        auto *titleLine = new QHBoxLayout(title);
        titleLine->setContentsMargins(0, 0, 0, 0);
        titleLine->setSpacing(0);
        titleLine->addWidget(new ElidedText(module.title, s.moduleTitle, &AppTheme::txtPrimary, 1, title));
        // The count comes from the module's itemCount and not from the titles found below, so the
        // two can differ.
        titleLine->addWidget(new ElidedText(QStringLiteral("  ·  ") + itemCountText(module.itemCount), s.moduleCount,
                                            &AppTheme::txtSecondary, 1, title));
        titleLine->addStretch(1);
        lines->addWidget(title);
        const QStringList titles = previewItemTitles(module.envelope);
        QStringList shown;
        // The summary leads the bullets and comes on top of the title limit: a summary with five
        // titles shows four bullets when closed and six when open.
        if (module.summary && !module.summary->trimmed().isEmpty())
            shown << module.summary->trimmed();
        shown << titles.mid(0, kShownTitles);
        for (const QString &text : shown)
            lines->addWidget(new Bullet(text, section));
        TextActionButton *toggle = nullptr;
        if (titles.size() > kShownTitles) {
            const qsizetype more = titles.size() - kShownTitles;
            const bool open = m_moduleExpanded.at(i);
            // The handler captures the module's index and reads the flag at click time.
            // setModuleExpanded then replaces this button with a new one that has the opposite
            // wording.
            toggle = new TextActionButton((open ? QStringLiteral("Hide ") : QStringLiteral("Show ")) +
                                              QString::number(more) + QStringLiteral(" more"),
                                          [this, i] { setModuleExpanded(i, !m_moduleExpanded.at(i)); }, section);
            toggle->setTextStyle(s.toggle);
            toggle->setCheckable(true);
            toggle->setChecked(open);
            lines->addWidget(toggle, 0, Qt::AlignLeft);
            if (open) {
                for (const QString &text : titles.mid(kShownTitles)) {
                    lines->addWidget(new Bullet(text, section));
                    shown << text;
                }
            }
        }
        // A module without a toggle adds a null pointer, which keeps positions in this list equal
        // to module indexes. Callers have to check for it.
        m_toggles << toggle;
        // Stored after the open titles were appended, so shownBullets reports exactly the texts on
        // display, summary included.
        m_bullets << shown;
        column->addWidget(section);
    }
}

} // namespace solmek
