/*
 * Turns a pending action's JSON into display text and a choice of view, and builds the labels,
 * cards and buttons that the detail page's views are put together from. The readers rest on
 * textOf, which lets callers test isEmpty() instead of checking JSON types. viewFor looks at the
 * payload first and at the action type second. Each view ends in a footer that depends on isFinal:
 * processedCard reports a settled action, while an open one gets buttons whose behaviour is
 * attached through the page's BusyTracker. Widgets built without a parent belong to nobody until
 * the caller puts them into a layout.
 */
#include "features/pending_actions/pending_action_blocks.h"

#include "features/pending_actions/pending_action_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_surface_label.h"
#include "kit/painted_glyph.h"
#include "kit/svg_asset.h"
#include "kit/text_capitals.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"

#include <QHBoxLayout>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek::PendingActionBlocks {

namespace {

// A rounded box in a fill colour re-read on every paint, so it follows the theme.
class FilledBox : public QWidget {
public:
    using Fill = std::function<QColor(const QWidget *)>;
    // `fill` must hold a callable, since calling an empty std::function throws. It is kept and
    // called long after the builder has returned, so a lambda passed here must capture by value.
    FilledBox(Fill fill, int radius, QWidget *parent = nullptr)
        : QWidget(parent), m_fill(std::move(fill)), m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Without this the painter's default pen would draw a thin outline around the box.
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill(this));
        p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    Fill m_fill;
    int m_radius;
};

// A glyph shown beside a text that says the same.
QWidget *decorativeGlyph(char32_t glyph, int size, const QColor &colour, QWidget *parent)
{
    auto *w = new PaintedGlyph(glyph, size, colour, parent);
    DecorativeGlyph::mark(w);
    return w;
}

} // namespace

// The base of the other readers. A bool reads "true" or "false", the number 5 reads "5", and a
// list or object becomes JSON on one line, such as [1,"a"]. Null and missing can't be told apart
// in the result, so a caller that needs the difference has to check the value itself.
QString textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: return {};
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3, and 1500 as 1500.
    // From 1e15 upwards the exponent form appears.
    case QJsonValue::Double: return QString::number(value.toDouble(), 'g', 15);
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

// Only a missing or null type gets the default; an empty text stays empty. viewFor sends both to
// the post view, as neither is in its table.
QString actionType(const QJsonObject &action)
{
    const QJsonValue type = action.value(QStringLiteral("actionType"));
    if (type.isUndefined() || type.isNull())
        return QStringLiteral("BROADCAST_POST");
    return textOf(type).toUpper();
}

// A payload that is missing or not an object becomes an empty object, so readers can look up keys
// without checking it first.
QJsonObject payloadOf(const QJsonObject &action) { return action.value(QStringLiteral("payload")).toObject(); }

// The comparison is exact and in upper case. Every other status, an empty one included, counts as
// open and leads to buttons instead of the processed card.
bool isFinal(const QString &status)
{
    return status == QLatin1String("APPROVED") || status == QLatin1String("REJECTED") ||
           status == QLatin1String("EXPIRED");
}

PendingActionView viewFor(const QJsonObject &action)
{
    const QJsonArray recipients = payloadOf(action).value(QStringLiteral("recipients")).toArray();
    // Recipients outrank the type: an EMAIL_REPLY whose payload lists one recipient object opens
    // the recipients view. A list of plain texts does not count, so the search goes on until it
    // finds an object or ends.
    for (const QJsonValue &r : recipients) {
        if (r.isObject())
            return PendingActionView::recipients;
    }
    using V = PendingActionView;
    // Built once, on the first call. The keys must be upper case because actionType returns upper
    // case; "dm_reply" in the action therefore still matches. Several calendar types share a view,
    // and their builders take the type as an argument to tell them apart.
    static const QHash<QString, V> byType{
        {QStringLiteral("COMMENT_REPLY"), V::commentReply},
        {QStringLiteral("DM_REPLY"), V::dmReply},
        {QStringLiteral("REVIEW_REPLY"), V::reviewReply},
        {QStringLiteral("EMAIL_REPLY"), V::emailReply},
        {QStringLiteral("GENERIC"), V::generic},
        {QStringLiteral("DECISION_DRAFT"), V::decisionDraft},
        {QStringLiteral("AD_SPEND_CHANGE"), V::adSpendChange},
        {QStringLiteral("BUDGET_SHIFT"), V::budgetShift},
        {QStringLiteral("CALENDAR_RSVP"), V::inviteAnswer},
        {QStringLiteral("CALENDAR_PROPOSE_NEW_TIME"), V::inviteAnswer},
        {QStringLiteral("CALENDAR_CONFLICT"), V::calendarConflict},
        {QStringLiteral("CALENDAR_CREATE"), V::calendarAction},
        {QStringLiteral("CALENDAR_UPDATE"), V::calendarAction},
        {QStringLiteral("CALENDAR_DELETE"), V::calendarAction},
    };
    // The post view serves BROADCAST_POST as well as any type not listed above.
    return byType.value(actionType(action), V::post);
}

// A value that is not an array runs through an empty loop. Example: ["a", null, "", 7] gives "a"
// and "7", as null reads as empty and the number takes its text form.
QStringList asStringList(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &entry : value.toArray()) {
        const QString text = textOf(entry);
        if (!text.isEmpty())
            out.append(text);
    }
    return out;
}

// Missing and null are tested first because textOf would turn them into an empty text. Only the
// top level is split into lines: {"b": {"c": 1}, "a": 2} gives "a: 2" and then "b: {"c":1}", as
// QJsonObject iterates in key order. An empty object gives an empty text, not "(no payload)".
QString stringifyPayload(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("(no payload)");
    if (value.isString())
        return value.toString();
    if (value.isObject()) {
        QStringList lines;
        // The copy is needed for the loop: begin() and end() must come from the same object, and
        // each toObject() call returns a new one.
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            lines.append(it.key() + QStringLiteral(": ") + textOf(it.value()));
        return lines.join(QLatin1Char('\n'));
    }
    return textOf(value);
}

QString contentText(const QJsonObject &action)
{
    const QJsonValue content = action.value(QStringLiteral("content"));
    if (content.isObject()) {
        const QJsonObject object = content.toObject();
        for (const QString &key : {QStringLiteral("text"), QStringLiteral("caption")}) {
            // A null text moves on to the caption, but an empty text is an answer and ends the
            // search: {"text": "", "caption": "Hi"} gives an empty copy.
            const QJsonValue v = object.value(key);
            if (!v.isUndefined() && !v.isNull())
                return textOf(v);
        }
        // An object with neither key reads as empty; falling through to textOf would show its raw
        // JSON as the post's copy.
        return {};
    }
    return textOf(content);
}

// The configured name is shown as written, while the bare platform key is upper-cased: "blog"
// becomes "BLOG".
QString platformName(const QJsonObject &action)
{
    const QJsonValue name =
        action.value(QStringLiteral("platformConfig")).toObject().value(QStringLiteral("platformName"));
    if (!name.isUndefined() && !name.isNull())
        return textOf(name);
    const QString platform = textOf(action.value(QStringLiteral("platform")));
    if (!platform.isEmpty())
        return platform.toUpper();
    return QStringLiteral("Platform");
}

// `strong` takes precedence over `secondary` for the font, but `secondary` still sets the colour,
// so both together give the caption style in the secondary colour.
QWidget *textLabel(const QString &text, bool strong, bool secondary, QWidget *parent)
{
    const PendingActionStyle style = PendingActionStyle::forWidget(parent);
    auto *label = new ElegantSurfaceLabel(text, strong ? style.caption : (secondary ? style.meta : style.body),
                                          secondary ? AppTheme::txtSecondary : AppTheme::txtPrimary, parent);
    label->setWordWrap(true);
    // A label guesses the format by default; with plain text forced, a message holding "<b>hi</b>"
    // is shown as typed instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QWidget *textBox(const QString &text, QWidget *parent)
{
    auto *box = new FilledBox([](const QWidget *w) { return PendingActionStyle::forWidget(w).boxFill; },
                              PendingActionStyle::boxRadius, parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12);
    layout->addWidget(textLabel(text, false, false, box));
    return box;
}

QWidget *card(QWidget *content, QWidget *parent)
{
    const int inset = PendingActionStyle::cardInset;
    auto *c = new ElegantCard(content, QMargins(inset, inset, inset, inset), ElegantElevation::standard, parent);
    return c;
}

QWidget *platformGlyph(const QString &key, const QColor &colour, int size, QWidget *parent)
{
    const std::optional<QString> asset = providerIconAsset(key);
    // Two cases end in the globe below: a key without an asset, and an asset that resolves to
    // nothing. The caller therefore always gets a widget.
    if (asset && !SvgAsset::resolve(*asset).isEmpty()) {
        auto *label = new QLabel(parent);
        label->setFixedSize(size, size);
        // The ratio is read once, when the pixmap is made, and is 1.0 without a parent. The colour
        // is fixed then too, unlike that of a FilledBox.
        const qreal ratio = parent ? parent->devicePixelRatioF() : 1.0;
        label->setPixmap(SvgAsset::render(*asset, QSize(size, size), colour, ratio));
        DecorativeGlyph::mark(label);
        return label;
    }
    return decorativeGlyph(Glyph::globe, size, colour, parent);
}

// Tile, texts and badge share one row inside a card. An empty subtitle or badge gets no widget at
// all, so no gap or empty box is left behind.
QWidget *actionTypeHeader(const QString &title, char32_t glyph, const QString &subtitle, const QString &badge,
                          QWidget *parent)
{
    const PendingActionStyle style = PendingActionStyle::forWidget(parent);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space12);
    const QColor accent = style.headerAccent;
    // The accent is captured by value because the fill runs at each paint, after `style` and this
    // function's locals are gone.
    auto *tile = new FilledBox([accent](const QWidget *w) { return AppTheme::accentBgTint(accent, w); },
                               AppTheme::radiusMenu, row);
    tile->setFixedSize(PendingActionStyle::headerTile, PendingActionStyle::headerTile);
    auto *tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    // The accent itself is too dark to read on the dark theme's tint.
    tileLayout->addWidget(decorativeGlyph(glyph, 20, AppTheme::accentText(accent, 1.0, parent), tile), 0,
                          Qt::AlignCenter);
    // Aligned to the top, as a tile of fixed size would otherwise be centred against a title that
    // wraps onto several lines.
    layout->addWidget(tile, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    auto *titleLabel = new ElegantSurfaceLabel(title, style.title, AppTheme::txtPrimary, row);
    titleLabel->setObjectName(QStringLiteral("pendingActionHeaderTitle"));
    titleLabel->setWordWrap(true);
    texts->addWidget(titleLabel);
    if (!subtitle.isEmpty())
        texts->addWidget(paintInCapitals(textLabel(subtitle, false, true, row)));
    // The stretch gives the texts all the spare width and so pushes the badge to the right edge.
    layout->addLayout(texts, 1);
    if (!badge.isEmpty()) {
        auto *badgeBox = new FilledBox([accent](const QWidget *w) { return AppTheme::accentBgTint(accent, w); },
                                       AppTheme::radiusSmall, row);
        auto *badgeLayout = new QHBoxLayout(badgeBox);
        badgeLayout->setContentsMargins(AppTheme::space8, AppTheme::space4, AppTheme::space8, AppTheme::space4);
        auto *badgeLabel = new ElegantSurfaceLabel(
            badge, style.badge, [accent](const QWidget *w) { return AppTheme::accentText(accent, 1.0, w); }, badgeBox);
        badgeLabel->setObjectName(QStringLiteral("pendingActionHeaderBadge"));
        badgeLayout->addWidget(badgeLabel);
        layout->addWidget(badgeBox, 0, Qt::AlignTop);
    }
    return card(row, parent);
}

QWidget *processedCard(const QString &status, bool postForm, QWidget *parent)
{
    const PendingActionStyle style = PendingActionStyle::forWidget(parent);
    // The expired case is the starting point, and only APPROVED and REJECTED replace it. Any other
    // status would thus read as expired, which is why callers ask isFinal before coming here.
    // `postForm` has no effect on the other two cases.
    char32_t glyph = Glyph::clock;
    QColor ink = postForm ? style.postExpiredInk : style.expiredInk;
    QString text = QStringLiteral("This action has expired");
    if (status == QLatin1String("APPROVED")) {
        glyph = Glyph::circleCheck;
        ink = style.approvedInk;
        text = QStringLiteral("This action has been approved");
    } else if (status == QLatin1String("REJECTED")) {
        glyph = Glyph::circleX;
        ink = style.declinedInk;
        text = QStringLiteral("This action was declined");
    }
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space12);
    layout->addWidget(decorativeGlyph(glyph, 24, ink, row));
    auto *label = textLabel(text, true, false, row);
    label->setObjectName(QStringLiteral("pendingActionProcessedText"));
    layout->addWidget(label, 1);
    QWidget *c = card(row, parent);
    c->setObjectName(QStringLiteral("pendingActionProcessedCard"));
    return c;
}

// Does not check for an empty text; a caller with an optional draft, such as nextCard in the
// calendar views, has to test it first.
QWidget *draftMessageBlock(const QString &text, QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space8);
    layout->addWidget(textLabel(QStringLiteral("What I'd send"), true, false, block));
    layout->addWidget(textBox(text, block));
    return block;
}

// `isLoading` is read once, while the button is being built; the button does not follow later
// changes of the caller's state.
CleanButton *actionButton(char32_t glyph, const QString &label, std::function<void()> action, bool isLoading,
                          QWidget *parent)
{
    auto *button = new CleanButton(label, {}, CleanButtonVariant::outline, parent);
    button->setFillWidth(true);
    button->setGlyph(isLoading ? Glyph::loaderCircle : glyph);
    // While loading, the button gets an empty callback, so the action can't be started a second
    // time. The empty function is spelled out because a conditional expression does not accept
    // bare braces.
    button->setOnPressed(isLoading ? std::function<void()>() : std::move(action));
    return button;
}

// Both buttons are created without an action; the tracker receives the action together with the
// button. `tracker.track` must be set, as calling an empty std::function throws. The equal stretch
// keeps the two buttons the same width.
QWidget *approveRejectRow(const QString &approveLabel, const QString &busyLabel, std::function<void()> approve,
                          std::function<void()> decline, const BusyTracker &tracker, QWidget *parent)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space12);
    auto *approveButton = new PrimaryButton(approveLabel, {}, row);
    approveButton->setFillWidth(true);
    approveButton->setObjectName(QStringLiteral("pendingActionApprove"));
    auto *declineButton = new CleanButton(QStringLiteral("Decline"), {}, CleanButtonVariant::outline, row);
    declineButton->setFillWidth(true);
    // One height for the pair: the outline button's own is taller than the primary's.
    declineButton->setFixedHeight(PrimaryButton::kHeight);
    declineButton->setObjectName(QStringLiteral("pendingActionDecline"));
    layout->addWidget(approveButton, 1);
    layout->addWidget(declineButton, 1);
    // Only the approve button changes its label while busy; the empty text for the decline button
    // leaves "Decline" standing.
    tracker.track(approveButton, std::move(approve), busyLabel, false);
    tracker.track(declineButton, std::move(decline), {}, false);
    return card(row, parent);
}

} // namespace solmek::PendingActionBlocks
