/*
 * Builds the onboarding form that gathers email and role rows, checks them and saves them with an
 * asynchronous request. Send runs collect(), drops the addresses already in m_sent, locks the card
 * and awaits the save; skip awaits the same call with an empty list. m_saving is the shared lock:
 * adding, removing, the role menu, send and skip all return early while it is set. A failure shows
 * a card error and unlocks, while success calls the host's callback and leaves the lock on. Both
 * coroutines watch the card through a QPointer, since it may be destroyed during the wait.
 */
#include "features/onboarding/team_invites_card.h"

#include "features/onboarding/research_parts.h"
#include "features/onboarding/team_invites_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_popup_menu.h"
#include "kit/glyph_button.h"
#include "services/http/dio_exception.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QAccessible>
#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace solmek {

namespace {

namespace st = team_invites_style;

const QString kTag = QStringLiteral("TeamInvitesCard");

// Resolved at each paint instead of stored, so a repaint picks up the current theme.
QColor chipColor(const QWidget *context) { return AppTheme::accentText(AppTheme::accent(), 1.0, context); }

// The visible text is the bare role label; the prefix tells a screen reader what that value stands
// for.
QString chipName(TeamInviteRole role) { return QStringLiteral("Role: ") + teamInviteRoleLabel(role); }

} // namespace

// ---- InviteRoleChip ----

InviteRoleChip::InviteRoleChip(QWidget *parent) : KitButton(parent)
{
    setObjectName(QStringLiteral("inviteRoleChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // m_role already starts as editor, but this call is still needed: it sets the text, the
    // accessible name and the size that go with it.
    setRole(TeamInviteRole::editor);
}

void InviteRoleChip::setRole(TeamInviteRole role)
{
    m_role = role;
    setText(teamInviteRoleLabel(role));
    setAccessibleName(chipName(role));
    // A new label changes sizeHint(), and the fixed size policy makes the layout follow that hint
    // exactly, so the layout has to be told to ask again.
    updateGeometry();
    update();
}

QSize InviteRoleChip::sizeHint() const
{
    // Must measure with the same font and the same paddings as paintEvent(), or the label and
    // chevron would no longer fit the chip.
    const QFontMetrics fm(st::chip().applyTo(font()));
    return {st::chipPadH * 2 + fm.horizontalAdvance(text()) + AppTheme::space4 + st::chipGlyph, st::chipHeight};
}

void InviteRoleChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Painted before the label and chevron so that they stay on top of it.
    if (isHovered() || isDown())
        paintHoverOverlay(p, AppTheme::radiusSmall);
    const QColor color = chipColor(this);
    const QFont f = st::chip().applyTo(font());
    p.setFont(f);
    p.setPen(color);
    const QFontMetrics fm(f);
    const QRect label(st::chipPadH, 0, fm.horizontalAdvance(text()), height());
    p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, text());
    const QRectF glyph(label.right() + AppTheme::space4, (height() - st::chipGlyph) / 2.0, st::chipGlyph,
                       st::chipGlyph);
    LucideIcon::paint(p, glyph, Glyph::chevronDown, st::chipGlyph, color);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), AppTheme::radiusSmall, this);
}

// ---- InviteRow ----

InviteRow::InviteRow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("inviteRow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(st::rowPadH, st::rowPadV, st::rowPadH / 2, st::rowPadV);
    column->setSpacing(AppTheme::space4);
    auto *line = new QHBoxLayout;
    line->setSpacing(AppTheme::space8);
    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("inviteEmail"));
    m_email->setFrame(false);
    m_email->setPlaceholderText(QStringLiteral("name@yourcompany.com"));
    m_email->setAccessibleName(QStringLiteral("Email address"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_email->setFont(st::field().applyTo(m_email->font()));
    m_email->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The row's box paints the surface; the hint in the tertiary text colour.
    const auto colours = [field = m_email, this] {
        // Starts from the field's present palette, so only the two roles set below change.
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::PlaceholderText, AppTheme::txtTertiary(this));
        field->setPalette(palette);
    };
    // The signal reports later changes only, so the first colouring is done by hand. The field is
    // the connection's context object, which ends the connection when the field is destroyed.
    colours();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, m_email, colours);
    line->addWidget(m_email, 1);
    m_chip = new InviteRoleChip(this);
    line->addWidget(m_chip, 0, Qt::AlignVCenter);
    m_remove = new GlyphButton(Glyph::trash2, QStringLiteral("Remove"), this);
    m_remove->setObjectName(QStringLiteral("inviteRemove"));
    m_remove->setToolTip(QStringLiteral("Remove"));
    m_remove->setGlyphSize(st::removeGlyph);
    m_remove->setTapRadius(st::removeTapRadius);
    m_remove->setColorToken(&AppTheme::txtTertiary);
    // Starts hidden because a lone row can't be removed; the card decides through setRemovable().
    m_remove->hide();
    line->addWidget(m_remove, 0, Qt::AlignVCenter);
    column->addLayout(line);
    m_error = research_ui::plain(QString(), st::error(), this);
    m_error->setObjectName(QStringLiteral("inviteRowError"));
    research_ui::setMuted(m_error, &research_ui::errorToken);
    // While hidden, the label takes neither height nor the column's spacing, so a row without an
    // error is just its one line.
    m_error->hide();
    column->addWidget(m_error);
}

void InviteRow::setError(const std::optional<QString> &error)
{
    // collect() clears each row before checking it, and for a row that had no error that call ends
    // here.
    if (m_errorText == error)
        return;
    m_errorText = error;
    m_error->setText(error.value_or(QString()));
    m_error->setAccessibleName(error.value_or(QString()));
    // Visibility follows whether there is a value, not whether the text is empty: an empty string
    // would still show the label, and only nullopt hides it.
    m_error->setVisible(error.has_value());
}

void InviteRow::setRemovable(bool removable) { m_remove->setVisible(removable); }

void InviteRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path, so the half-pixel inset puts the border on whole pixels.
    // In a row 100 px wide the path runs from 0.5 to 99.5 and the stroke fills the first and last
    // pixel columns.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withAlpha(AppTheme::txtTertiary(this), st::rowBorderAlpha), 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(box, st::rowRadius, st::rowRadius);
}

// ---- TeamInvitesCard ----

TeamInvitesCard::TeamInvitesCard(OnDone onDone, QWidget *parent)
    : QWidget(parent), m_onDone(std::move(onDone)), m_api(this)
{
    setObjectName(QStringLiteral("TeamInvitesCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *surface = new ResearchSurface(false, this);
    surface->setObjectName(QStringLiteral("teamInvitesSurface"));
    outer->addWidget(surface);
    auto *column = new QVBoxLayout(surface);
    column->setContentsMargins(st::cardPadding, st::cardPadding, st::cardPadding, st::cardPadding);
    // With no automatic spacing, each gap in this column is one of the explicit addSpacing()
    // calls.
    column->setSpacing(0);

    column->addWidget(research_ui::plain(QStringLiteral("Who else should be in on this?"), st::title(), surface));
    column->addSpacing(AppTheme::space8);
    QLabel *intro = research_ui::plain(
        QStringLiteral("Pull in the people who'll act on the drafts, approve the posts, and watch the inbox alongside "
                       "you. They'll get an email with a one-tap sign-in. Flying solo for now? Skip below — you can "
                       "invite anyone later from settings."),
        st::intro(), surface);
    research_ui::setMuted(intro, &AppTheme::txtSecondary);
    column->addWidget(intro);
    column->addSpacing(AppTheme::space20);

    // Rows get a layout of their own, so appending one puts it below the other rows but still
    // above "Add another".
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(st::rowGap);
    column->addLayout(m_rowsLayout);
    column->addSpacing(AppTheme::space8);

    m_add = new TextActionButton(
        QStringLiteral("Add another"), [this] { addRow(); }, surface);
    m_add->setObjectName(QStringLiteral("inviteAddAnother"));
    m_add->setGlyph(Glyph::plus);
    column->addWidget(m_add, 0, Qt::AlignLeft);

    m_cardError = research_ui::plain(QString(), st::error(), surface);
    m_cardError->setObjectName(QStringLiteral("teamInvitesError"));
    research_ui::setMuted(m_cardError, &research_ui::errorToken);
    m_cardError->hide();
    // The spacings on both sides of the error stay when it is hidden, so the gap above "Send
    // invites" is then space8 plus space16.
    column->addSpacing(AppTheme::space8);
    column->addWidget(m_cardError);
    column->addSpacing(AppTheme::space16);

    m_send = new PrimaryButton(
        QStringLiteral("Send invites"), [this] { runDetached(submit(), this, kTag); }, surface);
    m_send->setObjectName(QStringLiteral("inviteSend"));
    m_send->setFillWidth(true);
    m_send->setFixedHeight(st::buttonHeight);
    column->addWidget(m_send);
    column->addSpacing(AppTheme::space8);
    m_skip = new TextActionButton(
        QStringLiteral("Skip — I'll invite my team later"), [this] { runDetached(skip(), this, kTag); }, surface);
    m_skip->setObjectName(QStringLiteral("inviteSkip"));
    column->addWidget(m_skip, 0, Qt::AlignHCenter);

    // Needs m_rowsLayout to exist already. From here on m_rows is never empty, since removeRow()
    // refuses to take the last row.
    addRow();
}

void TeamInvitesCard::addRow()
{
    if (m_saving)
        return;
    // The card is only the first parent: adding the row to the layout moves it under the surface.
    auto *row = new InviteRow(this);
    // Becomes null once the row is destroyed, which turns a late click into nothing.
    const QPointer<InviteRow> guard(row);
    connect(row->removeButton(), &QAbstractButton::clicked, this, [this, guard] {
        if (guard)
            removeRow(guard);
    });
    connect(row->roleChip(), &QAbstractButton::clicked, this, [this, guard] {
        if (guard)
            openRoleMenu(guard);
    });
    m_rows.append(row);
    m_rowsLayout->addWidget(row);
    // Only the step from one row to two shows "Remove"; later rows show it from the start.
    if (m_rows.size() == 2)
        m_rows.first()->setRemovable(true);
    // The first row gets false, every later one true.
    row->setRemovable(m_rows.size() > 1);
    // The first row, made in the constructor, leaves the focus where it was; later rows take it so
    // that typing can go on at once.
    if (m_rows.size() > 1)
        row->emailField()->setFocus();
}

void TeamInvitesCard::removeRow(InviteRow *row)
{
    if (m_saving || m_rows.size() <= 1)
        return;
    const qsizetype at = m_rows.indexOf(row);
    // A removed row lives on until its deferred deletion, so a second call for it can still
    // arrive; it is no longer in m_rows and stops here.
    if (at < 0)
        return;
    m_rows.removeAt(at);
    row->hide();
    // This runs inside the clicked signal of the row's own button, so deleting the row directly
    // would destroy the sender while it is still emitting. hide() takes it out of view right away.
    row->deleteLater();
    if (m_rows.size() == 1)
        m_rows.first()->setRemovable(false);
    // Focus goes to the row that moved into the gap, or to the new last one. With rows A, B and C,
    // removing B (index 1) focuses C, now at 1; removing C (index 2) gives min(2, 1) = 1, which is
    // B.
    m_rows.at(std::min(at, m_rows.size() - 1))->emailField()->setFocus();
}

void TeamInvitesCard::openRoleMenu(InviteRow *row)
{
    if (m_saving)
        return;
    QList<ElegantPopupItem> items;
    for (TeamInviteRole role : wireValues<TeamInviteRole>()) {
        ElegantPopupItem item;
        // The role travels through the menu as an int, and the callback below casts it back to the
        // enum.
        item.value = static_cast<int>(role);
        item.label = teamInviteRoleLabel(role);
        item.icon = Glyph::check;
        item.selected = row->role() == role;
        items.append(item);
    }
    ElegantPopupOptions options;
    options.menuWidth = st::popupWidth;
    // The choice arrives through a callback, by which time the row may be gone.
    const QPointer<InviteRow> guard(row);
    showElegantPopup(row->roleChip(), items, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         if (guard)
                             guard->setRole(static_cast<TeamInviteRole>(value.toInt()));
                     }),
                     options);
}

std::optional<QList<TeamInvite>> TeamInvitesCard::collect()
{
    QList<TeamInvite> invites;
    bool failed = false;
    // Goes on after a bad row, so one press marks every row that needs work. A blank row counts as
    // bad even when others are filled in.
    for (InviteRow *row : std::as_const(m_rows)) {
        row->setError(std::nullopt);
        // The trimmed text is both checked and sent, so spaces around a pasted address do no harm.
        // "a@b" has no dot and "a.b" has no at sign, so both are malformed.
        const QString email = row->emailField()->text().trimmed();
        if (email.isEmpty()) {
            row->setError(emailRequiredText());
            failed = true;
        } else if (!email.contains(QLatin1Char('@')) || !email.contains(QLatin1Char('.'))) {
            // Only the two marks are checked, and the same address twice passes.
            row->setError(malformedText());
            failed = true;
        } else {
            invites.append(TeamInvite{email, row->role(), {}});
        }
    }
    if (failed) {
        // Only set here, never cleared: submit() clears the card's error before it calls this.
        setCardError(rowsNeedFixingText());
        return std::nullopt;
    }
    return invites;
}

void TeamInvitesCard::setSaving(bool saving)
{
    m_saving = saving;
    // A disabled button that holds focus hands it on down the chain, which selects the whole of
    // an address field: the card keeps it meanwhile, and gives it back to the button pressed.
    QWidget *focused = QApplication::focusWidget();
    // Has to be read before the buttons are disabled below, because disabling the focused one
    // moves the focus away.
    if (saving && (focused == m_send || focused == m_skip)) {
        m_focusAfterSaving = focused;
        setFocus(Qt::OtherFocusReason);
    }
    m_send->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("Send invites"));
    m_send->setEnabled(!saving);
    m_skip->setEnabled(!saving);
    // Comes after the buttons are enabled again, since a disabled widget can't take focus. If the
    // person has moved the focus elsewhere during the save, it stays there.
    if (!saving && m_focusAfterSaving && QApplication::focusWidget() == this)
        m_focusAfterSaving->setFocus(Qt::OtherFocusReason);
    // Forgotten at each unlock, so a button remembered in one round can't draw the focus in a
    // later one.
    if (!saving)
        m_focusAfterSaving.clear();
}

void TeamInvitesCard::setCardError(const std::optional<QString> &error)
{
    m_cardErrorText = error;
    m_cardError->setText(error.value_or(QString()));
    m_cardError->setAccessibleName(error.value_or(QString()));
    m_cardError->setVisible(error.has_value());
}

QCoro::Task<void> TeamInvitesCard::submit()
{
    if (m_saving)
        co_return;
    // After the co_await, this may point to a destroyed card; members may be touched only once
    // self has been checked.
    QPointer<TeamInvitesCard> self(this);
    setCardError(std::nullopt);
    // Runs before the lock is taken, so a bad row leaves the card open for editing.
    const std::optional<QList<TeamInvite>> invites = collect();
    if (!invites)
        co_return;
    // What the server already took is not sent again: a retry carries only the rest.
    QList<TeamInvite> pending;
    // With rows A and B where A is already in m_sent, pending holds B alone.
    for (const TeamInvite &invite : *invites) {
        if (!m_sent.contains(sentKey(invite)))
            pending.append(invite);
    }
    setSaving(true);
    try {
        TeamInvitesSaveResult result;
        // When everything was already sent there is no request: result stays default-constructed,
        // and the host is called just as after a real save.
        if (!pending.isEmpty()) {
            auto request = m_api.save(pending);
            try {
                result = co_await std::move(request);
            } catch (const DioException &) {
                // Passed on without marking, so a retry sends these addresses again. This handler
                // must stand ahead of the broader one, which marks them as sent.
                throw;
            } catch (const std::exception &) {
                // A 2xx whose body could not be read: the server has these all the same.
                if (self)
                    markSent(pending);
                // Still reported as a failure, so the person sees the error and can press again.
                // That next send finds nothing pending, makes no request and goes straight to the
                // host's callback.
                throw;
            }
        }
        if (!self)
            co_return;
        markSent(pending);
        // Saving stays set: the host leaves the page.
        if (m_onDone)
            m_onDone(result);
    } catch (const std::exception &) {
        // The client logged the request already; the error's words may quote addresses.
        qDebug().noquote() << QStringLiteral("[TeamInvitesCard] save failed");
        // The card may have gone during the wait or inside the host's callback, which also runs
        // within the try block.
        if (!self)
            co_return;
        setCardError(saveFailedText());
        setSaving(false);
    }
}

QString TeamInvitesCard::sentKey(const TeamInvite &invite) { return invite.email.toLower(); }

void TeamInvitesCard::markSent(const QList<TeamInvite> &invites)
{
    for (const TeamInvite &invite : invites)
        m_sent.insert(sentKey(invite));
}

QCoro::Task<void> TeamInvitesCard::skip()
{
    // The same lock as in submit(), so a send and a skip can't overlap.
    if (m_saving)
        co_return;
    QPointer<TeamInvitesCard> self(this);
    setSaving(true);
    setCardError(std::nullopt);
    try {
        // collect() is not called here, so blank or malformed rows don't hold up a skip. m_sent is
        // neither read nor changed.
        auto request = m_api.save({});
        const TeamInvitesSaveResult result = co_await std::move(request);
        if (!self)
            co_return;
        if (m_onDone)
            m_onDone(result);
    } catch (const std::exception &) {
        qDebug().noquote() << QStringLiteral("[TeamInvitesCard] skip failed");
        if (!self)
            co_return;
        setCardError(skipFailedText());
        // Only a failure unlocks; the rows keep what was typed, so the person can skip again or
        // send instead.
        setSaving(false);
    }
}

} // namespace solmek
