/*
 * Turns the model's state into the widgets of the page and keeps them current. rebuild is the
 * entry point: it swaps the whole content unless a loaded task is already on show, and then it
 * passes to refreshSections, which compares fresh shapes from sectionShapes with the signatures
 * kept in m_sections. buildLoaded creates one holder for each shape in order, and fillSection puts
 * the built widget in it or leaves it hidden. Since m_sections points to widgets under m_content,
 * the two have to be replaced together.
 */
#include "features/tasks/task_detail_page_v2.h"

#include "features/tasks/task_detail_parts.h"
#include "features/tasks/task_detail_style.h"
#include "kit/text_color.h"
#include "theme/app_fonts.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// The body of a task's page: the loading and not-found views, and the sections of a task,
// each built again only when the facts it shows change.

namespace solmek {

namespace {

const QString notFound = QStringLiteral("Task not found.");

// Joins the facts of each ref into one string that serves only for comparison. A ref without a due
// date leaves its last part empty, so two refs read like d1/t1/Draft/PENDING/|d2/t2/Print/PENDING/
// and a change in either alters the whole.
QString refsText(const QList<TaskRef> &refs)
{
    QStringList out;
    for (const TaskRef &ref : refs)
        out << ref.dependencyId + QLatin1Char('/') + ref.id + QLatin1Char('/') + ref.title + QLatin1Char('/') +
                   ref.status + QLatin1Char('/') + (ref.dueDate ? ref.dueDate->toString(Qt::ISODate) : QString());
    return out.join(QLatin1Char('|'));
}

} // namespace

void TaskDetailPageV2::rebuild()
{
    const bool loaded = !isLoading() && !errorText() && task();
    // A task shown already: only the sections whose facts changed are built again.
    if (loaded && m_content && m_content->objectName() == QLatin1String("taskDetailContent")) {
        refreshSections();
        Q_EMIT taskChanged();
        return;
    }
    // The editors live inside the content about to go, and the section entries point to its
    // holders, so both are let go before it is deleted.
    disposeTitleEdit();
    disposeDescEdit();
    m_sections.clear();
    if (m_content) {
        // deleteLater leaves the old widget in place until the event loop runs again, so it is
        // hidden now to keep it from sharing the page with the new content.
        m_content->hide();
        m_content->deleteLater();
    }
    auto *content = new QWidget(inputs().body);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (isLoading()) {
        auto *spinner = new QProgressBar(content);
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setMaximumWidth(TaskDetailStyle::tileWidth);
        spinner->setAccessibleName(QStringLiteral("Loading task"));
        column->addStretch(1);
        column->addWidget(spinner, 0, Qt::AlignCenter);
        column->addStretch(1);
        content->setObjectName(QStringLiteral("taskDetailLoading"));
    } else if (!loaded) {
        auto *text = taskDetailText(errorText().value_or(notFound), AppTheme::bodyMedium(), content);
        text->setAlignment(Qt::AlignCenter);
        setPaletteColor(text, QPalette::WindowText, &AppTheme::txtSecondary);
        text->setObjectName(QStringLiteral("taskDetailError"));
        column->addStretch(1);
        column->addWidget(text);
        column->addStretch(1);
    } else {
        content->setObjectName(QStringLiteral("taskDetailContent"));
        column->addWidget(buildLoaded());
    }
    m_content = content;
    m_host->addWidget(content, 1);
    content->show();
    Q_EMIT taskChanged();
}

QList<TaskDetailPageV2::SectionShape> TaskDetailPageV2::sectionShapes() const
{
    // Needs a record: refreshSections and buildLoaded are reached from rebuild only after it has
    // found a loaded task, so there is no test here.
    const Task &t = *task();
    const auto due = [](const std::optional<QDateTime> &d) { return d ? d->toString(Qt::ISODateWithMs) : QString(); };
    QStringList steps;
    for (const Task &step : t.childTasks)
        steps << step.id + QLatin1Char('/') + step.title + QLatin1Char('/') + step.status + QLatin1Char('/') +
                     QString::number(step.childCount) + QLatin1Char('/') + QString::number(step.completionPercent);
    QStringList files;
    for (const Attachment &a : t.attachments)
        files << a.id + QLatin1Char('/') + a.fileName + QLatin1Char('/') + a.url.value_or(QString());
    // A change of the playing id has to change the signature. This entry also makes the list
    // non-empty when there are no attachments, so whether the strip is shown is decided by
    // t.attachments.
    files << playingAttachmentId().value_or(QString());
    QStringList notes;
    for (const TaskHistoryEntry &entry : progressNotes())
        notes << entry.userName.value_or(QString()) + QLatin1Char('/') + entry.comment.value_or(QString()) +
                     QLatin1Char('/') + entry.createdAt.toString(Qt::ISODateWithMs);
    // The member count is included because the assignee's name may come from m_members: when that
    // list grows from 0 to 5, the strip is built again though the task itself is the same.
    const QString meta = QStringList{t.status,
                                     t.assignedTo.value_or(QString()),
                                     t.assignedToName.value_or(QString()),
                                     due(t.dueDate),
                                     t.priority,
                                     t.tags.join(QLatin1Char(',')),
                                     t.effectiveTags.join(QLatin1Char(',')),
                                     QString::number(m_members.size())}
                             .join(QLatin1Char('|'));
    const QString description = t.description.value_or(QString());
    return {
        {QStringLiteral("title"), TaskDetailStyle::gapTop, t.title, true},
        {QStringLiteral("meta"), TaskDetailStyle::gapLarge, meta, true},
        {QStringLiteral("waiting"), TaskDetailStyle::gapLarge, refsText(t.dependsOn), !t.dependsOn.isEmpty()},
        {QStringLiteral("blocking"), TaskDetailStyle::gapMedium, refsText(t.blocking), !t.blocking.isEmpty()},
        {QStringLiteral("description"), TaskDetailStyle::gapLarge, description, !description.trimmed().isEmpty()},
        {QStringLiteral("steps"), TaskDetailStyle::gapMedium, steps.join(QLatin1Char('|')), !t.childTasks.isEmpty()},
        {QStringLiteral("files"), TaskDetailStyle::gapMedium, files.join(QLatin1Char('|')), !t.attachments.isEmpty()},
        {QStringLiteral("notes"), 0, notes.join(QLatin1Char('|')), !notes.isEmpty()},
    };
}

QWidget *TaskDetailPageV2::buildSection(const QString &key, QWidget *parent)
{
    const Task &t = *task();
    if (key == QLatin1String("title"))
        return buildTitle(parent);
    if (key == QLatin1String("meta"))
        return buildMetaStrip(parent);
    if (key == QLatin1String("waiting"))
        return buildDependencySection(QStringLiteral("Waiting on"), t.dependsOn, true, parent);
    if (key == QLatin1String("blocking"))
        return buildDependencySection(QStringLiteral("Blocking"), t.blocking, false, parent);
    if (key == QLatin1String("description"))
        return buildDescription(parent);
    if (key == QLatin1String("steps"))
        return buildSteps(parent);
    if (key == QLatin1String("files"))
        return buildFileStrip(parent);
    return buildNotes(parent);
}

void TaskDetailPageV2::fillSection(Section &section, const SectionShape &shape)
{
    if (section.widget) {
        // An open editor is a child of this widget, and its slot would stay set until the deferred
        // delete, which makes enterTitleEdit or enterDescEdit return early. Closing it first
        // empties the slot.
        if (section.key == QLatin1String("title"))
            disposeTitleEdit();
        else if (section.key == QLatin1String("description"))
            disposeDescEdit();
        section.widget->hide();
        section.widget->deleteLater();
        section.widget = nullptr;
    }
    // Stored for a hidden section too, so the next refresh finds it equal and leaves it alone.
    section.signature = shape.signature;
    section.holder->setVisible(shape.shown);
    if (!shape.shown)
        return;
    section.widget = buildSection(shape.key, section.holder);
    if (section.widget)
        section.holder->layout()->addWidget(section.widget);
}

void TaskDetailPageV2::refreshSections()
{
    const QList<SectionShape> shapes = sectionShapes();
    // sectionShapes returns the same keys in the same order each time, so a section and its shape
    // are paired by index.
    for (qsizetype i = 0; i < shapes.size() && i < m_sections.size(); ++i) {
        // isVisibleTo asks only whether the holder was hidden within its parent. isVisible would
        // be false for all sections while the page is off screen, and each shown one would be
        // built again.
        if (m_sections[i].signature != shapes.at(i).signature ||
            m_sections[i].holder->isVisibleTo(m_sections[i].holder->parentWidget()) != shapes.at(i).shown)
            fillSection(m_sections[i], shapes.at(i));
    }
}

QWidget *TaskDetailPageV2::buildLoaded()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("taskDetailBody"));
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_sections.clear();
    for (const SectionShape &shape : sectionShapes()) {
        auto *holder = new QWidget(body);
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The gap belongs to the holder, so it vanishes with a hidden section instead of adding to
        // the next gap.
        if (shape.spacingBefore > 0)
            column->addSpacing(shape.spacingBefore);
        v->addWidget(holder);
        Section section{shape.key, holder, nullptr, QString()};
        fillSection(section, shape);
        m_sections.append(section);
    }
    v->addSpacing(TaskDetailStyle::gapTop);
    auto *add = new TaskAddAffordance(QStringLiteral("+ Add an update"), body);
    connect(add, &QAbstractButton::clicked, this, [this] { start(showAddSheet()); });
    v->addWidget(add, 0, Qt::AlignLeft);
    v->addSpacing(TaskDetailStyle::gapEnd);
    v->addStretch(1);
    return body;
}

} // namespace solmek
