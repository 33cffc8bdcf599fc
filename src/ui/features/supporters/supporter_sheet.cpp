/*
 * Lays out one supporter's details as a column and supplies the dialog for naming a new tag. The
 * sheet is built once, in its constructor, from its own copy of the row; pressing Add or a tag's
 * mark only emits a signal, and the row itself is not edited here. askTagName() is a coroutine
 * that pushes the dialog onto the overlay host and resumes with the entered text or nothing. While
 * the user types, it refills its list from tagSuggestions(), which holds no state.
 */
#include "features/supporters/supporter_sheet.h"

#include "features/supporters/supporter_parts.h"
#include "features/supporters/supporters_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/text_color.h"
#include "kit/wrap_row_layout.h"
#include "state/modal_presence.h"
#include "theme/glyphs.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

namespace {

// A soft box with a title above its content.
QWidget *titledBox(const QString &title, QWidget *content, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setAutoFillBackground(true);
    setPaletteColor(box, QPalette::Window, &AppTheme::bgSecondary);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12);
    column->setSpacing(AppTheme::space8);
    auto *heading =
        new ElidedText(title, SupportersStyle::forWidget(parent).sectionTitle, AppTheme::txtPrimary, 1, box);
    column->addWidget(heading);
    // Callers hand over content without a parent; from here the box owns it.
    content->setParent(box);
    column->addWidget(content);
    return box;
}

// One suggestion of the tag dialog.
class SuggestionRow : public KitButton {
public:
    SuggestionRow(const QString &tag, QWidget *parent) : KitButton(parent)
    {
        setText(tag);
        setFocusPolicy(Qt::StrongFocus);
        // Must agree with the row height in askTagName(), which sizes the list as the number of
        // rows times this value.
        setFixedHeight(SupportersStyle::pillHeight + 4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintHoverOverlay(p);
        p.setFont(SupportersStyle::forWidget(this).body.font());
        p.setPen(AppTheme::txtPrimary(this));
        p.drawText(rect().adjusted(AppTheme::space8, 0, -AppTheme::space8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 6, this);
    }
};

} // namespace

SupporterSheet::SupporterSheet(supporter::EnrichedSupporter row, QWidget *parent)
    : QWidget(parent), m_row(std::move(row))
{
    setObjectName(QStringLiteral("supporterSheet"));
    const SupportersStyle style = SupportersStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space24);
    column->setSpacing(AppTheme::space12);

    auto *avatar = new SupporterAvatar(m_row.supporter.name, SupportersStyle::statusColor(m_row.status),
                                       SupportersStyle::sheetAvatar, this);
    avatar->setObjectName(QStringLiteral("supporterSheetAvatar"));
    column->addWidget(avatar, 0, Qt::AlignHCenter);
    auto *name = new ElidedText(m_row.supporter.name, style.sheetName, AppTheme::txtPrimary, 2, this);
    name->setObjectName(QStringLiteral("supporterSheetName"));
    name->setAlignment(Qt::AlignHCenter);
    column->addWidget(name);
    auto *email = new ElidedText(m_row.supporter.email, style.email, AppTheme::txtSecondary, 1, this);
    email->setAlignment(Qt::AlignHCenter);
    column->addWidget(email);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(SupportersStyle::chipGap);
    // Equal stretches on both sides keep the two chips centred.
    chips->addStretch(1);
    chips->addWidget(new SupporterChip(SupporterParts::levelLabel(m_row.supportLevel),
                                       SupportersStyle::levelColor(m_row.supportLevel), this));
    chips->addWidget(
        new SupporterChip(SupporterParts::statusLabel(m_row.status), SupportersStyle::statusColor(m_row.status), this));
    chips->addStretch(1);
    column->addLayout(chips);

    // Tags, with "Add" at the right.
    auto *tagsHead = new QHBoxLayout;
    tagsHead->addWidget(new ElidedText(QStringLiteral("Tags"), style.sectionTitle, AppTheme::txtPrimary, 1, this), 1);
    auto *add = new SupporterPillButton(QStringLiteral("Add"), Glyph::plus, this);
    add->setObjectName(QStringLiteral("supporterTagAdd"));
    add->setAccessibleName(QStringLiteral("Add"));
    add->setAccessibleDescription(QStringLiteral("Add a tag"));
    connect(add, &QAbstractButton::clicked, this, [this] { Q_EMIT addRequested(); });
    m_add = add;
    tagsHead->addWidget(add);
    column->addLayout(tagsHead);
    // Either the placeholder or the chips are built, so m_noTags is created only for a row without
    // tags and m_chips is filled only for one with them.
    if (m_row.tags.isEmpty()) {
        m_noTags = new ElidedText(QStringLiteral("No tags yet"), style.body, AppTheme::txtSecondary, 1, this);
        m_noTags->setObjectName(QStringLiteral("supporterNoTags"));
        column->addWidget(m_noTags);
    } else {
        auto *tags = new QWidget(this);
        auto *wrap = new WrapRowLayout(tags, SupportersStyle::chipGap, SupportersStyle::chipGap);
        wrap->setContentsMargins(0, 0, 0, 0);
        for (const QString &tag : m_row.tags) {
            auto *chip = new SupporterTagChip(tag, tags);
            // Passes the chip's signal on as the sheet's own, so a listener connects once instead
            // of to each chip.
            connect(chip, &SupporterTagChip::removeRequested, this,
                    [this](const QString &t) { Q_EMIT removeRequested(t); });
            wrap->addWidget(chip);
            m_chips.append(chip);
        }
        column->addWidget(tags);
    }

    // A missing message and an empty one are treated alike: no box at all, rather than a title
    // over nothing. Skills below follow the same rule.
    if (m_row.message && !m_row.message->isEmpty()) {
        m_message = new ElidedText(*m_row.message, style.body, AppTheme::txtPrimary, 0);
        m_message->setObjectName(QStringLiteral("supporterMessage"));
        column->addWidget(titledBox(QStringLiteral("Message"), m_message, this));
    }
    if (m_row.skills && !m_row.skills->isEmpty()) {
        auto *skills = new QWidget;
        auto *wrap = new WrapRowLayout(skills, SupportersStyle::chipGap, SupportersStyle::chipGap);
        wrap->setContentsMargins(0, 0, 0, 0);
        for (const QString &skill : *m_row.skills)
            wrap->addWidget(new SupporterChip(skill, SupportersStyle::accent(), skills));
        m_skills = titledBox(QStringLiteral("Skills"), skills, this);
        m_skills->setObjectName(QStringLiteral("supporterSkills"));
        column->addWidget(m_skills);
    }
    m_joined = new ElidedText(joinedLine(m_row.createdAt), style.joined, AppTheme::txtTertiary, 1, this);
    m_joined->setObjectName(QStringLiteral("supporterJoined"));
    m_joined->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_joined);
    // Takes up spare height, so the rows stay together at the top of a tall sheet.
    column->addStretch(1);
}

QString SupporterSheet::joinedLine(const QDateTime &createdAt)
{
    return QStringLiteral("Joined ") + SupporterParts::shortDate(createdAt);
}

// Keeps the tags that contain the typed text anywhere, ignoring case, in the order of allTags.
// With " Vo " typed, "Volunteer" held and "Volunteer", "Devon" and "Donor" known, the result is
// "Devon" alone.
QStringList tagSuggestions(const QString &text, const QStringList &allTags, const QStringList &held)
{
    const QString query = text.trimmed().toLower();
    QStringList out;
    // Every string contains the empty one, so without this return a blank field would list all
    // tags not yet held.
    if (query.isEmpty())
        return out;
    for (const QString &tag : allTags) {
        // The search ignores case but the test against held does not: holding "vip" does not
        // remove "VIP" from the list.
        if (tag.toLower().contains(query) && !held.contains(tag))
            out.append(tag);
    }
    return out;
}

// The lists are taken by value because the coroutine suspends: its frame and the lambdas below
// keep copies, where references to a caller's temporaries would dangle. Gives nullopt when there
// is no host or the dialog ends without a text.
QCoro::Task<std::optional<QString>> askTagName(QWidget *context, QStringList allTags, QStringList held)
{
    // Lives in the coroutine frame, so it lasts through the await until this function finishes.
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    // Checked before the frame is created, so nothing has to be cleaned up on this way out.
    if (!host)
        co_return std::nullopt;
    auto *frame = new ElegantDialogFrame(QStringLiteral("Add Tag"));
    frame->setObjectName(QStringLiteral("addTagDialog"));
    frame->setMaxCardWidth(SupportersStyle::dialogWidth);
    // The callbacks can run after the dialog has been destroyed, so they reach it through this
    // pointer and not through frame.
    QPointer<ElegantDialogFrame> guard(frame);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    ElegantTextFieldOptions options;
    options.hint = QStringLiteral("Enter tag name...");
    options.autofocus = true;
    auto *field = new ElegantTextField(options, body);
    field->setObjectName(QStringLiteral("addTagField"));
    field->lineEdit()->setAccessibleName(QStringLiteral("Tag name"));
    column->addWidget(field);
    auto *scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("addTagSuggestions"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(SupportersStyle::suggestionsMax);
    scroll->setAccessibleName(QStringLiteral("Suggestions"));
    auto *list = new QWidget;
    list->setAutoFillBackground(false);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->hide();
    column->addWidget(scroll);

    // Suggestions follow every change of the text; picking one fills the field and clears them.
    auto suppressed = std::make_shared<bool>(false);
    // Rebuilds the list from scratch on each change: empties the layout, adds a row per match,
    // then fits the scroll area and the dialog to the count.
    auto refill = [=](const QString &text) {
        while (QLayoutItem *item = rows->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                // Hidden at once but deleted later: this can run inside the click of one of these
                // very rows, and deleting the sender during its own signal would crash.
                w->hide();
                w->deleteLater();
            }
            // takeAt() hands over the layout item, and deleting that does not delete the widget it
            // points to, hence the separate deleteLater().
            delete item;
        }
        // While a picked tag is being written into the field the list stays empty. Otherwise
        // picking "Devon" would at once suggest "Devon" again, since a tag contains itself.
        const QStringList found = *suppressed ? QStringList() : tagSuggestions(text, allTags, held);
        for (const QString &tag : found) {
            auto *row = new SuggestionRow(tag, list);
            row->setObjectName(QStringLiteral("addTagSuggestion"));
            QObject::connect(row, &QAbstractButton::clicked, field, [=] {
                *suppressed = true;
                field->setText(tag);
                *suppressed = false;
                // Queued, so this last clearing runs after the click has been fully handled. With
                // field as the context, Qt drops the call if the field is destroyed first.
                QMetaObject::invokeMethod(
                    field,
                    [=] {
                        while (QLayoutItem *item = rows->takeAt(0)) {
                            if (QWidget *w = item->widget())
                                w->deleteLater();
                            delete item;
                        }
                        scroll->hide();
                    },
                    Qt::QueuedConnection);
            });
            rows->addWidget(row);
            // Qt does not show a child by itself when it is created after its parent became
            // visible.
            row->show();
        }
        // The rows have no spacing, so count times row height is the exact height of the list;
        // beyond suggestionsMax it scrolls. No matches give 0, and the area is hidden.
        scroll->setFixedHeight(
            std::min<int>(SupportersStyle::suggestionsMax, int(found.size()) * (SupportersStyle::pillHeight + 4)));
        scroll->setVisible(!found.isEmpty());
        // The card takes the height the suggestions need: the entry lays its content out again.
        if (guard) {
            body->adjustSize();
            // Qt sends no resize event when the size stays the same, so one with equal old and new
            // sizes is made by hand. sendEvent() delivers it before returning, so it can live on
            // the stack.
            QResizeEvent again(guard->size(), guard->size());
            QCoreApplication::sendEvent(guard, &again);
        }
    };
    QObject::connect(field->lineEdit(), &QLineEdit::textChanged, field, refill);
    // Used by both the Enter key and the Add button. Blank text is ignored and leaves the dialog
    // open; otherwise the trimmed text becomes the result.
    const auto submit = [guard, field] {
        const QString text = field->text().trimmed();
        if (guard && !text.isEmpty())
            guard->finish(text);
    };
    QObject::connect(field->lineEdit(), &QLineEdit::returnPressed, field, submit);
    frame->setBody(body, AppTheme::space12);
    frame->addSecondaryButton(QStringLiteral("Cancel"), [guard] {
        if (guard)
            guard->finish(std::nullopt);
    });
    frame->addButtonGap(AppTheme::space8);
    frame->addPrimaryButton(QStringLiteral("Add"), submit);
    auto result = frame->result();
    host->push(frame);
    field->lineEdit()->setFocus();
    // After this point only the returned value is used, as the dialog and its widgets may no
    // longer exist.
    const std::optional<QVariant> value = co_await std::move(result);
    // Both an absent value and an invalid QVariant count as no choice, which includes Cancel.
    if (!value || !value->isValid())
        co_return std::nullopt;
    co_return value->toString();
}

} // namespace solmek
