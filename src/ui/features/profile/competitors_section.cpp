/*
 * Shows the tracked channels as a compact list inside a larger page, with adding and removing done
 * in place. Each read carries a generation number, and only the newest one may replace the rows;
 * every change to the rows ends in a rebuild, which recreates the row widgets and picks
 * placeholder, empty card or list. The add dialog talks to the service itself and then asks the
 * section to reload. A removal takes its row out at once and puts it back if the service refuses.
 * Work that waits holds guarded pointers, since the section or dialog may be gone when the answer
 * comes.
 */
#include "features/profile/competitors_section.h"

#include "app/core_services.h"
#include "features/profile/competitors_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "kit/progress_indicator.h"
#include "kit/text_color.h"
#include "platform/overlay_host.h"
#include "services/records/competitor_service.h"
#include "state/modal_presence.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = CompetitorsStyle;

const QString kTag = QStringLiteral("CompetitorsSection");
const QString kAddCompetitor = QStringLiteral("Add Competitor");
constexpr int kGlyph = 16;

// The label is what the user reads; the value is what goes to the service and is compared with the
// current choice.
struct PlatformChoice {
    const char *label;
    const char *value;
};
// The popup lists the platforms in this order.
const PlatformChoice kPlatforms[] = {
    {"Twitter / X", "TWITTER"}, {"LinkedIn", "LINKEDIN"}, {"Instagram", "INSTAGRAM"}, {"YouTube", "YOUTUBE"}};

// Turns a stored value into its label, "TWITTER" into "Twitter / X". A value that is not in the
// table comes back unchanged, so the button still shows something.
QString labelOf(const QString &value)
{
    for (const PlatformChoice &c : kPlatforms) {
        if (value == QLatin1String(c.value))
            return QString::fromLatin1(c.label);
    }
    return value;
}

void paintCard(QPainter &p, const QWidget *w)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTheme::bdrLight(w), 1));
    p.setBrush(AppTheme::bgCard(w));
    // A pen one pixel wide is centred on its path. Moving the path in by half a pixel puts the
    // border on whole pixels and inside the widget: at a width of 100 it runs from 0.5 to 99.5.
    p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), Style::cardRadius, Style::cardRadius);
}

// A card of the kit's box.
class Card : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintCard(p, this);
    }
};

// The accent "Add" pill of the heading, and the accent links that add.
class AccentButton : public KitButton {
public:
    // `pill` decides both the outline and the side of the glyph. The button paints its text
    // itself, so the accessible name has to be given separately.
    AccentButton(const QString &text, char32_t glyph, bool pill, QWidget *parent)
        : KitButton(parent), m_text(text), m_glyph(glyph), m_pill(pill)
    {
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(text);
    }
    // Measured with the same font the painting uses. Painting puts only a space4 gap between text
    // and glyph, so what is left of the three space8 becomes free room at both ends.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(AppTheme::labelMediumStrong().applyTo(font()));
        return {fm.horizontalAdvance(m_text) + kGlyph + 3 * AppTheme::space8, fm.height() + 2 * AppTheme::space6};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = AppTheme::toneText(AppTheme::accent(), this);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_pill) {
            QColor outline = AppTheme::accent();
            outline.setAlphaF(0.4f);
            p.setPen(QPen(outline, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        }
        // Painted before glyph and text, so the hover tint lies behind them.
        paintHoverOverlay(p, box.height() / 2);
        const QFontMetrics fm(AppTheme::labelMediumStrong().applyTo(font()));
        const int textWidth = fm.horizontalAdvance(m_text);
        const qreal total = textWidth + kGlyph + AppTheme::space4;
        // Centres glyph and text as one block. With a width of 100, a text of 50, the glyph of 16
        // and a gap of 4, the block is 70 wide and starts at 15. A pill then has its glyph at 15
        // and its text at 35; a link has its text at 15 and its glyph at 69.
        qreal x = (width() - total) / 2;
        // The pill leads with its glyph; a link trails with it.
        const qreal glyphX = m_pill ? x : x + textWidth + AppTheme::space4;
        const qreal textX = m_pill ? x + kGlyph + AppTheme::space4 : x;
        LucideIcon::paint(p, QRectF(glyphX, (height() - kGlyph) / 2.0, kGlyph, kGlyph), m_glyph, kGlyph, ink);
        p.setFont(AppTheme::labelMediumStrong().applyTo(font()));
        p.setPen(ink);
        // The spare pixel keeps rounding from cutting the last letter, as drawText clips to its
        // rectangle.
        p.drawText(QRectF(textX, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, box, box.height() / 2, this);
    }

private:
    QString m_text;
    char32_t m_glyph;
    bool m_pill;
};

// The empty card: one tap target that adds.
class EmptyCard : public KitButton {
public:
    explicit EmptyCard(QWidget *parent) : KitButton(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QStringLiteral("No competitors added yet"));
        // The name tells the state, so what pressing the card does goes into the description.
        setAccessibleDescription(kAddCompetitor);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(AppTheme::space16, AppTheme::space20, AppTheme::space16, AppTheme::space20);
        column->setSpacing(AppTheme::space8);
        auto *title = new ElidedText(QStringLiteral("No competitors added yet"), AppTheme::labelMedium(),
                                     AppTheme::txtSecondary, 0, this);
        title->setAlignment(Qt::AlignHCenter);
        column->addWidget(title);
        auto *line = new ElidedText(kAddCompetitor + QStringLiteral(" \u2192"), AppTheme::labelMediumStrong(),
                                    AppTheme::txtPrimary, 1, this);
        // The colour depends on the widget as well as the accent, so it is passed as a function
        // that works it out, not as a fixed colour.
        followTheme(line, [line] { line->setColor(AppTheme::toneText(AppTheme::accent(), line)); });
        line->setAlignment(Qt::AlignHCenter);
        column->addWidget(line);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintCard(p, this);
        paintHoverOverlay(p, Style::cardRadius);
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), Style::cardRadius, this);
    }
};

// The section's own add dialog: one channel on a platform picked from a short list, the
// handle sent as typed.
class SectionAddDialog : public ElegantDialogFrame {
public:
    // The section is held by a guarded pointer because the dialog may outlive it. The service is a
    // plain pointer, not owned, and must outlive the dialog and any add still running.
    SectionAddDialog(CompetitorService &service, QPointer<CompetitorsSection> section)
        : ElegantDialogFrame(kAddCompetitor), m_service(&service), m_section(std::move(section))
    {
        setObjectName(QStringLiteral("sectionAddCompetitorDialog"));
        setMaxCardWidth(400);
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(AppTheme::space6);
        column->addWidget(text(QStringLiteral("Track a competitor on social media"), body));
        column->addSpacing(AppTheme::space12);
        column->addWidget(text(QStringLiteral("Platform"), body));
        m_platformButton = new ElegantDropdownButton(
            labelOf(m_platform), [this] { openPlatforms(); }, body);
        m_platformButton->setObjectName(QStringLiteral("sectionPlatform"));
        m_platformButton->setAccessibleName(QStringLiteral("Platform"));
        column->addWidget(m_platformButton, 0, Qt::AlignLeft);
        column->addSpacing(AppTheme::space12);
        column->addWidget(text(QStringLiteral("Handle"), body));
        ElegantTextFieldOptions handle;
        handle.hint = QStringLiteral("e.g. @username");
        // Enter in the handle field takes the same path as the Add button, so the checks in
        // onAdd() cover both.
        handle.onFieldSubmitted = [this](const QString &) { onAdd(); };
        m_handle = new ElegantTextField(handle, body);
        m_handle->lineEdit()->setAccessibleName(QStringLiteral("Handle"));
        column->addWidget(m_handle);
        column->addSpacing(AppTheme::space12);
        column->addWidget(text(QStringLiteral("Label (optional)"), body));
        ElegantTextFieldOptions label;
        label.hint = QStringLiteral("e.g. Main rival");
        m_label = new ElegantTextField(label, body);
        m_label->lineEdit()->setAccessibleName(QStringLiteral("Label (optional)"));
        column->addWidget(m_label);
        setBody(body, AppTheme::space4);
        addSecondaryButton(QStringLiteral("Cancel"), [this] { finish(); });
        addButtonGap(AppTheme::space8);
        m_add = addPrimaryButton(QStringLiteral("Add"), [this] { onAdd(); });
        m_add->setAccessibleName(QStringLiteral("Add"));
        // A child of the button but in no layout, so setSubmitting() has to place it by hand.
        m_spinner = new CircularLoader(m_add);
        m_spinner->setFixedSize(Style::spinnerSide, Style::spinnerSide);
        m_spinner->setColor(AppTheme::onAccent());
        // Lies over the button, so it lets mouse events through to it.
        m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_spinner->hide();
        // Focus given to the dialog lands in the handle field, ready for typing.
        setFocusProxy(m_handle->lineEdit());
    }

    ElegantTextField *handleField() const { return m_handle; }

private:
    static ElidedText *text(const QString &line, QWidget *parent)
    {
        auto *out = new ElidedText(line, AppTheme::labelMedium(), AppTheme::txtSecondary, 0, parent);
        out->setAccessibleName(line);
        return out;
    }

    // Offers the platforms with the current one marked. The choice changes only in the callback,
    // so until then the dialog keeps its platform.
    void openPlatforms()
    {
        QList<ElegantPopupItem> items;
        for (const PlatformChoice &c : kPlatforms) {
            ElegantPopupItem item;
            item.value = QString::fromLatin1(c.value);
            item.label = QString::fromLatin1(c.label);
            item.selected = m_platform == QLatin1String(c.value);
            items.append(item);
        }
        QPointer<SectionAddDialog> guard(this);
        showElegantPopup(m_platformButton, items, std::function<void(const QVariant &)>([guard](const QVariant &v) {
                             // A popup that ends without a usable value leaves the platform as it
                             // was. The guard covers a dialog closed while the popup was open.
                             if (!guard || !v.isValid() || v.toString().isEmpty())
                                 return;
                             guard->m_platform = v.toString();
                             guard->m_platformButton->setLabel(labelOf(guard->m_platform));
                         }));
    }

    // Switches the Add button between its text and the spinner. Enabling, width, text and spinner
    // change together here, so both ways should go through this method.
    void setSubmitting(bool submitting)
    {
        m_submitting = submitting;
        m_add->setEnabled(!submitting);
        // Must come before the text is cleared: it pins the present width, so a button 64 wide
        // stays 64 under the spinner and does not shrink. Zero lifts the pin afterwards.
        m_add->setMinimumWidth(submitting ? m_add->width() : 0);
        m_add->setText(submitting ? QString() : QStringLiteral("Add"));
        // Centred anew each time, since the button's size is not known when the spinner is made. A
        // button 64 wide with a spinner of 16 puts it at 24.
        m_spinner->move((m_add->width() - m_spinner->width()) / 2, (m_add->height() - m_spinner->height()) / 2);
        m_spinner->setVisible(submitting);
    }

    void onAdd()
    {
        const QString handle = m_handle->text().trimmed();
        // The button is disabled during a submit but Enter in the field is not, so m_submitting is
        // what stops a second add. A handle of spaces only is empty after trimming.
        if (m_submitting || isFinished() || handle.isEmpty())
            return;
        setSubmitting(true);
        const QString label = m_label->text().trimmed();
        runDetached(submit(QPointer<SectionAddDialog>(this), m_service, m_section, m_platform, handle,
                           label.isEmpty() ? std::nullopt : std::optional<QString>(label)),
                    nullptr, kTag);
    }

    // Static, with its own copies and guarded pointers, so nothing in it relies on a dialog that
    // may be deleted during the wait. A refused add leaves the dialog open with the typed text and
    // turns the button back on for another try.
    static QCoro::Task<void> submit(QPointer<SectionAddDialog> dialog, CompetitorService *service,
                                    QPointer<CompetitorsSection> section, QString platform, QString handle,
                                    std::optional<QString> label)
    {
        auto adding = service->addCompetitor(platform, handle, label);
        const bool added = co_await std::move(adding);
        if (!dialog || dialog->isFinished())
            co_return;
        if (!added) {
            dialog->setSubmitting(false);
            showError(dialog.data(), QStringLiteral("Failed to add competitor"), QStringLiteral("Please try again."));
            co_return;
        }
        dialog->finish();
        // The rows again, through the section's own read, so an older one cannot land after it.
        if (section)
            section->reload();
    }

    CompetitorService *m_service;
    QPointer<CompetitorsSection> m_section;
    // Should be one of the values in kPlatforms: the button's first label is looked up from it,
    // and the popup marks it as selected.
    QString m_platform = QStringLiteral("TWITTER");
    bool m_submitting = false;
    ElegantDropdownButton *m_platformButton = nullptr;
    ElegantTextField *m_handle = nullptr;
    ElegantTextField *m_label = nullptr;
    PrimaryButton *m_add = nullptr;
    CircularLoader *m_spinner = nullptr;
};

} // namespace

// Builds the three alternative cards once, placeholder, empty and rows, and leaves it to rebuild()
// to show the right one.
CompetitorsSection::CompetitorsSection(CoreServices &services, QWidget *parent)
    : QWidget(parent), m_service(services.competitors())
{
    setObjectName(QStringLiteral("competitorsSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    auto *heading = new QHBoxLayout;
    heading->addWidget(new ElegantSectionLabel(QStringLiteral("WHO ARE YOUR COMPETITORS?"), this), 1);
    m_add = new AccentButton(QStringLiteral("Add"), Glyph::plus, true, this);
    m_add->setObjectName(QStringLiteral("competitorsSectionAdd"));
    heading->addWidget(m_add);
    column->addLayout(heading);

    m_placeholder = new Card(this);
    m_placeholder->setObjectName(QStringLiteral("competitorsSectionPlaceholder"));
    m_placeholder->setAccessibleName(QStringLiteral("Loading competitors"));
    auto *bars = new QVBoxLayout(m_placeholder);
    bars->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    bars->setSpacing(AppTheme::space8);
    // A width of 0 means no fixed width: the bars of 120 and 200 keep their size, the middle one
    // fills the card.
    for (const auto &[w, h] : {std::pair{120, 10}, std::pair{0, 18}, std::pair{200, 10}}) {
        auto *bar = new QWidget(m_placeholder);
        bar->setAutoFillBackground(true);
        setPaletteColor(bar, QPalette::Window, &AppTheme::shimmerBg);
        bar->setFixedHeight(h);
        if (w > 0)
            bar->setFixedWidth(w);
        bars->addWidget(bar);
    }
    column->addWidget(m_placeholder);

    m_empty = new EmptyCard(this);
    m_empty->setObjectName(QStringLiteral("competitorsSectionEmpty"));
    column->addWidget(m_empty);

    m_rowsCard = new Card(this);
    m_rowsCard->setObjectName(QStringLiteral("competitorsSectionRows"));
    auto *card = new QVBoxLayout(m_rowsCard);
    card->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space4);
    card->setSpacing(0);
    // The rows get a holder of their own, so rebuild() can empty its column without touching the
    // divider and the link below.
    auto *rowsHolder = new QWidget(m_rowsCard);
    m_rowsColumn = new QVBoxLayout(rowsHolder);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(0);
    card->addWidget(rowsHolder);
    auto *divider = new QWidget(m_rowsCard);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    setPaletteColor(divider, QPalette::Window, &AppTheme::dividerClr);
    card->addWidget(divider);
    m_rowsLink = new AccentButton(kAddCompetitor, Glyph::arrowRight, false, m_rowsCard);
    m_rowsLink->setObjectName(QStringLiteral("competitorsSectionAddLink"));
    card->addWidget(m_rowsLink, 0, Qt::AlignHCenter);
    column->addWidget(m_rowsCard);

    QPointer<CompetitorsSection> guard(this);
    // The heading's pill, the empty card and the link under the rows all open the same dialog.
    for (KitButton *adder : {m_add, m_empty, m_rowsLink}) {
        connect(adder, &QAbstractButton::clicked, this, [guard] {
            if (guard)
                runDetached(guard->openAddDialog(), guard.data(), kTag);
        });
    }
    // Run once before the read, so that only the card for the current state is visible while the
    // answer is awaited.
    rebuild();
    reload();
}

CompetitorsSection::Shown CompetitorsSection::shown() const
{
    // Cleared by the first accepted answer. A later reload does not set it again, so the present
    // rows stay up until the new ones arrive.
    if (m_loading)
        return Shown::placeholder;
    return m_rows.isEmpty() ? Shown::empty : Shown::rows;
}

// Goes by the rows alone: without any, the empty card is the way to add, even while the
// placeholder still covers the first read.
KitButton *CompetitorsSection::addLink() const { return m_rows.isEmpty() ? m_empty : m_rowsLink; }

// Raises the number before reading, which makes any read still under way outdated. If read 1
// answers after read 2 was started, it carries 1 against a current 2 and is dropped.
void CompetitorsSection::reload() { runDetached(load(++m_generation), this, kTag); }

QCoro::Task<void> CompetitorsSection::load(quint64 generation)
{
    QPointer<CompetitorsSection> guard(this);
    auto reading = m_service.getCompetitors(this);
    QList<Competitor> rows = co_await std::move(reading);
    // A newer read (a refresh, the add's) was asked for meanwhile: its answer wins.
    if (!guard || generation != m_generation)
        co_return;
    m_rows = std::move(rows);
    // Set before rebuild(), which asks shown() for the card to display.
    m_loading = false;
    rebuild();
}

// Recreates all row widgets from m_rows and then sets the visible card. Call it after any change
// to m_rows or m_loading, since nothing else brings the screen up to date.
void CompetitorsSection::rebuild()
{
    while (QLayoutItem *item = m_rowsColumn->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so the widget is released separately.
        // It goes later because one of its signals may still be running.
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // These point into the rows just given up, so they are dropped together with them.
    m_removeButtons.clear();
    QPointer<CompetitorsSection> guard(this);
    for (int i = 0; i < m_rows.size(); ++i) {
        // A copy, as the remove handler below keeps it and m_rows may have changed by the time of
        // the click.
        const Competitor row = m_rows.at(i);
        // The line goes above each row but the first, so three rows get two lines and none at
        // either end.
        if (i > 0) {
            auto *inset = new QWidget;
            auto *line = new QHBoxLayout(inset);
            line->setContentsMargins(AppTheme::space16, 0, AppTheme::space16, 0);
            auto *rule = new QWidget(inset);
            rule->setFixedHeight(1);
            rule->setAutoFillBackground(true);
            setPaletteColor(rule, QPalette::Window, &AppTheme::bdrHairline);
            line->addWidget(rule);
            m_rowsColumn->addWidget(inset);
        }
        auto *item = new QWidget;
        item->setObjectName(QStringLiteral("competitorsSectionRow"));
        auto *r = new QHBoxLayout(item);
        r->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space8, AppTheme::space12);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(AppTheme::space2);
        auto *top = new QHBoxLayout;
        top->setSpacing(AppTheme::space8);
        auto *handle = new ElidedText(row.handle, AppTheme::labelMediumStrong(), AppTheme::txtPrimary, 1, item);
        handle->setAccessibleName(row.handle);
        top->addWidget(handle);
        // Shows the stored value in lower case, "twitter", and not the dialog's label "Twitter /
        // X".
        auto *tag = new ElidedText(row.platform.toLower(), AppTheme::labelSmall(), AppTheme::txtTertiary, 1, item);
        tag->setAccessibleName(row.platform.toLower());
        top->addWidget(tag);
        top->addStretch(1);
        texts->addLayout(top);
        // A channel whose name equals its handle gets a single line, so the same text does not
        // stand there twice.
        if (row.name != row.handle) {
            auto *name = new ElidedText(row.name, AppTheme::labelSmall(), AppTheme::txtSecondary, 1, item);
            name->setAccessibleName(row.name);
            texts->addWidget(name);
        }
        r->addLayout(texts, 1);
        auto *remove = new GlyphButton(Glyph::x, QStringLiteral("Remove ") + row.handle, item);
        remove->setGlyphSize(kGlyph);
        connect(remove, &QAbstractButton::clicked, this, [guard, row] {
            if (guard)
                runDetached(guard->remove(row), guard.data(), kTag);
        });
        r->addWidget(remove, 0, Qt::AlignVCenter);
        m_removeButtons.append(remove);
        m_rowsColumn->addWidget(item);
    }
    const Shown view = shown();
    m_placeholder->setVisible(view == Shown::placeholder);
    m_empty->setVisible(view == Shown::empty);
    m_rowsCard->setVisible(view == Shown::rows);
}

QCoro::Task<void> CompetitorsSection::openAddDialog()
{
    // Lives in the coroutine's frame, so it covers the whole time the dialog is open and ends on
    // any way out.
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(this);
    // Checked before the dialog is created, so no dialog is left without an owner.
    if (!host)
        co_return;
    auto *dialog = new SectionAddDialog(m_service, QPointer<CompetitorsSection>(this));
    // Taken before the dialog is pushed, so the result is already being waited for when the dialog
    // can first be closed.
    auto result = dialog->result();
    host->push(dialog);
    co_await std::move(result);
}

// Takes the row out first and asks the service after, so the list reacts at once. The row is
// passed by value because it may have to go back in after the wait.
QCoro::Task<void> CompetitorsSection::remove(Competitor row)
{
    QPointer<CompetitorsSection> guard(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("Remove ") + row.name + QStringLiteral(" from your competitors?");
    auto asking = showElegantConfirm(this, QStringLiteral("Remove Competitor"), QStringLiteral("Remove"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    if (!guard || confirmed != true)
        co_return;
    // Looked up by id after the question, not by an index from before it: a reload or another
    // removal may have shifted the rows. If the row has already gone, there is nothing left to
    // remove.
    const auto at = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const Competitor &c) { return c.id == row.id; });
    if (at == m_rows.cend())
        co_return;
    const qsizetype index = at - m_rows.cbegin();
    // Remembers the neighbour below as an anchor for putting the row back. It stays empty for the
    // last row.
    const QString nextId = index + 1 < m_rows.size() ? m_rows.at(index + 1).id : QString();
    m_rows.removeAt(index);
    rebuild();
    // One channel; the person's others stay.
    auto removing = m_service.removeCompetitor(row.id);
    const bool removed = co_await std::move(removing);
    // Nothing more to do on success, as the row left the screen before the request.
    if (removed)
        co_return;
    // Told on the main window when the section has gone meanwhile.
    showError(guard.data(), QStringLiteral("Failed to remove competitor"), QStringLiteral("Please try again."));
    if (!guard)
        co_return;
    // Only this row goes back, where it stood: other rows may have left or come meanwhile.
    const bool present =
        std::any_of(m_rows.cbegin(), m_rows.cend(), [&](const Competitor &c) { return c.id == row.id; });
    if (!present) {
        // The old index, limited to the present length, is the fallback when the anchor is gone.
        // Say B is taken from A, B, C: index 1, anchor C. If A left meanwhile, C is found at 0 and
        // B goes in front of it. If C left instead, only A remains and B goes in at 1, after it.
        qsizetype place = std::min(index, m_rows.size());
        for (qsizetype i = 0; i < m_rows.size() && !nextId.isEmpty(); ++i) {
            if (m_rows.at(i).id == nextId)
                place = i;
        }
        m_rows.insert(place, row);
    }
    // Also needed when the row was already present, as this one call covers both cases and costs
    // only a redraw of the same rows.
    rebuild();
}

} // namespace solmek
