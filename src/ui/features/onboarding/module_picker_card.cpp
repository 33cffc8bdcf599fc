/*
 * Loads a catalogue of capabilities and lets the user pick among them, grouped in sections, before
 * handing the picked ids to the commit callback. load() fetches the entries, applyCatalog() turns
 * them into the card's state, and rebuild() draws one of three views: skeleton, error with retry,
 * or the sections. Picks, expanded rows and note texts live in the card under the entry id, so the
 * row widgets can be thrown away and made again. A click in a row goes through a callback to the
 * card, which changes its state and then updates that one row in place.
 */
#include "features/onboarding/module_picker_card.h"

#include "features/onboarding/module_picker_style.h"
#include "features/onboarding/onboarding_skeleton.h"
#include "features/onboarding/pampering_hook_strip.h"
#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/kit_accessible.h"
#include "platform/text_editing_controller.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDebug>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ModulePickerCard");

constexpr int kCheckBox = module_picker_style::checkBox;
constexpr int kRowPadH = module_picker_style::rowPadH;
constexpr int kRowPadV = module_picker_style::rowPadV;
constexpr int kTagPadH = module_picker_style::tagPadH;
constexpr int kTagHeight = module_picker_style::tagHeight;
namespace mps = module_picker_style;

// Gives an opaque colour: alpha 0 is the lower colour, 1 the upper one. A channel going from 200
// to 100 at alpha 0.25 becomes 175.
QColor blend(const QColor &under, const QColor &over, qreal alpha)
{
    const auto mix = [alpha](int a, int b) { return int(std::lround(a + (b - a) * alpha)); };
    return QColor(mix(under.red(), over.red()), mix(under.green(), over.green()), mix(under.blue(), over.blue()));
}

// The note's field on the card background, its border the accent while the field has focus.
class NoteFieldBox : public QWidget {
public:
    NoteFieldBox(QPlainTextEdit *field, QWidget *parent) : QWidget(parent), m_field(field)
    {
        auto *layout = new QVBoxLayout(this);
        // Room for the thicker focus border, rounded up to whole pixels. The field therefore does
        // not cover the border or move when focus changes its width.
        const int inset = int(std::ceil(mps::noteFocusBorder));
        layout->setContentsMargins(inset, inset, inset, inset);
        field->setParent(this);
        layout->addWidget(field);
        // Focus goes to the inner field, so this box gets no focus event of its own and has to
        // watch the field to know when to repaint its border.
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            update();
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool focused = m_field->hasFocus();
        const qreal width = focused ? mps::noteFocusBorder : 1.0;
        // A pen is centred on its path; moving in by half its width keeps the whole stroke inside
        // the widget.
        const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
        p.setPen(QPen(focused ? AppTheme::accentAdapted(AppTheme::accent(), this) : AppTheme::bdrLight(this), width));
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(box, mps::noteRadius, mps::noteRadius);
    }

private:
    QPlainTextEdit *m_field;
};

// Keeps the first `limit` characters: what was typed or pasted past it is dropped where it went in.
void limitLength(QPlainTextEdit *field, int limit)
{
    QObject::connect(field, &QPlainTextEdit::textChanged, field, [field, limit] {
        // The document's count includes the final paragraph separator, which is not typed text,
        // hence the minus one.
        const qsizetype size = field->document()->characterCount() - 1;
        if (size <= limit)
            return;
        const int excess = int(size - limit);
        // After typing or pasting, the cursor stands at the end of the new text, so the surplus is
        // cut just before it. With a limit of 10, pasting "12345" after "ab" in "abcdefgh" gives
        // 13 characters and the cursor at 7; positions 4 to 7 go, leaving "ab12cdefgh".
        const int end = field->textCursor().position();
        const int from = std::max(0, end - excess);
        QTextCursor cut(field->document());
        cut.setPosition(from);
        cut.setPosition(std::min(from + excess, int(size)), QTextCursor::KeepAnchor);
        // This emits textChanged again; the nested call finds the length within the limit and
        // returns, so it does not loop.
        cut.removeSelectedText();
    });
}

TextStyle nameStyle(bool picked) { return module_picker_style::name(picked); }
TextStyle tagStyle() { return module_picker_style::tag(); }
TextStyle headerStyle() { return module_picker_style::sectionHeader(); }

// The first value is matched against an entry's outcomeGroup and the second is the heading shown.
// The order here is the order of the sections on the card.
const QList<QPair<QString, QString>> &outcomeGroups()
{
    static const QList<QPair<QString, QString>> groups{
        {QStringLiteral("listening"), QStringLiteral("STAY ON TOP OF WHAT'S BEING SAID")},
        {QStringLiteral("presence"), QStringLiteral("SHOW UP WHERE YOUR AUDIENCE LIVES")},
        {QStringLiteral("operational"), QStringLiteral("WATCH WHAT'S HAPPENING ON THE GROUND")},
        {QStringLiteral("business"), QStringLiteral("STAY ON TOP OF YOUR NUMBERS")},
    };
    return groups;
}

// ModuleRowCheck::paintEvent() compares the tag with the text "Setup needed" to choose its
// colours, so that wording has to change in both places. An entry with assisted setup gets this
// tag even when its status is coming soon.
std::optional<QString> tagOf(const CapabilityEntry &entry)
{
    if (entry.requiresAssistedSetup)
        return QStringLiteral("Setup needed");
    if (ModulePickerCard::isDisabled(entry))
        return QStringLiteral("Coming soon");
    return std::nullopt;
}

class RowCheckAccessible : public KitAccessibleWidget {
public:
    explicit RowCheckAccessible(ModuleRowCheck *check) : KitAccessibleWidget(check, QAccessible::CheckBox) {}
    ModuleRowCheck *check() const { return static_cast<ModuleRowCheck *>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        // The name spoken includes the tag, which is otherwise just painted and would go unheard.
        if (t == QAccessible::Name)
            return check()->accessibleText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = check()->isTicked();
        return s;
    }
    QStringList actionNames() const override
    {
        // A disabled row offers no toggle, so assistive technology is not told of an action that
        // would have no effect.
        return check()->isEntryDisabled() ? QStringList{setFocusAction()}
                                          : QStringList{toggleAction(), setFocusAction()};
    }
    void runAction(const QString &name) override
    {
        // Toggling goes through click(), so it takes the same path as the mouse: the clicked
        // signal, then the row's callback to the card.
        if (name == toggleAction() && !check()->isEntryDisabled())
            check()->click();
        else
            KitAccessibleWidget::runAction(name);
    }
};

QAccessibleInterface *rowCheckFactory(const QString &className, QObject *object)
{
    // Qt asks the factory by the class name in the meta-object, namespace included. Renaming the
    // class or namespace without this string would silently fall back to the default interface.
    // Returning null lets Qt go on to its other factories.
    if (className == QLatin1String("solmek::ModuleRowCheck")) {
        if (auto *check = qobject_cast<ModuleRowCheck *>(object))
            return new RowCheckAccessible(check);
    }
    return nullptr;
}

// The column of a section's rows, clipped to a radius of 8: each row paints its own stripe or
// tint; the column masks the corners with the card behind it.
class ModuleList : public QWidget {
public:
    explicit ModuleList(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("moduleList"));
        m_corners = new Corners(this);
    }

protected:
    bool event(QEvent *e) override
    {
        // The corners stay above every row.
        if (m_corners && (e->type() == QEvent::ChildAdded || e->type() == QEvent::LayoutRequest))
            placeCorners();
        return QWidget::event(e);
    }
    void resizeEvent(QResizeEvent *) override { placeCorners(); }

private:
    class Corners : public QWidget {
    public:
        explicit Corners(QWidget *parent) : QWidget(parent)
        {
            // The overlay covers the whole list, so without this it would take the clicks meant
            // for the rows.
            setAttribute(Qt::WA_TransparentForMouseEvents);
            setAttribute(Qt::WA_NoSystemBackground);
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            // Paints the rectangle minus its rounded inside, which leaves the four corners. Their
            // colour is looked up on the widget that holds the list, so a ModuleList needs a
            // parent.
            QPainterPath outside;
            outside.addRect(rect());
            QPainterPath inner;
            inner.addRoundedRect(QRectF(rect()), mps::listRadius, mps::listRadius);
            p.fillPath(outside.subtracted(inner), AppTheme::bgCard(parentWidget()->parentWidget()));
        }
    };
    void placeCorners()
    {
        m_corners->setGeometry(rect());
        m_corners->raise();
    }
    Corners *m_corners = nullptr;
};

// Owned by nobody: the request outlives the card, which the page leaves once the answer is saved.
QCoro::Task<void> requestAssisted(QString category, QString vendorNames)
{
    // The category and names are taken by value, so the coroutine keeps its own copies while it
    // waits and the caller's strings may go away.
    OnboardingWalkerApi api;
    auto request = api.requestAssistedConnect(category, vendorNames);
    co_await std::move(request);
}

} // namespace

// ---- ModuleRowCheck ----

ModuleRowCheck::ModuleRowCheck(QWidget *parent) : KitButton(parent)
{
    // The static makes the registration run once, with the first row check made, however many
    // follow.
    static const bool registered = [] {
        QAccessible::installFactory(rowCheckFactory);
        return true;
    }();
    Q_UNUSED(registered);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ModuleRowCheck::setEntry(const QString &name, const std::optional<QString> &tag, bool disabled)
{
    m_name = name;
    m_tag = tag;
    m_disabled = disabled;
    // A row that cannot be toggled takes no tap, key or focus; its "More info" still works.
    setEnabled(!disabled);
    setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setText(name);
    update();
}

void ModuleRowCheck::setPicked(bool picked)
{
    if (m_picked == picked)
        return;
    // Listeners are told only when the visible tick changes, which is not the same as the pick
    // changing. The state sent names what changed, the checked flag, and not its new value.
    const bool wasTicked = isTicked();
    m_picked = picked;
    update();
    if (wasTicked == isTicked())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

// Driven by ModuleRow with the same progress as the row's background, so box and tint move
// together.
void ModuleRowCheck::setTickProgress(qreal progress)
{
    m_tick = progress;
    update();
}

QString ModuleRowCheck::accessibleText() const { return m_tag ? m_name + QStringLiteral(", ") + *m_tag : m_name; }

QSize ModuleRowCheck::sizeHint() const
{
    // Measured in the picked style whatever the present state, so ticking a row does not change
    // its size hint.
    const QFontMetrics fm(nameStyle(true).applyTo(font()));
    return {kCheckBox + AppTheme::space12 + fm.horizontalAdvance(m_name) + AppTheme::space8 + 90,
            std::max(kCheckBox, fm.height()) + AppTheme::space4};
}

void ModuleRowCheck::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box keeps the accent itself in both modes, so its near-white tick reads.
    const QColor accent = AppTheme::accent();
    const QRectF cell(0, (height() - kCheckBox) / 2.0, kCheckBox, kCheckBox);
    // A row that cannot be toggled shows an empty outline, and no tick whatever its progress says.
    if (m_disabled) {
        const qreal w = mps::checkBorder;
        p.setPen(QPen(AppTheme::bdrLight(this), w));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(cell.adjusted(w / 2, w / 2, -w / 2, -w / 2), mps::checkRadius, mps::checkRadius);
    } else {
        // Between the plain box (strong border, 2 px) and the ticked one (accent, 1.5 px).
        const qreal t = m_tick;
        // The width runs between the two borders with the progress: from 2 px to 1.5 px, so 1.75
        // px half way. The fill and the tick fade in by the same value.
        const qreal w = mps::checkBorderStrong + (mps::checkBorder - mps::checkBorderStrong) * t;
        QColor border = blend(AppTheme::bdrStrong(this), accent, t);
        p.setPen(QPen(border, w));
        p.setBrush(t > 0 ? QBrush(withAlpha(accent, t)) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(cell.adjusted(w / 2, w / 2, -w / 2, -w / 2), mps::checkRadius, mps::checkRadius);
        if (t > 0)
            LucideIcon::paint(p, cell, Glyph::check, mps::checkGlyph, withAlpha(AppTheme::onAccent(), t));
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, cell.adjusted(-2, -2, 2, 2), mps::checkRadius + 2, this);

    // The tag sits after the name; the name gives way (elided) when both do not fit.
    const QFont tagFont = tagStyle().applyTo(font());
    const int tagWidth = m_tag ? QFontMetrics(tagFont).horizontalAdvance(*m_tag) + 2 * kTagPadH : 0;
    const int textLeft = kCheckBox + AppTheme::space12;
    // The tag keeps its full width and the name gets what is left. On a very narrow row this can
    // be negative, so it is held at 0 where the name is elided.
    const int room = width() - textLeft - (m_tag ? tagWidth + AppTheme::space8 : 0);
    // Uses the style of the current state, and the metrics below must come from the same font, or
    // the elision and the tag's place would be off.
    const QFont nameFont = nameStyle(isTicked()).applyTo(font());
    p.setFont(nameFont);
    p.setPen(m_disabled ? AppTheme::txtTertiary(this) : AppTheme::txtPrimary(this));
    const QFontMetrics fm(nameFont);
    const QString shown = fm.elidedText(m_name, Qt::ElideRight, std::max(0, room));
    const QRect nameRect(textLeft, 0, fm.horizontalAdvance(shown), height());
    p.drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (m_tag) {
        const bool setup = m_tag == QStringLiteral("Setup needed");
        // The tag follows the end of the drawn name, not the right edge of the row, so it moves
        // with the length of the name.
        const QRectF pill(nameRect.right() + AppTheme::space8, (height() - kTagHeight) / 2.0, tagWidth, kTagHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(setup ? withAlpha(accent, mps::setupTagAlpha) : AppTheme::bgTertiary(this));
        p.drawRoundedRect(pill, mps::tagRadius, mps::tagRadius);
        p.setFont(tagFont);
        p.setPen(setup ? AppTheme::accentText(AppTheme::accent(), 1.0, this) : AppTheme::txtTertiary(this));
        p.drawText(pill, Qt::AlignCenter, *m_tag);
    }
}

// ---- ModuleRow ----

QString ModuleRow::noteQuestion(const std::optional<QString> &category)
{
    // A missing category is handled like an unknown one and gets the general question at the end.
    // noteExplanation() chooses by the same keys, so a new category belongs in both.
    const QString c = category.value_or(QString());
    if (c == QLatin1String("erp"))
        return QStringLiteral("Which accounting or ERP tool do you use? e.g. Zoho Books, QuickBooks, Tally.");
    if (c == QLatin1String("crm"))
        return QStringLiteral("Which CRM or customer tool do you use? e.g. Zoho CRM, HubSpot, Salesforce.");
    if (c == QLatin1String("pos"))
        return QStringLiteral("Which billing or POS system do you use?");
    if (c == QLatin1String("camera_iot"))
        return QStringLiteral("Tell us what you'd like to keep an eye on, like footfall, staff activity, or specific "
                              "behaviour to watch for.");
    return QStringLiteral("Tell us which tool you use, or what you need.");
}

QString ModuleRow::noteExplanation(const std::optional<QString> &category)
{
    const QString c = category.value_or(QString());
    if (c == QLatin1String("erp"))
        return QStringLiteral("Your accounting or ERP tool needs a special setup. Tell us which one you use and our "
                              "team will connect it for you.");
    if (c == QLatin1String("crm"))
        return QStringLiteral("Your customer database needs a special setup. Tell us which one you use and our team "
                              "will connect it for you.");
    if (c == QLatin1String("pos"))
        return QStringLiteral("Your billing or POS system needs a special setup. Tell us which one you use and our "
                              "team will connect it for you.");
    if (c == QLatin1String("camera_iot"))
        return QStringLiteral("Cameras need a special setup. Our engineering team will reach out to help you get "
                              "connected.");
    return QStringLiteral(
        "This needs a special setup. Tell us more and our team will reach out to connect it for you.");
}

ModuleRow::ModuleRow(const CapabilityEntry &entry, bool disabled, bool striped, TextEditingController *note,
                     std::function<void()> onPick, std::function<void()> onExpand, QWidget *parent)
    : QWidget(parent), m_entry(entry), m_disabled(disabled), m_striped(striped), m_onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("module-row-") + entry.id);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kRowPadH, kRowPadV, kRowPadH, kRowPadV);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space8);
    m_check = new ModuleRowCheck(this);
    m_check->setObjectName(QStringLiteral("moduleRowCheck"));
    m_check->setEntry(entry.displayName, tagOf(entry), disabled);
    // The row does not change its own state on a click. It reports to the card, which decides and
    // calls setPicked() back.
    connect(m_check, &QAbstractButton::clicked, this, [this] {
        if (!m_disabled && m_onPick)
            m_onPick();
    });
    top->addWidget(m_check, 1);
    m_more = new TextActionButton(QStringLiteral("More info"), std::move(onExpand), this);
    m_more->setObjectName(QStringLiteral("moduleRowMore"));
    top->addWidget(m_more, 0, Qt::AlignVCenter);
    column->addLayout(top);

    m_description = research_ui::plain(entry.description, research_style::body(), this);
    m_description->setObjectName(QStringLiteral("moduleRowDescription"));
    m_description->setContentsMargins(mps::descriptionIndent, AppTheme::space12, 0, 0);
    research_ui::setMuted(m_description, disabled ? &AppTheme::txtTertiary : &AppTheme::txtSecondary);
    // The description is part of the tap area.
    m_description->installEventFilter(this);
    if (!disabled)
        m_description->setCursor(Qt::PointingHandCursor);
    m_description->hide();
    column->addWidget(m_description);

    // Both are needed: the entry must ask for assisted setup and the card must have a text
    // controller for it. Other rows have no note, so m_note stays null and is checked before use.
    if (entry.requiresAssistedSetup && note) {
        m_note = new QWidget(this);
        m_note->setObjectName(QStringLiteral("assistedSetupNote"));
        auto *noteColumn = new QVBoxLayout(m_note);
        // The indents are measured from the row's edge, but the row's own column has already added
        // its padding, so that part is taken off again.
        noteColumn->setContentsMargins(mps::noteIndentLeft - kRowPadH, AppTheme::space12,
                                       mps::noteIndentRight - kRowPadH, mps::noteIndentRight - kRowPadV);
        noteColumn->setSpacing(AppTheme::space12);
        m_noteExplanation = research_ui::plain(noteExplanation(entry.assistedCategory), research_style::body(), m_note);
        m_noteExplanation->setObjectName(QStringLiteral("assistedSetupExplanation"));
        research_ui::setMuted(m_noteExplanation, &AppTheme::txtSecondary);
        noteColumn->addWidget(m_noteExplanation);
        m_noteField = research_ui::editor(noteQuestion(entry.assistedCategory), 2, 4, m_note);
        m_noteField->setObjectName(QStringLiteral("assistedSetupField"));
        // Connected before bind(). Qt runs the slots of a signal in the order they were connected,
        // so anything bind() attaches to textChanged runs after the text has been cut to the
        // limit.
        limitLength(m_noteField, noteLimit);
        research_ui::bind(m_noteField, note);
        noteColumn->addWidget(new NoteFieldBox(m_noteField, m_note));
        m_note->hide();
        column->addWidget(m_note);
    }

    m_anim = new QVariantAnimation(this);
    m_anim->setDuration(mps::changeMs);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toReal();
        m_check->setTickProgress(m_progress);
        update();
    });
}

QColor ModuleRow::targetBackground() const
{
    if (isTinted())
        return blend(AppTheme::bgCard(this), AppTheme::accentAdapted(AppTheme::accent(), this), mps::pickedTintAlpha);
    return m_striped ? AppTheme::bgSecondary(this) : AppTheme::bgCard(this);
}

void ModuleRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor base = m_striped ? AppTheme::bgSecondary(this) : AppTheme::bgCard(this);
    const QColor tint =
        blend(AppTheme::bgCard(this), AppTheme::accentAdapted(AppTheme::accent(), this), mps::pickedTintAlpha);
    // Progress 0 gives the plain or striped colour and 1 the tint. At those ends the result agrees
    // with targetBackground() for a row at rest.
    p.fillRect(rect(), blend(base, tint, m_progress));
}

bool ModuleRow::eventFilter(QObject *watched, QEvent *event)
{
    // A label has no click signal, so a left release inside it counts as a tap. The release must
    // still be over the label, so dragging off it cancels. A disabled row lets the event pass.
    if (watched == m_description && event->type() == QEvent::MouseButtonRelease && !m_disabled) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_description->rect().contains(mouse->position().toPoint())) {
            if (m_onPick)
                m_onPick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ModuleRow::setPicked(bool picked)
{
    const bool first = m_anim->state() == QAbstractAnimation::Stopped && m_progress == 0 && !m_picked;
    m_picked = picked;
    m_check->setPicked(picked);
    // Hiding the note does not lose its text, since the controller belongs to the card.
    if (m_note)
        m_note->setVisible(picked);
    const qreal target = isTinted() ? 1.0 : 0.0;
    if (first || !isVisible()) {
        // Built or hidden: no change to watch.
        m_anim->stop();
        m_progress = target;
        m_check->setTickProgress(target);
        update();
        return;
    }
    // Starts from the progress reached so far. A row picked again while its tint is fading, say at
    // 0.4, goes from 0.4 up to 1 without a jump.
    m_anim->stop();
    m_anim->setStartValue(m_progress);
    m_anim->setEndValue(target);
    m_anim->start();
}

void ModuleRow::setExpanded(bool expanded)
{
    m_more->setText(expanded ? QStringLiteral("Less") : QStringLiteral("More info"));
    // An entry without a description still switches its button text, but no empty block opens
    // under the row.
    m_description->setVisible(expanded && !m_entry.description.isEmpty());
}

// ---- ModulePickerCard ----

ModulePickerCard::ModulePickerCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent)
    : QWidget(parent), m_descriptor(std::move(descriptor)), m_onCommit(std::move(onCommit)), m_api(this)
{
    setObjectName(QStringLiteral("ModulePickerCard"));
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(AppTheme::space16);
    rebuild();
    runDetached(load(), this, kTag);
}

ModulePickerCard::~ModulePickerCard() = default;

// Coming soon blocks a row unless the entry can be had through assisted setup, which the user may
// ask for already.
bool ModulePickerCard::isDisabled(const CapabilityEntry &entry)
{
    return entry.status == CapabilityStatus::comingSoon && !entry.requiresAssistedSetup;
}

QList<PamperingHook> ModulePickerCard::resolvePamperingHooks(const QJsonObject &config)
{
    QList<PamperingHook> hooks;
    const QJsonValue value = config.value(QLatin1String("pamperingHooks"));
    // A missing key gives an undefined value, which is not an array, so it ends here as well.
    // Array items that are not objects are skipped.
    if (!value.isArray())
        return hooks;
    for (const QJsonValue &item : value.toArray()) {
        if (item.isObject())
            hooks.append(PamperingHook::fromJson(item.toObject()));
    }
    return hooks;
}

QList<PickerSection> ModulePickerCard::sections(const QList<CapabilityEntry> &entries)
{
    const auto &groups = outcomeGroups();
    // One list for each group and one more at the end for entries whose group matches none of
    // them.
    QList<QList<CapabilityEntry>> lists(groups.size() + 1);
    for (const CapabilityEntry &entry : entries) {
        // An entry that cannot be picked is left out, unless it is coming soon: those are shown as
        // a preview.
        if (!entry.isUserPickable && entry.status != CapabilityStatus::comingSoon)
            continue;
        qsizetype at = groups.size();
        for (qsizetype i = 0; i < groups.size(); ++i) {
            if (entry.outcomeGroup == groups.at(i).first) {
                at = i;
                break;
            }
        }
        lists[at].append(entry);
    }
    // Default picks come first, then other entries, then coming soon ones. Coming soon is tested
    // first, so it outweighs a default pick. The stable sort keeps catalogue order within a rank:
    // A plain, B default, C coming soon, D default becomes B, D, A, C.
    const auto rank = [](const CapabilityEntry &e) {
        if (e.status == CapabilityStatus::comingSoon)
            return 2;
        return e.defaultChecked ? 0 : 1;
    };
    QList<PickerSection> out;
    for (qsizetype i = 0; i < lists.size(); ++i) {
        QList<CapabilityEntry> &list = lists[i];
        if (list.isEmpty())
            continue;
        std::stable_sort(list.begin(), list.end(),
                         [&rank](const CapabilityEntry &a, const CapabilityEntry &b) { return rank(a) < rank(b); });
        out.append({i < groups.size() ? groups.at(i).second : QStringLiteral("MORE WAYS WE HELP"), list});
    }
    return out;
}

QCoro::Task<void> ModulePickerCard::load()
{
    // The card can be destroyed while the request waits. Both the normal path and the handler
    // check this pointer before they touch a member.
    QPointer<ModulePickerCard> self(this);
    // Set before the rebuild, which then shows the skeleton. On a retry the old error is cleared
    // too, so a failed second try starts from the same state as the first.
    m_loading = true;
    m_error.reset();
    rebuild();
    try {
        auto request = m_api.generateModulePicker();
        const ModulePickerCatalog catalog = co_await std::move(request);
        if (!self)
            co_return;
        QList<CapabilityEntry> entries;
        for (const ModulePickerCatalogEntry &entry : catalog.entries)
            entries.append(CapabilityEntry::fromWire(entry));
        // The state is filled before the loading flag drops, because the rebuild that follows
        // reads entries, picks and controllers. An exception while converting an entry also ends
        // in the handler below.
        applyCatalog(entries);
        m_loading = false;
        rebuild();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        qDebug().noquote() << QStringLiteral("[ModulePickerCard] load failed: ") + QString::fromUtf8(e.what());
        // The text of the exception goes to the log and is kept here; the user sees a general
        // sentence and a retry button.
        m_error = QString::fromUtf8(e.what());
        m_loading = false;
        rebuild();
    }
}

void ModulePickerCard::applyCatalog(const QList<CapabilityEntry> &entries)
{
    m_entries = entries;
    // The skeleton is on screen when this runs, so no row in m_rows is bound to the controllers
    // deleted here.
    qDeleteAll(m_controllers);
    m_controllers.clear();
    for (const CapabilityEntry &entry : entries) {
        // A repeated id keeps its first controller. Inserting again would replace it in the map
        // and leave the earlier one out of reach until the card goes.
        if (entry.requiresAssistedSetup && !m_controllers.contains(entry.id))
            m_controllers.insert(entry.id, new TextEditingController(QString(), this));
    }
    // A new catalogue sets the picks back to its defaults, in catalogue order and each id once.
    // Later picks are appended, and the answer keeps this order.
    m_picked.clear();
    for (const CapabilityEntry &entry : entries) {
        if (entry.defaultChecked && !m_picked.contains(entry.id))
            m_picked.append(entry.id);
    }
}

void ModulePickerCard::onTogglePick(const CapabilityEntry &entry)
{
    if (isDisabled(entry))
        return;
    if (m_picked.contains(entry.id))
        m_picked.removeAll(entry.id);
    else
        m_picked.append(entry.id);
    // Updates the one row instead of rebuilding, so the other rows and the text cursor in a note
    // stay as they are.
    if (ModuleRow *r = m_rows.value(entry.id))
        r->setPicked(m_picked.contains(entry.id));
    syncContinue();
}

void ModulePickerCard::onToggleExpand(const CapabilityEntry &entry)
{
    // remove() tells whether the id was there, so one call both closes an open row and detects a
    // closed one. Disabled entries can be opened too.
    if (!m_expanded.remove(entry.id))
        m_expanded.insert(entry.id);
    if (ModuleRow *r = m_rows.value(entry.id))
        r->setExpanded(m_expanded.contains(entry.id));
}

void ModulePickerCard::handleContinue()
{
    QHash<QString, CapabilityEntry> byId;
    for (const CapabilityEntry &entry : std::as_const(m_entries))
        byId.insert(entry.id, entry);
    // Plain picks go into the answer; assisted ones become a request to the team instead. Picks a,
    // b and c, where b needs assisted setup in category "crm", give the answer a, c and one
    // request for "crm".
    QStringList answer;
    for (const QString &id : std::as_const(m_picked)) {
        const auto it = byId.constFind(id);
        if (it == byId.constEnd() || !it->requiresAssistedSetup) {
            answer.append(id);
            continue;
        }
        // Without a category there is nothing to request, so the pick goes neither into a request
        // nor into the answer.
        if (!it->assistedCategory || it->assistedCategory->isEmpty())
            continue;
        // Once per card: a Continue after a failed save must not ask the team again.
        const QString category = *it->assistedCategory;
        if (m_requestedCategories.contains(category))
            continue;
        m_requestedCategories.insert(category);
        const TextEditingController *note = m_controllers.value(id);
        // The note is read at the moment of Continue and trimmed; a note left blank is sent as an
        // empty text and does not hold up the request.
        const QString vendor = note ? note->text().trimmed() : QString();
        // The null context keeps the request from being tied to this card, which may be gone
        // before the reply arrives.
        runDetached(requestAssisted(category, vendor), nullptr, kTag);
    }
    SubstepResult result;
    // The list may be empty when all picks need assisted setup; the commit is made all the same.
    result.editedOutputs = QJsonObject{{QStringLiteral("picked"), QJsonArray::fromStringList(answer)}};
    if (m_onCommit)
        m_onCommit(result);
}

void ModulePickerCard::syncContinue()
{
    // The button exists in the catalogue view only, so the pointer is null while loading or after
    // an error. An assisted pick alone is enough to enable it.
    if (m_continue)
        m_continue->setEnabled(!m_picked.isEmpty());
}

void ModulePickerCard::rebuild()
{
    while (QLayoutItem *item = m_root->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Deleted later, not at once: Retry calls load(), which rebuilds while the button's
            // own click is still being handled. Hidden now, because a widget out of the layout
            // would otherwise stay painted in its old place until then.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The old widgets still exist until the event loop deletes them, so these pointers would not
    // become null by themselves in time.
    m_rows.clear();
    m_headers.clear();
    m_continue.clear();
    m_retry.clear();

    // Loading is tested before the error, and both return early, so exactly one view is built in
    // each pass.
    if (m_loading) {
        m_root->addWidget(new OnboardingSkeleton(this));
        return;
    }
    if (m_error) {
        auto *box = new QWidget(this);
        box->setObjectName(QStringLiteral("modulePickerError"));
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, AppTheme::space24, 0, AppTheme::space24);
        column->setSpacing(AppTheme::space12);
        QLabel *text = research_ui::plain(QStringLiteral("I couldn't load the setup options. Please try again."),
                                          research_style::body(), box);
        text->setAlignment(Qt::AlignHCenter);
        column->addWidget(text);
        m_retry = new TextActionButton(
            QStringLiteral("Retry"), [this] { runDetached(load(), this, kTag); }, box);
        m_retry->setObjectName(QStringLiteral("modulePickerRetry"));
        column->addWidget(m_retry, 0, Qt::AlignHCenter);
        m_root->addWidget(box);
        return;
    }

    const QList<PamperingHook> hooks = resolvePamperingHooks(m_descriptor.config);
    // The filtered list decides only whether the strip is added, so that no empty strip takes up
    // space; the strip itself is given the full list.
    if (!PamperingHookStrip::filterAndCap(hooks).isEmpty())
        m_root->addWidget(new PamperingHookStrip(hooks, this));

    auto *surface = new ResearchSurface(false, this);
    surface->setObjectName(QStringLiteral("modulePickerSurface"));
    auto *column = new QVBoxLayout(surface);
    const int pad = AppTheme::space20;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(0);
    column->addWidget(research_ui::plain(QStringLiteral("Here's what I've set up to work on for you"),
                                         research_style::title(), surface));
    column->addSpacing(AppTheme::space6);
    QLabel *line = research_ui::plain(QStringLiteral("These power the outcomes you picked. Toggle anything."),
                                      research_style::body(), surface);
    research_ui::setMuted(line, &AppTheme::txtSecondary);
    column->addWidget(line);
    for (const PickerSection &section : sections(m_entries)) {
        column->addSpacing(AppTheme::space20);
        QLabel *header = research_ui::plain(section.heading, headerStyle(), surface);
        header->setObjectName(QStringLiteral("modulePickerSection"));
        research_ui::setMuted(header, &AppTheme::txtTertiary);
        m_headers.append(header);
        column->addWidget(header);
        column->addSpacing(AppTheme::space12);
        auto *list = new ModuleList(surface);
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (qsizetype i = 0; i < section.entries.size(); ++i) {
            // A copy, because the callbacks below capture it and outlive the section list, which
            // is gone after this loop.
            const CapabilityEntry entry = section.entries.at(i);
            // Stripes restart in each section: rows 0 and 2 are plain, 1 and 3 striped. The
            // controller is null for entries without assisted setup, which is how the row knows to
            // build no note.
            auto *row = new ModuleRow(
                entry, isDisabled(entry), i % 2 == 1, m_controllers.value(entry.id),
                [this, entry] { onTogglePick(entry); }, [this, entry] { onToggleExpand(entry); }, list);
            // New rows take their state from the card, so a rebuild keeps picks and open
            // descriptions. The row is not visible yet, so it takes its final look without
            // animation.
            row->setPicked(m_picked.contains(entry.id));
            row->setExpanded(m_expanded.contains(entry.id));
            m_rows.insert(entry.id, row);
            rows->addWidget(row);
        }
        column->addWidget(list);
    }
    column->addSpacing(AppTheme::space20);
    m_continue = new PrimaryButton(
        QStringLiteral("Continue"), [this] { handleContinue(); }, surface);
    m_continue->setObjectName(QStringLiteral("modulePickerContinue"));
    column->addWidget(m_continue, 0, Qt::AlignRight);
    // A fresh button knows nothing of the picks, so it has to be matched to them before it is
    // shown.
    syncContinue();
    m_root->addWidget(surface);
}

} // namespace solmek
