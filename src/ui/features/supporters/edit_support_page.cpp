/*
 * Lets a supporter change the support level for one leader or end the support. The constructor
 * hands the scaffold an empty body, buildBody() fills it, and choose() marks the current level.
 * save() and withdraw() share m_busy and m_saving, which syncButtons() carries over to the two
 * buttons, so it has to follow each change of them. Both turn an empty answer or an exception into
 * one failure text and leave the page open; on success they show a message and pop the page with a
 * result that tells the two outcomes apart.
 */
#include "features/supporters/edit_support_page.h"

#include "app/core_services.h"
#include "features/supporters/leader_card.h"
#include "features/supporters/supporter_parts.h"
#include "features/supporters/supporters_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/selectable_button_accessible.h"
#include "kit/text_color.h"
#include "platform/router/url_router.h"
#include "services/http/error_translator.h"
#include "services/records/supporter_repository.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("EditSupportPage");
// What a failed envelope (an answer without the relationship) shows.
const QString kNoAnswer = QStringLiteral("Something went wrong on my end. Give it another try in a moment.");

// One level: the selection circle, the level's icon, its label and description.
class LevelOptionButton : public KitButton {
public:
    // The label becomes the button's text and the description its accessible description, so
    // assistive tools get the same words that paintEvent() draws by hand.
    LevelOptionButton(const EditSupportPage::LevelOption &option, char32_t glyph, QWidget *parent)
        : KitButton(parent), m_description(QString::fromUtf8(option.description)), m_glyph(glyph)
    {
        SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
        setText(QString::fromUtf8(option.label));
        setAccessibleDescription(m_description);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(SupportersStyle::levelOptionHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Sets just this button's state and its accessible one. That a single option is marked is up
    // to EditSupportPage::choose(), which calls this on each button.
    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        SelectableButtonAccessible::setSelected(this, chosen);
        update();
    }
    bool isChosen() const { return m_chosen; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const SupportersStyle style = SupportersStyle::forWidget(this);
        const QColor accent = SupportersStyle::accent();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on the path it draws, so the 2-pixel outline of a chosen option reaches
        // one pixel beyond it. The inset keeps that pixel inside the widget.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(m_chosen ? accent : AppTheme::bdrLight(this), m_chosen ? 2 : 1));
        p.setBrush(m_chosen ? SupportersStyle::tint(accent, this) : AppTheme::bgCard(this));
        p.drawRoundedRect(box, SupportersStyle::cardRadius, SupportersStyle::cardRadius);
        const int pad = SupportersStyle::cardPadding;
        const QColor ink = m_chosen ? AppTheme::toneText(accent, this) : AppTheme::txtSecondary(this);
        // The choice changes the glyph's shape as well as its colour, so it can be told without
        // seeing the accent.
        LucideIcon::paint(p, QRectF(pad, 0, SupportersStyle::footerGlyph, height()),
                          m_chosen ? Glyph::circleCheck : Glyph::circle, SupportersStyle::footerGlyph, ink);
        const qreal iconX = pad + SupportersStyle::footerGlyph + AppTheme::space12;
        LucideIcon::paint(p, QRectF(iconX, 0, SupportersStyle::footerGlyph, height()), m_glyph,
                          SupportersStyle::footerGlyph, ink);
        // From the left come padding, circle, gap, icon, gap and then the text; w is what remains
        // up to the right padding.
        const qreal x = iconX + SupportersStyle::footerGlyph + AppTheme::space12;
        const qreal w = width() - x - pad;
        p.setFont(style.name.font());
        p.setPen(AppTheme::txtPrimary(this));
        p.drawText(QRectF(x, pad, w, SupportersStyle::chipHeight), Qt::AlignLeft | Qt::AlignVCenter, text());
        p.setFont(style.email.font());
        p.setPen(AppTheme::txtSecondary(this));
        // The label takes a band of chipHeight below the top padding, and the description gets the
        // rest of the fixed height, wrapped.
        p.drawText(QRectF(x, pad + SupportersStyle::chipHeight, w, height() - 2 * pad - SupportersStyle::chipHeight),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_description);
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, box, SupportersStyle::cardRadius, this);
    }

private:
    QString m_description;
    char32_t m_glyph;
    bool m_chosen = false;
};

// The warning mark before the withdrawal's heading, which says it in words.
class WarningMark : public QWidget {
public:
    explicit WarningMark(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(SupportersStyle::footerGlyph, SupportersStyle::footerGlyph);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), Glyph::triangleAlert, SupportersStyle::footerGlyph,
                          SupportersStyle::withdrawInk());
    }
};

QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("editSupportBody"));
    return body;
}

// Runs in the base class's initialiser, before the page's own members exist. That is why the body
// is made empty by a free function; buildBody() later fetches the same widget through
// AppScaffold::inputs() and fills it.
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Edit Support");
    inputs.body = makeBody();
    inputs.showBack = true;
    inputs.scrollable = true;
    return inputs;
}

// Turns a level's wire value into its label, so "FULL" gives "Full (Office)". A value that matches
// no option comes back unchanged, so the message still names something.
QString labelOf(const QString &wire)
{
    for (const EditSupportPage::LevelOption &option : EditSupportPage::levelOptions()) {
        if (wire == QLatin1String(option.wire))
            return QString::fromUtf8(option.label);
    }
    return wire;
}

} // namespace

// Built at the first call and shared from then on. The order carries meaning: buildBody() pairs
// the glyphs with it by position, and choose() matches the buttons to it by index. The wire
// strings are what save() sends as supportLevel.
const QList<EditSupportPage::LevelOption> &EditSupportPage::levelOptions()
{
    static const QList<LevelOption> options{
        {"SENSITIVE", "Sensitive",
         "Selective engagement on specific campaigns. Support only items that personally resonate with you."},
        {"REGULAR", "Regular", "Standard supporter access. Get notified about campaigns and contribute when you can."},
        {"FULL", "Full (Office)", "Full access and daily engagement. Active participation in all leader activities."},
    };
    return options;
}

EditSupportPage::EditSupportPage(CoreServices &services, QString leaderId, QString leaderName, QString category,
                                 QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent),
      m_services(services),
      m_leaderId(std::move(leaderId)),
      m_leaderName(std::move(leaderName)),
      m_selected(LeaderCard::levelOfCategory(category))
{
    setObjectName(QStringLiteral("editSupportPage"));
    buildBody();
    // m_selected already holds the level worked out from the category; this call marks its button
    // and so has to come after buildBody() has created the options. A level that matches none of
    // them leaves all unmarked.
    choose(m_selected);
}

EditSupportPage::~EditSupportPage() = default;

QWidget *EditSupportPage::buildBody()
{
    const SupportersStyle style = SupportersStyle::forWidget(this);
    QWidget *body = AppScaffold::inputs().body;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space24);
    column->setSpacing(AppTheme::space12);

    auto *header = new QWidget(body);
    header->setObjectName(QStringLiteral("editSupportHeader"));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, AppTheme::space8);
    headerRow->setSpacing(AppTheme::space12);
    headerRow->addWidget(
        new SupporterAvatar(m_leaderName, SupportersStyle::leaderStripFrom(), SupportersStyle::avatar, header));
    auto *names = new QVBoxLayout;
    names->addWidget(new ElidedText(m_leaderName, style.sheetName, AppTheme::txtPrimary, 1, header));
    names->addWidget(
        new ElidedText(QStringLiteral("Adjust your support settings"), style.email, AppTheme::txtSecondary, 1, header));
    headerRow->addLayout(names, 1);
    column->addWidget(header);

    column->addWidget(
        new ElidedText(QStringLiteral("SUPPORT LEVEL"), AppTheme::sectionCaption(), AppTheme::txtSecondary, 1, body));
    // Runs parallel to levelOptions(): eye for SENSITIVE, users for REGULAR, building2 for FULL. A
    // level added there needs a glyph at the same position here, or the index below runs past the
    // array.
    const char32_t glyphs[] = {Glyph::eye, Glyph::users, Glyph::building2};
    int i = 0;
    for (const LevelOption &option : levelOptions()) {
        auto *button = new LevelOptionButton(option, glyphs[i++], body);
        button->setObjectName(QStringLiteral("supportLevelOption"));
        const QString wire = QString::fromLatin1(option.wire);
        QPointer<EditSupportPage> guard(this);
        connect(button, &QAbstractButton::clicked, this, [guard, wire] {
            if (guard)
                guard->choose(wire);
        });
        // Appended in the order of levelOptions(), which choose() relies on.
        m_options.append(button);
        column->addWidget(button);
    }
    QPointer<EditSupportPage> guard(this);
    m_save = new CleanButton(
        QStringLiteral("Save Changes"),
        [guard] {
            if (guard)
                runDetached(guard->save(), guard.data(), kTag);
        },
        CleanButtonVariant::primary, body);
    m_save->setObjectName(QStringLiteral("editSupportSave"));
    m_save->setFillWidth(true);
    column->addWidget(m_save);

    column->addSpacing(AppTheme::space12);
    column->addWidget(
        new ElidedText(QStringLiteral("WITHDRAW"), AppTheme::sectionCaption(), AppTheme::txtSecondary, 1, body));
    auto *box = new QWidget(body);
    box->setObjectName(QStringLiteral("editSupportWithdrawBox"));
    // Automatic filling paints the palette's Window role, so that is the role given the secondary
    // background on the next line.
    box->setAutoFillBackground(true);
    setPaletteColor(box, QPalette::Window, &AppTheme::bgSecondary);
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(SupportersStyle::cardPadding, SupportersStyle::cardPadding,
                                  SupportersStyle::cardPadding, SupportersStyle::cardPadding);
    boxColumn->setSpacing(AppTheme::space8);
    auto *warningRow = new QHBoxLayout;
    warningRow->setSpacing(AppTheme::space8);
    warningRow->addWidget(new WarningMark(box));
    warningRow->addWidget(
        new ElidedText(QStringLiteral("End your support relationship"), style.name, AppTheme::txtPrimary, 0, box), 1);
    boxColumn->addLayout(warningRow);
    boxColumn->addWidget(new ElidedText(
        QStringLiteral("Once you withdraw, you'll lose access to this leader's campaigns and updates. You'll need "
                       "their Solmek Card to re-register."),
        style.body, AppTheme::txtSecondary, 0, box));
    m_withdraw = new CleanButton(
        QStringLiteral("Withdraw Your Support"),
        [guard] {
            if (guard)
                runDetached(guard->withdraw(), guard.data(), kTag);
        },
        CleanButtonVariant::outline, box);
    m_withdraw->setObjectName(QStringLiteral("editSupportWithdraw"));
    // The same ink as the warning mark above, which ties the button to the warning.
    m_withdraw->setContentTone(SupportersStyle::withdrawInk());
    m_withdraw->setFillWidth(true);
    boxColumn->addWidget(m_withdraw);
    column->addWidget(box);
    column->addStretch(1);
    return body;
}

// Changes the page alone; nothing is sent until save(). With "REGULAR" the three buttons get
// false, true, false. The cast holds because buildBody() puts nothing but LevelOptionButton
// objects into m_options.
void EditSupportPage::choose(const QString &wire)
{
    m_selected = wire;
    const QList<LevelOption> &options = levelOptions();
    for (int i = 0; i < m_options.size(); ++i)
        static_cast<LevelOptionButton *>(m_options[i])->setChosen(QLatin1String(options[i].wire) == wire);
}

// While a save runs, the save button shows loading and both are disabled; during a withdrawal the
// loading moves to the other button. With m_busy false m_saving has no effect, so it needn't be
// reset at the end.
void EditSupportPage::syncButtons()
{
    // One busy flag: a save and a withdrawal never run together, nor two of either.
    m_save->setLoading(m_busy && m_saving);
    m_withdraw->setLoading(m_busy && !m_saving);
    m_save->setEnabled(!m_busy);
    m_withdraw->setEnabled(!m_busy);
}

// The result goes to whoever opened the page: true after a save, "withdrawn" after a withdrawal.
// Without a router nothing happens and the page stays.
void EditSupportPage::close(const QVariant &result)
{
    if (UrlRouter *router = UrlRouter::of(this))
        router->pop(result);
}

QCoro::Task<void> EditSupportPage::save()
{
    if (m_busy)
        co_return;
    // Both flags are set before the first await, so a click that comes while the request is under
    // way is turned away by the check above.
    m_busy = true;
    m_saving = true;
    syncButtons();
    QPointer<EditSupportPage> guard(this);
    // The options can still be clicked during the request, which changes m_selected. The copy
    // makes the success message name the level that was sent.
    const QString level = m_selected;
    std::optional<QString> failure;
    try {
        auto call = m_services.supporters().updateSupporterRelationship(
            m_leaderId, QJsonObject{{QStringLiteral("supportLevel"), level}});
        const std::optional<supporter::SupporterRelationship> stored = co_await std::move(call);
        if (!stored)
            failure = kNoAnswer;
    } catch (const std::exception &error) {
        // The text is only kept here. Showing it needs the page, and whether that still exists is
        // checked after the try block.
        failure = friendlyErrorMessage(error);
    }
    if (!guard)
        co_return;
    m_busy = false;
    syncButtons();
    // A failure leaves the page open with the chosen level in place and the buttons enabled again,
    // so the user can simply retry.
    if (failure) {
        showError(this, QStringLiteral("Failed to update"), *failure);
        co_return;
    }
    showSuccess(this, QStringLiteral("Support level updated to ") + labelOf(level));
    // Comes last, so nothing here uses the page once the router has popped it.
    close(QVariant(true));
}

// Asks first and marks the page busy only after a yes, so cancelling has nothing to undo. The
// QPointer is checked after each of the two awaits, since the page can go away during the dialog
// as well as during the request.
QCoro::Task<void> EditSupportPage::withdraw()
{
    if (m_busy)
        co_return;
    QPointer<EditSupportPage> guard(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("Are you sure you want to stop supporting ") + m_leaderName +
                   QStringLiteral("?\n\nThis action cannot be undone. You'll need to re-register using their "
                                  "Solmek Card to support them again.");
    auto asking = showElegantConfirm(this, QStringLiteral("Withdraw Support"), QStringLiteral("Withdraw"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // The answer is an optional: empty and false both differ from true, so a dismissed dialog and
    // a refusal end here alike. m_busy is tested again because it stayed false while the dialog
    // was open, and a save could have begun meanwhile.
    if (!guard || confirmed != true || m_busy)
        co_return;
    m_busy = true;
    // Tells syncButtons() to put the loading state on the withdraw button.
    m_saving = false;
    syncButtons();
    std::optional<QString> failure;
    try {
        auto call = m_services.supporters().withdrawSupport(m_leaderId);
        const std::optional<supporter::SupporterRelationship> ended = co_await std::move(call);
        if (!ended)
            failure = kNoAnswer;
    } catch (const std::exception &error) {
        failure = friendlyErrorMessage(error);
    }
    if (!guard)
        co_return;
    m_busy = false;
    syncButtons();
    if (failure) {
        showError(this, QStringLiteral("Failed to withdraw"), *failure);
        co_return;
    }
    showInfo(this, QStringLiteral("Support withdrawn"));
    // A string instead of the true that save() returns, so the opener can tell that the
    // relationship has ended and not just changed.
    close(QVariant(QStringLiteral("withdrawn")));
}

} // namespace solmek
