/*
 * Shows a form for one team member, and saves or removes that member. Loading starts in the
 * constructor; when the record arrives, takeRecord copies the role, introduction and flags into
 * page fields, and the frame then builds the widgets from those fields. From there on the fields
 * hold the truth: input changes them, and the refresh methods push them out to the widgets.
 * Saving, removing and choosing a role are coroutines that can outlast the page, so each holds a
 * guarded pointer and checks it after waiting. m_saving and m_removing exclude one another and
 * lock the form while either is set.
 */
#include "features/team/team_member_edit_page.h"

#include "app/core_services.h"
#include "features/team/team_member_edit_style.h"
#include "features/team/team_member_parts.h"
#include "features/team/team_pages_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "kit/record_page_frame.h"
#include "kit/text_capitals.h"
#include "kit/wrap_row_layout.h"
#include "platform/router/url_router.h"
#include "services/records/team_service.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "utils/string_extension.h"
#include "utils/widget_context.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

using TeamPermissionCatalog::roleDescription;
using TeamPermissionCatalog::roleNiceName;
using TeamPermissionCatalog::toneForRole;
const QString &kAdmin = TeamPermissionCatalog::adminRole;
const QString &kMember = TeamPermissionCatalog::memberRole;
const QString &kViewer = TeamPermissionCatalog::viewerRole;

// The body starts as an empty widget, which the constructor later gives a layout holding the
// record frame. The scaffold's own scrolling is turned off because buildScroll supplies a scroll
// area of its own.
AppScaffold::Inputs inputsFor()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Edit team member");
    inputs.body = new QWidget;
    inputs.body->setObjectName(QStringLiteral("teamMemberEditBody"));
    inputs.showBack = true;
    inputs.scrollable = false;
    return inputs;
}

ElegantSurfaceLabel *textLabel(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color,
                               QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    return label;
}

// Callers cast the returned widget's layout to QVBoxLayout without a check, so it must stay that
// type. With a null parent the box belongs to nobody until a card or layout takes it.
QWidget *column(QWidget *parent, int spacing)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return box;
}

ElegantCard *card(QWidget *child)
{
    const int p = TeamMemberEditStyle::padding;
    return new ElegantCard(child, QMargins(p, p, p, p));
}

// The member's details, refused when a value the form reads has another JSON type.
QCoro::Task<std::optional<QJsonObject>> fetchEditable(TeamService *team, QString userId, QObject *owner)
{
    auto request = team->getTeamMemberDetails(owner, std::move(userId));
    const std::optional<QJsonObject> answer = co_await std::move(request);
    // An empty answer skips the checks and is passed on as it is. Only an answer with a wrongly
    // typed value ends in an exception.
    if (answer) {
        const QJsonValue permissions = answer->value(QStringLiteral("permissions"));
        const QJsonValue role = answer->value(QStringLiteral("role"));
        const QJsonValue intro = answer->value(QStringLiteral("introduction"));
        // Missing and null values pass because takeRecord has a default for each of them. So
        // "permissions": null is accepted, while "permissions": [] throws. The single flags inside
        // the object are not checked here; takeRecord reads one that is not a boolean as off.
        const auto absentOr = [](const QJsonValue &v, bool kind) { return v.isUndefined() || v.isNull() || kind; };
        if (!absentOr(permissions, permissions.isObject()) || !absentOr(role, role.isString()) ||
            !absentOr(intro, intro.isString()))
            throw std::runtime_error("the member's details have values of another kind");
    }
    co_return answer;
}

} // namespace

// Takes the first grapheme of at most two words, in upper case: "ada lovelace king" gives "AL" and
// "ada" gives "A". A name that is empty or only whitespace has no words and gives "?".
QString TeamMemberEditPage::initialsFor(const QString &name)
{
    const QStringList words = name.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    QString out = StringExtension::firstGrapheme(words.at(0));
    if (words.size() >= 2)
        out += StringExtension::firstGrapheme(words.at(1));
    return out.toUpper();
}

// ---- the page

TeamMemberEditPage::TeamMemberEditPage(CoreServices &services, const QString &userId, QWidget *parent)
    : AppScaffold(inputsFor(), parent), m_services(services), m_userId(userId)
{
    setObjectName(QStringLiteral("teamMemberEditPage"));
    TeamService *team = &services.team();
    // The model calls the first function to fetch a record and the second for a record's id, which
    // is fixed to the id the page was opened with, whatever the answer holds.
    m_record = new RecordModel<QJsonObject>(
        [team](QString id, QObject *owner) { return fetchEditable(team, std::move(id), owner); },
        [userId](const QJsonObject &) { return userId; }, this);
    // Before the frame builds the form from them.
    connect(m_record, &RecordModelBase::stateChanged, this, [this](RecordModelBase::State state) {
        if (state == RecordModelBase::State::loaded)
            takeRecord();
    });

    RecordPageFrame::Texts texts;
    texts.loading = QStringLiteral("Loading member details");
    texts.notFoundTitle = QStringLiteral("Member not found");
    texts.error = QStringLiteral("Failed to load details");
    texts.retry = QStringLiteral("Try Again");
    m_frame = new RecordPageFrame(
        m_record, [this] { return buildScroll(); }, texts, {}, inputs().body);
    // The heading says it all; the reason is for the log.
    m_frame->failureLabel()->hide();
    // After the frame's own connection, so the form is built when this tells.
    connect(m_record, &RecordModelBase::changed, this, [this] {
        // m_told makes loadFinished a one-time signal, sent when the first load settles in success
        // or failure. If that load fails and a retry succeeds, the signal is not sent again.
        if (m_record->state() != RecordModelBase::State::loading && !m_told) {
            m_told = true;
            Q_EMIT loadFinished();
        }
    });
    auto *layout = new QVBoxLayout(inputs().body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // Loading comes last, when both connections, the frame and the layout are in place, so no
    // state change can be missed.
    m_record->load(userId);
}

TeamMemberEditPage::~TeamMemberEditPage() = default;

// Folds "not found" and "failed" into one error state; error() tells the two apart. The switches
// list the states without a default, so a compiler can warn when a new state is left out.
TeamMemberEditPage::Shown TeamMemberEditPage::shown() const
{
    switch (m_record->state()) {
    case RecordModelBase::State::loading: return Shown::loading;
    case RecordModelBase::State::loaded: return Shown::content;
    case RecordModelBase::State::notFound:
    case RecordModelBase::State::error: break;
    }
    return Shown::error;
}

std::optional<QString> TeamMemberEditPage::error() const
{
    switch (m_record->state()) {
    case RecordModelBase::State::notFound: return QStringLiteral("Member not found");
    case RecordModelBase::State::error: return QStringLiteral("Failed to load details");
    case RecordModelBase::State::loading:
    case RecordModelBase::State::loaded: break;
    }
    return std::nullopt;
}

// Gives an empty object while there is no record, so callers can read values without testing
// first. They read from it at once and copy what they need, which matters in handleRemove, where
// the name is used after a wait.
const QJsonObject &TeamMemberEditPage::details() const
{
    static const QJsonObject none;
    return m_record->record() ? *m_record->record() : none;
}

// Counts over the catalogue's keys and not over the map, so the number always matches the total
// that refreshCount prints beside it.
int TeamMemberEditPage::grantedCount() const
{
    int n = 0;
    for (const QString &key : allPermissionKeys())
        n += m_permissions.value(key, false) ? 1 : 0;
    return n;
}

// A view permission is implied while its manage permission is on. The first pair that names the
// key as its view decides; a key that is in no pair as a view is never implied.
bool TeamMemberEditPage::isImplicitlyEnabled(const QString &key) const
{
    for (const auto &[manage, view] : manageImpliesView()) {
        if (view == key)
            return m_permissions.value(manage, false);
    }
    return false;
}

void TeamMemberEditPage::takeRecord()
{
    // What the person edits is read once; a later answer for the member leaves the edits be.
    if (m_taken)
        return;
    // Set before reading, and never cleared, so a later loaded state cannot overwrite edits in
    // progress.
    m_taken = true;
    const QJsonObject &d = details();
    const QJsonValue role = d.value(QStringLiteral("role"));
    m_role = role.isString() ? role.toString() : kMember;
    m_introduction = d.value(QStringLiteral("introduction")).toString();
    // Kept beside the edited text so handleSave can tell an introduction that was cleared from one
    // that was empty all along.
    m_loadedIntroduction = m_introduction;
    const QJsonObject flags = d.value(QStringLiteral("permissions")).toObject();
    // Walks the catalogue, so every known key gets an entry and flags under unknown keys are
    // dropped. Only a JSON true grants: a missing flag, 1 or "true" all count as off.
    for (const QString &key : allPermissionKeys())
        m_permissions.insert(key, flags.value(key).isBool() && flags.value(key).toBool());
}

QWidget *TeamMemberEditPage::buildScroll()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("teamMemberEditScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width. That is how a change of window size reaches the
    // permission grid as a resize event, which eventFilter turns into a new choice of columns.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bar always present, content that grows taller or shorter does not change the
    // viewport's width, and the column choice depends on that width.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->viewport()->setAutoFillBackground(false);
    // Must be set before buildContent, which puts its finished widget into this scroll area.
    m_scroll = scroll;
    buildContent();
    return scroll;
}

// Builds every section first, then fills them. The builders leave the chips blank and the buttons
// without handlers, so the calls at the end are needed for a working form. Their null checks look
// at one widget each and rely on the others existing: refreshRole tests the role card but also
// writes to the chip from buildIdentity, and refreshBusy tests the save button, which is built
// last.
void TeamMemberEditPage::buildContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("teamMemberEditContent"));
    auto *layout = new QVBoxLayout(content);
    const int pad = TeamMemberEditStyle::padding;
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(TeamMemberEditStyle::sectionGap);
    layout->addWidget(buildIdentity());
    layout->addWidget(buildRoleAndIntro());
    layout->addWidget(buildPermissionsHeader());
    layout->addWidget(buildGrid());
    layout->addWidget(buildRemoveCard());
    layout->addWidget(buildFooter());
    layout->addStretch();
    static_cast<QScrollArea *>(m_scroll)->setWidget(content);
    applyBreakpoint();
    refreshRole();
    refreshRows(allPermissionKeys());
    refreshCount();
    refreshBusy();
}

QWidget *TeamMemberEditPage::buildIdentity()
{
    const TeamPagesStyle style = TeamPagesStyle::forWidget(this);
    // Trimmed first, so a name of blanks counts as missing and gives "Unknown" as the label and
    // "?" as the avatar's accessible name.
    const QString name = details().value(QStringLiteral("name")).toString().trimmed();
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(TeamMemberEditStyle::padding);
    auto *avatar = new TeamAvatar(name, std::nullopt, TeamMemberEditStyle::accent(), TeamMemberEditStyle::avatarSize,
                                  TeamAvatar::Look::gradient, box);
    avatar->setAccessibleName(initialsFor(name));
    row->addWidget(avatar, 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(AppTheme::space4);
    auto *nameLabel =
        textLabel(name.isEmpty() ? QStringLiteral("Unknown") : name, style.detailName, &AppTheme::txtPrimary, box);
    nameLabel->setObjectName(QStringLiteral("teamMemberEditName"));
    lines->addWidget(nameLabel);
    const QJsonValue email = details().value(QStringLiteral("email"));
    if (email.isString())
        lines->addWidget(textLabel(email.toString(), style.cardDetail, &AppTheme::txtSecondary, box));
    auto *chips = new QHBoxLayout;
    chips->setSpacing(AppTheme::space6);
    // Blank and neutral for now; refreshRole sets its label, tone and accessible name, both after
    // the build and whenever the role changes.
    m_roleChip = paintInCapitals(new ElegantToneChip(QString(), ElegantTone::neutral, false, box));
    m_roleChip->setObjectName(QStringLiteral("teamMemberEditRoleChip"));
    chips->addWidget(m_roleChip);
    if (details().value(QStringLiteral("isPrimary")).toBool(false)) {
        auto *primary = new ElegantToneChip(QStringLiteral("PRIMARY"), ElegantTone::neutral, false, box);
        primary->setAccessibleName(QStringLiteral("PRIMARY"));
        chips->addWidget(primary);
    }
    chips->addStretch();
    lines->addLayout(chips);
    row->addLayout(lines, 1);
    return card(box);
}

QWidget *TeamMemberEditPage::buildRoleAndIntro()
{
    const TeamPagesStyle style = TeamPagesStyle::forWidget(this);
    QWidget *box = column(nullptr, TeamMemberEditStyle::gap);
    // This cast holds because column() always installs a QVBoxLayout; addLayout, used further
    // down, is not part of the plain QLayout interface.
    auto *layout = static_cast<QVBoxLayout *>(box->layout());
    layout->addWidget(textLabel(QStringLiteral("How they show up"), style.heading, &AppTheme::txtPrimary, box));
    layout->addWidget(textLabel(QStringLiteral("Set their role and a short note so the rest of the team knows who "
                                               "they are."),
                                style.body, &AppTheme::txtSecondary, box));

    QWidget *roleSection = column(box, AppTheme::space8);
    roleSection->layout()->addWidget(new ElegantSectionLabel(QStringLiteral("Role"), roleSection));
    m_roleCard = new TeamRoleCard(roleSection);
    connect(m_roleCard, &QAbstractButton::clicked, this, &TeamMemberEditPage::openRolePicker);
    roleSection->layout()->addWidget(m_roleCard);

    QWidget *introSection = column(box, AppTheme::space8);
    introSection->layout()->addWidget(new ElegantSectionLabel(QStringLiteral("Introduction"), introSection));
    ElegantTextFieldOptions options;
    options.label = QStringLiteral("Introduction");
    options.hint = QStringLiteral("A short note about this team member");
    options.maxLines = 2;
    options.minLines = 2;
    // Each change of the text goes straight into m_introduction, so handleSave reads that field
    // and never asks the widget.
    options.onChanged = [this](const QString &text) { m_introduction = text; };
    m_introField = new ElegantTextField(options, introSection);
    m_introField->setObjectName(QStringLiteral("teamMemberIntroduction"));
    m_introField->setText(m_introduction);
    introSection->layout()->addWidget(m_introField);

    // Starts stacked; applyBreakpoint turns the direction when there is room. The equal stretch
    // shares the width evenly when the two sections stand side by side, and the top alignment
    // keeps the shorter one from being centred.
    m_sections = new QBoxLayout(QBoxLayout::TopToBottom);
    m_sections->setSpacing(TeamMemberEditStyle::padding);
    m_sections->addWidget(roleSection, 1, Qt::AlignTop);
    m_sections->addWidget(introSection, 1, Qt::AlignTop);
    layout->addLayout(m_sections);
    return card(box);
}

QWidget *TeamMemberEditPage::buildPermissionsHeader()
{
    const TeamPagesStyle style = TeamPagesStyle::forWidget(this);
    QWidget *box = column(nullptr, AppTheme::space8);
    box->layout()->addWidget(
        textLabel(QStringLiteral("What they can do on your behalf"), style.heading, &AppTheme::txtPrimary, box));
    box->layout()->addWidget(textLabel(QStringLiteral("Turn on what this team member should see and act on. Granting "
                                                      "a \"manage\" permission turns on the matching \"view\" "
                                                      "automatically."),
                                       style.body, &AppTheme::txtSecondary, box));
    m_countChip = new ElegantToneChip(QString(), ElegantTone::neutral, false, box);
    m_countChip->setObjectName(QStringLiteral("teamPermissionCount"));
    box->layout()->addWidget(m_countChip);
    // Aligned left so the chip keeps its own width instead of stretching across the column.
    box->layout()->setAlignment(m_countChip, Qt::AlignLeft);
    return box;
}

// Makes one card per permission group but puts none of them in the grid. The cards have no parent
// until applyBreakpoint, which knows the column count, adds them to the layout.
QWidget *TeamMemberEditPage::buildGrid()
{
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("teamPermissionGrid"));
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(TeamMemberEditStyle::gap);
    m_gridLayout = layout;
    m_grid = grid;
    grid->installEventFilter(this);
    m_groupCards.clear();
    // Zero equals no real column count, so the next applyBreakpoint cannot return early and is
    // sure to place the new cards.
    m_columns = 0;
    const QList<PermGroup> &groups = permGroups();
    for (int g = 0; g < groups.size(); ++g) {
        QWidget *box = column(nullptr, 0);
        box->layout()->addWidget(new ElegantSectionLabel(groups.at(g).title, box));
        const QList<PermRow> &rows = groups.at(g).rows;
        for (int i = 0; i < rows.size(); ++i) {
            // Dividers go between rows only: a group of three rows gets two, and a group of one
            // gets none.
            if (i > 0)
                box->layout()->addWidget(new ElegantDivider(QMargins(), box));
            auto *row = new TeamPermissionRow(rows.at(i).key, rows.at(i).label, box);
            // The row only reports the wish to change. togglePermission decides whether it is
            // allowed, stores the value and hands the new state back through refreshRows.
            connect(row, &TeamPermissionRow::toggled, this, &TeamMemberEditPage::togglePermission);
            m_rows.insert(rows.at(i).key, row);
            box->layout()->addWidget(row);
        }
        // Cards in the same grid row share the height of the tallest. The stretch takes up the
        // spare space below, so a short group's rows stay together at the top.
        static_cast<QVBoxLayout *>(box->layout())->addStretch();
        ElegantCard *groupCard = card(box);
        groupCard->setObjectName(QStringLiteral("teamPermissionGroup"));
        groupCard->setAccessibleName(groups.at(g).title);
        m_groupCards.append(groupCard);
    }
    return grid;
}

bool TeamMemberEditPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only watches: the event still goes on to the base class, whose answer is returned.
    if (watched == m_grid && event->type() == QEvent::Resize)
        applyBreakpoint();
    return AppScaffold::eventFilter(watched, event);
}

void TeamMemberEditPage::applyBreakpoint()
{
    // Without a grid there is nothing to arrange. Once it exists, m_sections does too, because
    // buildContent makes the role section before the grid.
    if (!m_gridLayout)
        return;
    // The window decides as on every page; the grid's own width keeps a narrow content column
    // (a menu open beside it) from cutting the labels.
    const bool wide = WidgetContext::isExpanded(this);
    const int space = m_grid->width();
    const int gaps = (TeamMemberEditStyle::expandedColumns - 1) * TeamMemberEditStyle::gap;
    // The gaps are taken off before the cards are measured. If the gap were 10 and the least card
    // width 200, four columns would need 3 * 10 + 4 * 200 = 830; at 829 the grid falls back to the
    // narrow count.
    const bool four =
        wide && space - gaps >= TeamMemberEditStyle::expandedColumns * TeamMemberEditStyle::minFourColumnCardWidth;
    const bool sideBySide = wide && space >= TeamMemberEditStyle::minSideBySideWidth;
    // Set before the early return below, since this has a width limit of its own and can change
    // while the number of columns stays the same.
    m_sections->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const int columns = four ? TeamMemberEditStyle::expandedColumns : TeamMemberEditStyle::narrowColumns;
    if (columns == m_columns)
        return;
    m_columns = columns;
    // The cards move between cells; the rows, their switches and their focus stay as they are.
    for (QWidget *groupCard : std::as_const(m_groupCards))
        m_gridLayout->removeWidget(groupCard);
    // Fills row by row in catalogue order. The card at index 5 goes to row 1, column 1 with four
    // columns, and to row 2, column 1 with two.
    for (int g = 0; g < m_groupCards.size(); ++g)
        m_gridLayout->addWidget(m_groupCards.at(g), g / columns, g % columns);
    // Runs over the largest column count, not the current one. A QGridLayout remembers the stretch
    // of a column after its widgets leave, so going from four to two would otherwise keep room for
    // two empty columns.
    for (int c = 0; c < TeamMemberEditStyle::expandedColumns; ++c)
        m_gridLayout->setColumnStretch(c, c < columns ? 1 : 0);
}

QWidget *TeamMemberEditPage::buildRemoveCard()
{
    const TeamPagesStyle style = TeamPagesStyle::forWidget(this);
    QWidget *box = column(nullptr, AppTheme::space8);
    box->layout()->addWidget(textLabel(
        QStringLiteral("Remove from your team"), style.heading,
        [](const QWidget *) { return TeamMemberEditStyle::danger(); }, box));
    box->layout()->addWidget(textLabel(QStringLiteral("They will lose access immediately. You can invite them back "
                                                      "any time."),
                                       style.body, &AppTheme::txtSecondary, box));
    // Created without a handler; refreshBusy connects it to handleRemove. The accessible name is
    // longer than the visible text, so it makes sense without the heading above it.
    m_remove = new TextActionButton(QStringLiteral("Remove"), {}, box);
    m_remove->setObjectName(QStringLiteral("teamMemberRemove"));
    m_remove->setAccessibleName(QStringLiteral("Remove Member"));
    m_remove->setContentColor(TeamMemberEditStyle::danger());
    box->layout()->addWidget(m_remove);
    box->layout()->setAlignment(m_remove, Qt::AlignLeft);
    ElegantCard *removeCard = card(box);
    removeCard->setObjectName(QStringLiteral("teamMemberRemoveCard"));
    removeCard->setAccentColor(TeamMemberEditStyle::danger());
    return removeCard;
}

QWidget *TeamMemberEditPage::buildFooter()
{
    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(TeamMemberEditStyle::gap);
    row->addStretch();
    m_cancel = new TextActionButton(QStringLiteral("Cancel"), {}, footer);
    m_cancel->setObjectName(QStringLiteral("teamMemberEditCancel"));
    row->addWidget(m_cancel);
    m_save = new PrimaryButton(QStringLiteral("Save changes"), {}, footer);
    m_save->setObjectName(QStringLiteral("teamMemberSave"));
    // Set on its own because refreshBusy empties the visible text during a save.
    m_save->setAccessibleName(QStringLiteral("Save changes"));
    // A child of the button but in no layout, so refreshBusy has to find it and centre it by hand.
    // The explicit hide() below keeps it from appearing together with the button.
    auto *spinner = new CircularLoader(m_save);
    spinner->setObjectName(QStringLiteral("teamMemberSaveSpinner"));
    spinner->setFixedSize(TeamMemberEditStyle::spinnerSize, TeamMemberEditStyle::spinnerSize);
    spinner->hide();
    row->addWidget(m_save);
    return footer;
}

void TeamMemberEditPage::refreshRows(const QStringList &keys)
{
    const bool busy = m_saving || m_removing;
    for (const QString &key : keys) {
        // A key without a row gives a null pointer and is skipped.
        if (TeamPermissionRow *row = m_rows.value(key))
            row->setState(m_permissions.value(key, false), isImplicitlyEnabled(key), busy);
    }
}

void TeamMemberEditPage::refreshRole()
{
    if (!m_roleCard)
        return;
    m_roleCard->setRole(roleNiceName(m_role), roleDescription(m_role));
    m_roleChip->setLabel(roleNiceName(m_role));
    m_roleChip->setTone(toneForRole(m_role));
    m_roleChip->setAccessibleName(QStringLiteral("Role ") + roleNiceName(m_role));
}

// Reads for example "12 of 55 granted" when 12 of 55 catalogue keys are on; the accessible name
// carries the same text.
void TeamMemberEditPage::refreshCount()
{
    if (!m_countChip)
        return;
    const QString text = QString::number(grantedCount()) + QStringLiteral(" of ") +
                         QString::number(allPermissionKeys().size()) + QStringLiteral(" granted");
    m_countChip->setLabel(text);
    m_countChip->setAccessibleName(text);
}

// Brings every control in line with the two busy flags, so it must run after each change to
// either. While busy the three buttons get empty handlers, and when idle they get working ones
// again. The handlers hold a guarded pointer and do nothing once the page is gone.
void TeamMemberEditPage::refreshBusy()
{
    if (!m_save)
        return;
    const bool busy = m_saving || m_removing;
    QPointer<TeamMemberEditPage> self(this);
    m_roleCard->setEnabled(!busy);
    m_introField->setFieldEnabled(!busy);
    refreshRows(allPermissionKeys());
    m_remove->setOnPressed(busy ? std::function<void()>() : [self] {
        if (self)
            runDetached(self->handleRemove(), self, QStringLiteral("TeamMemberEdit"));
    });
    m_cancel->setOnPressed(busy ? std::function<void()>() : [self] {
        if (self)
            self->goBack();
    });
    m_save->setOnPressed(busy ? std::function<void()>() : [self] {
        if (self)
            runDetached(self->handleSave(), self, QStringLiteral("TeamMemberEdit"));
    });
    // While saving the button shows a ring in place of its text; its name stays.
    m_save->setText(m_saving ? QString() : QStringLiteral("Save changes"));
    if (auto *spinner = m_save->findChild<CircularLoader *>()) {
        spinner->setVisible(m_saving);
        // Centres the ring by the button's present size: a ring 20 wide in a button 140 wide lands
        // at x = 60.
        spinner->move((m_save->width() - spinner->width()) / 2, (m_save->height() - spinner->height()) / 2);
    }
}

void TeamMemberEditPage::openRolePicker()
{
    if (m_saving || m_removing)
        return;
    QList<ElegantPopupItem> items;
    const auto item = [this](const QString &role, const QString &label, char32_t icon) {
        ElegantPopupItem out;
        out.value = role;
        out.label = label;
        out.icon = icon;
        // Marks the present role in the menu. Choosing it again changes nothing, as chooseRole
        // returns at once for an equal role.
        out.selected = role == m_role;
        return out;
    };
    items << item(kAdmin, QStringLiteral("Admin — full access"), Glyph::badgeCheck)
          << item(kMember, QStringLiteral("Member — day-to-day access"), Glyph::user)
          << item(kViewer, QStringLiteral("Viewer — read-only"), Glyph::eye);
    ElegantPopupOptions options;
    options.menuWidth = TeamMemberEditStyle::roleMenuWidth;
    // The menu's callback may be called after the page is destroyed, hence the guarded pointer in
    // place of this.
    QPointer<TeamMemberEditPage> self(this);
    showElegantPopup(m_roleCard, items, std::function<void(const QVariant &)>([self](const QVariant &value) {
                         if (self)
                             runDetached(self->chooseRole(value.toString()), self, QStringLiteral("TeamMemberEdit"));
                     }),
                     options);
}

// Takes the role by value because the coroutine still needs it after the dialog closes, when a
// reference to the caller's temporary string would be dead.
QCoro::Task<void> TeamMemberEditPage::chooseRole(QString role)
{
    if (role == m_role)
        co_return;
    QPointer<TeamMemberEditPage> guard(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("Reset all permissions to match the ") + roleNiceName(role) +
                   QStringLiteral(" defaults? Your existing tweaks for this member will be replaced.");
    options.cancelLabel = QStringLiteral("Keep current");
    const std::optional<bool> answer = co_await showElegantConfirm(
        this, QStringLiteral("Apply role defaults?"), QStringLiteral("Apply defaults"), std::move(options));
    if (!guard)
        co_return;
    // The new role is taken whatever the answer. The question is only about the permissions:
    // declining or dismissing it keeps the present switches under the new role. Nothing reaches
    // the service until handleSave.
    m_role = role;
    refreshRole();
    if (answer == true)
        applyRolePreset(role);
}

// Overwrites every flag: keys in the preset turn on and all others turn off, including those set
// by hand. A role without a preset leaves the permissions untouched.
void TeamMemberEditPage::applyRolePreset(const QString &role)
{
    const std::optional<QStringList> preset = rolePreset(role);
    if (!preset)
        return;
    for (const QString &key : allPermissionKeys())
        m_permissions.insert(key, preset->contains(key));
    refreshRows(allPermissionKeys());
    refreshCount();
}

void TeamMemberEditPage::togglePermission(const QString &key, bool value)
{
    // An implied view permission cannot be switched by itself; its manage permission has to be
    // turned off first.
    if (m_saving || m_removing || isImplicitlyEnabled(key))
        return;
    // Only the row and its partner change, so only they are touched.
    QStringList touched{key};
    m_permissions.insert(key, value);
    for (const auto &[manage, view] : manageImpliesView()) {
        // The partner row changes too: its value, or its lock.
        if (manage == key) {
            // Turning manage on grants its view as well, but turning it off leaves the view
            // granted and merely unlocks it. From both off, manage on adds two to the count, and
            // manage off again takes away one.
            if (value)
                m_permissions.insert(view, true);
            touched << view;
        } else if (view == key) {
            if (!value)
                m_permissions.insert(manage, false);
            touched << manage;
        }
    }
    refreshRows(touched);
    refreshCount();
}

// Collects the form into one request, then reports the result and leaves the page on success.
// After a failure the page stays open with the edits intact and its buttons working again.
QCoro::Task<void> TeamMemberEditPage::handleSave()
{
    if (m_saving || m_removing)
        co_return;
    QPointer<TeamMemberEditPage> guard(this);
    m_saving = true;
    refreshBusy();
    // In the page's order of the keys.
    TeamService::PermissionFlags permissions;
    for (const QString &key : allPermissionKeys())
        permissions.append({key, m_permissions.value(key, false)});
    // An introduction emptied here goes out as "", so the old text does not stay behind a
    // save that reports success.
    std::optional<QString> introduction;
    // If the text was empty when loaded and still is, the optional stays unset, which keeps
    // "nothing entered" apart from "cleared".
    if (!m_introduction.isEmpty())
        introduction = m_introduction;
    else if (!m_loadedIntroduction.isEmpty())
        introduction = QString(QLatin1String(""));
    // The pair belongs to the service: leaving the page lets both run to their answers.
    auto request = m_services.team().saveMember(m_userId, TeamMemberProfile{m_role, introduction}, permissions);
    const bool saved = co_await std::move(request);
    if (!saved)
        showError(guard.data(), QStringLiteral("Failed to save changes"));
    if (!guard)
        co_return;
    m_saving = false;
    if (saved) {
        // The saved text becomes the new baseline, so clearing it later is still recognised as a
        // change.
        m_loadedIntroduction = m_introduction;
        showSuccess(this, QStringLiteral("Member updated"));
    }
    refreshBusy();
    Q_EMIT saveFinished(saved);
    // Checked again because a slot connected to saveFinished may have destroyed the page.
    if (saved && guard)
        goBack();
}

QCoro::Task<void> TeamMemberEditPage::handleRemove()
{
    if (m_saving || m_removing)
        co_return;
    QPointer<TeamMemberEditPage> guard(this);
    // Busy from the first press, so a second press opens no second question nor DELETE.
    m_removing = true;
    refreshBusy();
    // The name is copied into a local before the dialog opens, as the success message needs it
    // after two waits.
    const QJsonValue nameValue = details().value(QStringLiteral("name"));
    const QString name = nameValue.isString() ? nameValue.toString() : QStringLiteral("this member");
    ElegantConfirmOptions options;
    options.body = QStringLiteral("Are you sure you want to remove ") + name + QStringLiteral(" from the team?");
    const std::optional<bool> answer =
        co_await showElegantConfirm(this, QStringLiteral("Remove Member"), QStringLiteral("Remove"), options);
    if (!guard)
        co_return;
    bool removed = false;
    // True only for a clear yes. A refusal and a dialog closed without an answer both skip the
    // request, and the page is then unlocked and removeFinished(false) is sent.
    if (answer == true) {
        auto request = m_services.team().removeTeamMember(m_userId);
        removed = co_await std::move(request);
        if (!removed)
            showError(guard.data(), QStringLiteral("Failed to remove member"));
        if (!guard)
            co_return;
        if (removed)
            showSuccess(this, name + QStringLiteral(" removed from team"));
    }
    m_removing = false;
    refreshBusy();
    Q_EMIT removeFinished(removed);
    // Goes to the team route and not back, and only after a removal that succeeded. The guard is
    // tested again because removeFinished may have led to the page's destruction.
    if (removed && guard) {
        if (UrlRouter *router = UrlRouter::of(this))
            router->go(QStringLiteral("/team"));
    }
}

} // namespace solmek
