/*
 * Draws one proposed project as a card and, for several at once, supplies the row each takes in a
 * batch table. rebuild turns the shared model into a list of fields, of which only the name can be
 * edited; brief, target date and first members are shown from the proposal and left out when
 * empty. The typed name lives in the model, where composeEditedSpec picks it up. Member kinds
 * arrive as plain strings, and two parallel mappings turn them into a label and an icon.
 */
#include "features/chat/proposals/project_proposal_card.h"

#include "features/chat/proposals/interactive_proposal_card.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "features/chat/proposals/proposal_kind.h"
#include "kit/decorative_glyph.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_fonts.h"
#include "utils/project_date.h"

#include <QHBoxLayout>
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
        auto *icon =
            new PaintedGlyph(ProjectProposalCard::memberKindIcon(link.memberKind), 14, &AppTheme::txtSecondary, this);
        // The kind is also written out at the end of the chip, so the icon adds nothing for a
        // screen reader.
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
    // Fills a rounded background at 8 percent opacity, without an outline. The colour is looked up
    // on each paint, so the chip picks up a changed theme with its next repaint.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(AppTheme::bdrNeutral(this), 0.08));
        p.drawRoundedRect(QRectF(rect()), 4, 4);
    }
};

// The chips sit in a wrapping row in the proposal's order. They are children of the box, which is
// itself owned by the given parent.
QWidget *memberChipList(const QList<ProjectProposalMemberLink> &links, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new WrapRowLayout(box, AppTheme::space6, AppTheme::space6);
    for (const ProjectProposalMemberLink &link : links)
        layout->addWidget(new MemberChip(link, box));
    return box;
}

// The three dots count towards the limit: 80 characters stay whole, while 81 become 77 plus "...",
// again 80. The result is never longer than 80.
QString cutBrief(const QString &brief)
{
    constexpr qsizetype kLongest = 80;
    constexpr qsizetype kKept = 77;
    return brief.size() > kLongest ? brief.left(kKept) + QStringLiteral("...") : brief;
}

} // namespace

// The match is exact, including case. An unknown kind is returned as it came, so its chip still
// says something; a new kind needs a branch here and in memberKindIcon.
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
    // The generic link stands in for an unknown kind, matching the raw label that memberKindLabel
    // gives it.
    return Glyph::link;
}

BatchProposalRow ProjectProposalCard::batchRow(const ProjectProposalSpec &spec)
{
    BatchProposalRow row;
    row.title = clippedServerText(spec.name);
    // Without a brief the subtitle keeps its default, so the row has only a title.
    if (spec.brief && !spec.brief->isEmpty())
        row.subtitle = cutBrief(*spec.brief);
    return row;
}

ProjectProposalCard::ProjectProposalCard(std::shared_ptr<ProjectProposalCardModel> model, QWidget *parent)
    : ProposalModelCard(QStringLiteral("projectProposalCard"), std::move(model), parent)
{
    // Runs in this constructor because a virtual call from the base would not reach this class.
    // The base has to be given a model that is not null.
    rebuild();
}

void ProjectProposalCard::rebuild() { showItem(QStringLiteral("Here's a project I'd set up for you"), buildSchema()); }

// The mode affects the name row alone. The other rows read the proposal's spec, which the card
// does not modify, so they look the same in both modes.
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
    // value_or folds an absent brief into an empty one, so a single test covers absent, empty and
    // blank. Trimming is for the test only; the row gets the brief unchanged.
    if (const QString brief = spec.brief.value_or(QString()); !brief.trimmed().isEmpty()) {
        fields.append({QStringLiteral("brief"), QStringLiteral("What it is"), std::nullopt, supportingField(brief)});
    }
    if (const QString date = spec.targetDate.value_or(QString()); !date.trimmed().isEmpty()) {
        fields.append({QStringLiteral("targetDate"), QStringLiteral("Target date"), std::nullopt,
                       readOnlyField(formatProjectDate(date))});
    }
    if (!spec.initialMemberLinks.isEmpty()) {
        // The builder runs from the field list, possibly after this function has returned, so it
        // captures its own copy of the links and not the local reference to the spec.
        const QList<ProjectProposalMemberLink> links = spec.initialMemberLinks;
        fields.append({QStringLiteral("members"), QStringLiteral("Starting with"), std::nullopt,
                       [links](QWidget *parent) { return memberChipList(links, parent); }});
    }
    return fields;
}

void registerProjectProposalKind(PayloadKindRegistry &registry)
{
    // Besides the reader and the fallback text, this kind gives a title and a row function for a
    // batch. batchRow there hands over just the spec, so a table row and a card draw on the same
    // proposal data.
    ProposalKind<ProjectProposalPayloadV1, ProjectProposalCard>(
        {
            .kind = ChatPayloadKind::projectProposalV1,
            .read = projectProposalItems,
            .fallbackText = QStringLiteral("I drafted a project but couldn't load its details here. Please try again."),
            .batchTitle = [](const auto &) { return QStringLiteral("Projects I'd start for you"); },
            .batchRow = [](const auto &item) { return ProjectProposalCard::batchRow(item.spec); },
        })
        .registerInto(registry);
}

} // namespace solmek
