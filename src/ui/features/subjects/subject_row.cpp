/*
 * Turns a Subject into display text and builds the card that shows it. The functions in
 * subject_texts need only the subject, so a caller can use them without a row. The SubjectRow
 * constructor lays out the name line, then the aliases and details where there are any; after that
 * the card only reacts to input. A tap flips the details, while the More button and the context
 * menu merely emit requests, so stopping a subject is left to whoever listens.
 */
#include "features/subjects/subject_row.h"

#include "features/subjects/subjects_style.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_divider.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "models/subject_spec_category.h"
#include "theme/glyphs.h"
#include "widgets/kept_list_style.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Both count QString characters. A joined text of 81 is cut to 77 plus the ellipsis, 78 in all,
// while one of exactly 80 stays whole.
constexpr int kAliasCap = 80;
constexpr int kAliasCut = 77;

SubjectSpecCategory categoryOf(const Subject &subject) { return subjectSpecCategoryFromString(subject.category); }

// QJsonDocument takes an array or an object at its top, so scalars are spelled out by hand and the
// nested kinds become one line of JSON, such as ["a","b"]. Null and undefined give an empty
// string, but detailLines() drops those before it calls this.
QString valueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: return value.toVariant().toString();
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default: return {};
    }
}

QMargins cardInsets()
{
    return {KeptListStyle::cardPadding, KeptListStyle::cardPadding, KeptListStyle::cardPadding,
            KeptListStyle::cardPadding};
}

} // namespace

namespace subject_texts {

QString aliasesPreview(const QStringList &aliases)
{
    const QString joined = aliases.join(QStringLiteral(", "));
    return joined.size() > kAliasCap ? joined.left(kAliasCut) + QStringLiteral("…") : joined;
}

QString categoryLabel(const Subject &subject) { return subjectSpecCategoryLabel(categoryOf(subject)); }

// Categories not named here fall through to neutral, so a new enum value still gets a chip without
// a change to this switch.
ElegantTone categoryTone(const Subject &subject)
{
    switch (categoryOf(subject)) {
    case SubjectSpecCategory::PHENOMENON:
    case SubjectSpecCategory::EVENT: return ElegantTone::info;
    case SubjectSpecCategory::SELF: return ElegantTone::success;
    default: return ElegantTone::neutral;
    }
}

QList<QPair<QString, QString>> detailLines(const Subject &subject)
{
    QList<QPair<QString, QString>> lines;
    if (subject.canonicalId && !subject.canonicalId->isEmpty())
        lines.append({QStringLiteral("Matched"), *subject.canonicalId});
    if (subject.metadata) {
        for (auto it = subject.metadata->begin(); it != subject.metadata->end(); ++it) {
            const QJsonValue value = it.value();
            // Only null, undefined and blank strings are dropped. A false, a 0 or an empty array
            // still makes a line, reading "false", "0" or "[]".
            if (value.isNull() || value.isUndefined() || (value.isString() && value.toString().trimmed().isEmpty()))
                continue;
            lines.append({it.key(), valueText(value)});
        }
    }
    return lines;
}

QJsonObject describe(const Subject &subject)
{
    QJsonObject entry{{QStringLiteral("id"), subject.id},
                      {QStringLiteral("name"), subject.name},
                      {QStringLiteral("category"), categoryLabel(subject)}};
    // The key is left out when there are no aliases, so a reader of the entry finds a filled array
    // or no array.
    if (!subject.aliases.isEmpty())
        entry.insert(QStringLiteral("aliases"), QJsonArray::fromStringList(subject.aliases));
    return entry;
}

// The result holds a value for every list, and zero takes the plural branch: "0 subjects".
std::optional<QString> summary(const QList<Subject> &subjects)
{
    return subjects.size() == 1 ? QStringLiteral("1 subject")
                                : QString::number(subjects.size()) + QStringLiteral(" subjects");
}

} // namespace subject_texts

// The bare QWidget handed to ElegantCard is the content that child() returns below. The subject is
// moved into m_subject, so the body has to read the member and not the emptied parameter.
SubjectRow::SubjectRow(Subject subject, bool canManage, bool expanded, QWidget *parent)
    : ElegantCard(new QWidget, cardInsets(), ElegantElevation::standard, parent),
      m_subject(std::move(subject)),
      m_canManage(canManage)
{
    setObjectName(QStringLiteral("subjectRow"));
    const KeptListStyle style = KeptListStyle::forWidget(this);
    QWidget *column = child();
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(SubjectsStyle::lineGap);

    // The placeholder serves the visible and the accessible name only; m_subject keeps its empty
    // name for callers of subject().
    const QString name = m_subject.name.isEmpty() ? QStringLiteral("(Untitled)") : m_subject.name;
    const QString label = subject_texts::categoryLabel(m_subject);
    auto *top = new QHBoxLayout;
    top->setSpacing(SubjectsStyle::lineGap);
    m_name = new ElidedText(name, style.heading, AppTheme::txtPrimary, 1, column);
    m_name->setObjectName(QStringLiteral("subjectName"));
    top->addWidget(m_name, 1, Qt::AlignVCenter);
    m_chip = new ElegantToneChip(label, subject_texts::categoryTone(m_subject), false, column);
    top->addWidget(m_chip, 0, Qt::AlignVCenter);
    if (m_canManage) {
        m_more = new GlyphButton(Glyph::moreVertical, QStringLiteral("More"), column);
        m_more->setObjectName(QStringLiteral("subjectMore"));
        m_more->setToolTip(QStringLiteral("More"));
        connect(m_more, &QAbstractButton::clicked, this, &SubjectRow::moreRequested);
        top->addWidget(m_more, 0, Qt::AlignVCenter);
    }
    layout->addLayout(top);

    if (!m_subject.aliases.isEmpty()) {
        m_aliases = new ElidedText(QStringLiteral("Also known as ") + subject_texts::aliasesPreview(m_subject.aliases),
                                   style.body, AppTheme::txtSecondary, SubjectsStyle::aliasLines, column);
        m_aliases->setObjectName(QStringLiteral("subjectAliases"));
        layout->addWidget(m_aliases);
    }

    // The details and the tap handler are made together or not at all. Without them the expanded
    // argument is ignored and isExpanded() stays false.
    const bool opens = (m_subject.canonicalId && !m_subject.canonicalId->isEmpty()) ||
                       (m_subject.metadata && !m_subject.metadata->isEmpty());
    if (opens) {
        m_details = buildDetails();
        m_expanded = expanded;
        m_details->setVisible(m_expanded);
        layout->addWidget(m_details);
        setOnTap([this] { toggle(); });
    }
    setAccessibleName(name + QStringLiteral(", ") + label);
    if (m_expanded)
        setAccessibleDescription(QStringLiteral("Details shown"));
}

// Reached only through the tap handler, which is set after m_details, hence no null check. The
// signal goes out last so that a listener measuring the row finds the details already shown or
// hidden.
void SubjectRow::toggle()
{
    m_expanded = !m_expanded;
    m_details->setVisible(m_expanded);
    setAccessibleDescription(m_expanded ? QStringLiteral("Details shown") : QString());
    Q_EMIT expandedChanged(m_expanded);
}

void SubjectRow::contextMenuEvent(QContextMenuEvent *event)
{
    // The desktop's long press: the same stop as the menu's one entry.
    if (!m_canManage) {
        ElegantCard::contextMenuEvent(event);
        return;
    }
    event->accept();
    Q_EMIT stopRequested();
}

QWidget *SubjectRow::buildDetails()
{
    const KeptListStyle style = KeptListStyle::forWidget(this);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("subjectDetails"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(SubjectsStyle::lineGap);
    layout->addWidget(new ElegantDivider(std::nullopt, box));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(SubjectsStyle::lineGap);
    grid->setVerticalSpacing(SubjectsStyle::lineGap / 2);
    // The column minimum and the fixed width of each label are the same constant, so the values
    // line up from row to row and column 1 takes the remaining width.
    grid->setColumnMinimumWidth(0, KeptListStyle::detailLabelWidth);
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (const auto &[label, value] : subject_texts::detailLines(m_subject)) {
        auto *name = new ElidedText(label, style.smallStrong, AppTheme::txtSecondary, 1, box);
        name->setFixedWidth(KeptListStyle::detailLabelWidth);
        grid->addWidget(name, line, 0, Qt::AlignTop);
        grid->addWidget(new ElidedText(value, style.small, AppTheme::txtPrimary, 0, box), line, 1);
        ++line;
    }
    layout->addLayout(grid);
    return box;
}

} // namespace solmek
