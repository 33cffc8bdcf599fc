#include "features/chat/proposals/project_proposal_card.h"

#include "features/chat/proposals/batch_proposal_table.h"
#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_fonts.h"
#include "utils/project_date.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QPainter>

namespace solmek {

namespace {

// A member the project starts with: icon, name and what kind of thing it is.
class MemberChip : public QWidget {
public:
    MemberChip(const ProjectProposalMemberLink &link, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("projectMemberChip"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppTheme::space8, AppTheme::space4, AppTheme::space8, AppTheme::space4);
        row->setSpacing(AppTheme::space4);
        auto *icon = new PaintedGlyph(ProjectProposalCard::memberKindIcon(link.memberKind), 14,
                                      AppTheme::txtSecondary(this), this);
        DecorativeGlyph::mark(icon);
        row->addWidget(icon);
        auto *name = new ElidedText(clippedServerText(link.memberName), ProposalCardStyle::memberLine(),
                                    &AppTheme::txtPrimary, 1, this);
        row->addWidget(name);
        auto *kind = new ElidedText(ProjectProposalCard::memberKindLabel(link.memberKind),
                                    ProposalCardStyle::memberLine(), &AppTheme::txtTertiary, 1, this);
        kind->setObjectName(QStringLiteral("projectMemberKind"));
        row->addWidget(kind);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(AppTheme::bdrNeutral(this), 0.08));
        p.drawRoundedRect(QRectF(rect()), 4, 4);
    }
};

QWidget *memberChipList(const QList<ProjectProposalMemberLink> &links, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new WrapRowLayout(box, AppTheme::space6, AppTheme::space6);
    for (const ProjectProposalMemberLink &link : links)
        layout->addWidget(new MemberChip(link, box));
    return box;
}

QString cutBrief(const QString &brief)
{
    constexpr qsizetype kLongest = 80;
    constexpr qsizetype kKept = 77;
    return brief.size() > kLongest ? brief.left(kKept) + QStringLiteral("...") : brief;
}

} // namespace

QString ProjectProposalCard::memberKindLabel(const QString &kind)
{
    if (kind == u"note")
        return QStringLiteral("Note");
    if (kind == u"routine")
        return QStringLiteral("Scheduled check-in");
    if (kind == u"sequence")
        return QStringLiteral("Follow-up plan");
    if (kind == u"subject")
        return QStringLiteral("Tracked topic");
    if (kind == u"task")
        return QStringLiteral("Task");
    return kind;
}

char32_t ProjectProposalCard::memberKindIcon(const QString &kind)
{
    if (kind == u"note")
        return Glyph::fileText;
    if (kind == u"routine")
        return Glyph::calendarClock;
    if (kind == u"sequence")
        return Glyph::send;
    if (kind == u"subject")
        return Glyph::eye;
    if (kind == u"task")
        return Glyph::listTodo;
    return Glyph::link;
}

BatchProposalRow ProjectProposalCard::batchRow(const ProjectProposalSpec &spec)
{
    BatchProposalRow row;
    row.title = clippedServerText(spec.name);
    if (spec.brief && !spec.brief->isEmpty())
        row.subtitle = cutBrief(*spec.brief);
    return row;
}

ProjectProposalCard::ProjectProposalCard(std::shared_ptr<ProjectProposalCardModel> model, QWidget *parent)
    : ProposalCardShell(QStringLiteral("projectProposalCard"), parent), m_model(std::move(model))
{
    rebuild();
}

void ProjectProposalCard::rebuild()
{
    ProjectProposalCardModel &m = *m_model;
    InteractiveProposalCard::Inputs inputs;
    inputs.heading = QStringLiteral("Here's a project I'd set up for you");
    if (!m.editing) {
        if (const QString title = m.name.trimmed(); !title.isEmpty())
            inputs.heroTitle = clippedServerText(title);
    } else if (m.item.reasoning) {
        inputs.reasoning = clippedServerText(*m.item.reasoning);
    }
    inputs.editToggle = new EditModeToggle(m.editing, later([model = m_model] { model->editing = !model->editing; }));
    inputs.fields = buildSchema();
    if (!m.editing)
        inputs.fields.removeFirst();
    QStringList questions;
    for (const ProjectProposalAmbiguity &a : std::as_const(m.item.ambiguities))
        questions.append(clippedServerText(a.question));
    inputs.afterFields = proposalClarifications(questions, nullptr);
    showFrame(std::move(inputs));
}

QList<ProposalFieldSchema> ProjectProposalCard::buildSchema()
{
    const std::shared_ptr<ProjectProposalCardModel> model = m_model;
    const ProjectProposalSpec &spec = model->item.spec;
    const bool editing = model->editing;
    QList<ProposalFieldSchema> fields;
    fields.append({QStringLiteral("name"), QStringLiteral("Name"),
                   proposalEditHint(editing, QStringLiteral("What to call this project.")),
                   editableTextField(model, &ProjectProposalCardModel::name, editing,
                                     QStringLiteral("e.g. \"Q3 website refresh\""), QStringLiteral("Name"))});
    if (const QString brief = spec.brief.value_or(QString()); !brief.trimmed().isEmpty()) {
        fields.append({QStringLiteral("brief"), QStringLiteral("What it is"), std::nullopt, supportingField(brief)});
    }
    if (const QString date = spec.targetDate.value_or(QString()); !date.trimmed().isEmpty()) {
        fields.append({QStringLiteral("targetDate"), QStringLiteral("Target date"), std::nullopt,
                       readOnlyField(formatProjectDate(date))});
    }
    if (!spec.initialMemberLinks.isEmpty()) {
        const QList<ProjectProposalMemberLink> links = spec.initialMemberLinks;
        fields.append({QStringLiteral("members"), QStringLiteral("Starting with"), std::nullopt,
                       [links](QWidget *parent) { return memberChipList(links, parent); }});
    }
    return fields;
}

QWidget *renderProjectProposalBody(const PayloadKindContext &context, const Message &message,
                                   HitlPayloadController &controller)
{
    const QJsonValue payload = message.metadata.value_or(QJsonObject{}).value(QStringLiteral("payload"));
    const QList<ProjectProposalPayloadV1> items = projectProposalItems(payload);
    if (items.isEmpty()) {
        auto *fallback =
            new ElidedText(QStringLiteral("I drafted a project but couldn't load its details here. Please try again."),
                           AppTheme::bodyMedium(), &AppTheme::txtSecondary, 0, context.parent);
        fallback->setObjectName(QStringLiteral("proposalFallback"));
        return fallback;
    }
    if (items.size() == 1) {
        std::shared_ptr<ProjectProposalControllerState> state = controller.stateAs<ProjectProposalControllerState>();
        if (!state) {
            state = std::make_shared<ProjectProposalControllerState>();
            state->cards.append(std::make_shared<ProjectProposalCardModel>(items.first()));
            state->items = items;
            controller.state = state;
        }
        return new ProjectProposalCard(state->cards.first(), context.parent);
    }
    std::shared_ptr<ProjectBatchControllerState> state = controller.stateAs<ProjectBatchControllerState>();
    if (!state) {
        state = std::make_shared<ProjectBatchControllerState>();
        state->table = std::make_shared<BatchProposalTableModel>();
        state->table->followRows(items.size());
        state->items = items;
        controller.state = state;
    }
    QList<BatchProposalRow> rows;
    for (const ProjectProposalPayloadV1 &item : std::as_const(state->items))
        rows.append(ProjectProposalCard::batchRow(item.spec));
    return new BatchProposalTable(QStringLiteral("Projects I'd start for you"), rows, state->table, context.parent);
}

std::shared_ptr<const ChatResumeEvent> composeProjectProposalConfirmEvent(const PayloadKindContext &,
                                                                          const Message &message,
                                                                          HitlPayloadController &controller)
{
    const QString id = interruptIdOf(message);
    if (const auto single = controller.stateAs<ProjectProposalControllerState>()) {
        QList<OrderedJson> specs;
        for (qsizetype i = 0; i < single->items.size(); ++i) {
            const std::shared_ptr<ProjectProposalCardModel> card = single->cards.value(i);
            specs.append(card ? card->composeEditedSpec().toJson() : single->items.at(i).spec.toJson());
        }
        return std::make_shared<ConfirmProposalEventV1>(id, specs);
    }
    if (const auto batch = controller.stateAs<ProjectBatchControllerState>()) {
        if (batch->table->allDropped())
            return std::make_shared<CancelProposalEventV1>(id);
        QList<OrderedJson> specs;
        for (const ProjectProposalPayloadV1 &item : std::as_const(batch->items))
            specs.append(item.spec.toJson());
        return std::make_shared<ConfirmProposalEventV1>(id, specs, batch->table->droppedIndices());
    }
    return std::make_shared<ConfirmProposalEventV1>(id);
}

} // namespace solmek
