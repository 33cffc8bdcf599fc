// The reply views of the detail page: direct message, comment, e-mail and review.
#include "features/pending_actions/pending_action_format.h"
#include "features/pending_actions/pending_action_style.h"
#include "features/pending_actions/pending_action_typed_views.h"
#include "features/pending_actions/pending_action_view_parts.h"
#include "kit/clean_container.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/painted_glyph.h"
#include "kit/text_color.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek::PendingActionTypedViews {

namespace B = PendingActionBlocks;
namespace F = PendingActionFormat;
namespace P = PendingActionViewParts;

namespace {

// Shorthand for a lookup with one key. Callers test the result with isEmpty and never ask whether
// the key exists.
QString text(const QJsonObject &map, const char *key) { return F::firstText(map, {key}); }

QWidget *glyphBeside(char32_t glyph, const QString &label, QWidget *parent = nullptr)
{
    auto *row = new QWidget(parent);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppTheme::space8);
    auto *g = new PaintedGlyph(glyph, PendingActionStyle::platformGlyph, &AppTheme::txtSecondary, row);
    // The label beside the glyph already carries the meaning, so the glyph is marked as
    // decoration.
    DecorativeGlyph::mark(g);
    l->addWidget(g, 0, Qt::AlignTop);
    // The stretch of 1 gives the label all the width the glyph leaves.
    l->addWidget(B::textLabel(label, false, true, row), 1);
    return row;
}

QWidget *draftBox(const QString &draft)
{
    // The placeholder is for display only and is never written into the payload or a draft.
    return B::textBox(draft.isEmpty() ? QStringLiteral("(no draft text)") : draft);
}

// Shared end of the message, comment and review views. The e-mail view builds its own, because its
// send button runs a separate callback.
QWidget *footer(const QString &status, const QString &approveLabel, const Handlers &h)
{
    // A settled action can't be approved or rejected again, so a status card takes the place of
    // the buttons.
    if (B::isFinal(status))
        return B::processedCard(status);
    return B::approveRejectRow(approveLabel, QStringLiteral("Sending..."), h.approve, h.showRejectDialog, h.tracker);
}

// Stands in for the draft box when a WhatsApp reply needs a template. It takes no arguments and
// shows nothing from the payload.
QWidget *templatePickerScaffold()
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppTheme::space12);
    auto *g = new PaintedGlyph(Glyph::fileText, PendingActionStyle::noticeGlyph, &AppTheme::txtSecondary, row);
    DecorativeGlyph::mark(g);
    l->addWidget(g, 0, Qt::AlignTop);
    // The text takes the spare width, which pushes the button to the end of the row.
    l->addWidget(
        B::textLabel(QStringLiteral("Outside the 24-hour reply window. Pick an approved WhatsApp template to use."),
                     false, false, row),
        1);
    // No template list yet: the button is shown without an action.
    auto *choose = new CleanButton(QStringLiteral("Choose"), {}, CleanButtonVariant::outline, row);
    choose->setObjectName(QStringLiteral("pendingActionChooseTemplate"));
    l->addWidget(choose, 0, Qt::AlignVCenter);
    const int inset = AppTheme::space12;
    auto *box = new CleanContainer(row, QMargins(inset, inset, inset, inset), PendingActionStyle::boxRadius);
    // The colour is set through the theme hook and not just once, so the box changes with the
    // light or dark mode.
    followTheme(box, [box] { box->setBackgroundColor(AppTheme::bgSecondary(nullptr)); });
    box->setObjectName(QStringLiteral("pendingActionTemplatePicker"));
    return box;
}

} // namespace

// Puts the server's draft into the text that the e-mail editor shows. buildEmailReplyContent
// doesn't seed by itself, so this has to run before it for the draft to appear.
void seedEmailDraft(const QJsonObject &action, EmailDraft &draft)
{
    const QString draftReply = text(B::payloadOf(action), "draftReplyText");
    // Filled once; later only into an editor the user emptied, never over typed text.
    if (!draft.seeded) {
        draft.text = draftReply;
        // Marked as seeded even when the payload had no draft. Say the first call finds none and
        // the next finds "Hi": the second branch fills it in, as the text is still empty. Once the
        // user has typed "Hello", later calls change nothing.
        draft.seeded = true;
    } else if (draft.text.isEmpty() && !draftReply.isEmpty()) {
        draft.text = draftReply;
    }
}

QWidget *kvRow(const QString &label, const QString &value, int labelWidth, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppTheme::space8);
    QWidget *name = B::textLabel(label, false, true, row);
    // Rows built with the same label width line up their values in one column, however long the
    // labels are.
    name->setFixedWidth(labelWidth);
    // Top alignment keeps the label next to the first line of a value that wraps.
    l->addWidget(name, 0, Qt::AlignTop);
    l->addWidget(B::textLabel(value, false, false, row), 1);
    return row;
}

QWidget *buildDmReplyContent(const QJsonObject &action, const Handlers &h)
{
    // The view is built once from this snapshot of the action. Nothing here listens for later
    // changes, so new data needs a new view.
    const QJsonObject payload = B::payloadOf(action);
    const QString status = B::textOf(action.value(QStringLiteral("status")));
    const QString platform = text(payload, "platform");
    const QString threadId = text(payload, "threadId");
    const QString draft = text(payload, "draftText");
    const QString mode = text(payload, "messageMode");
    // The platform is compared without regard to case, but the mode must match exactly: "WhatsApp"
    // with "template-required" is the template case, while "Template-Required" is not.
    const bool templateCase =
        platform.toLower() == QLatin1String("whatsapp") && mode == QLatin1String("template-required");
    // viewColumn fills this pointer in, so the layout can be used only after that call.
    QVBoxLayout *layout = nullptr;
    QWidget *view = P::viewColumn(QStringLiteral("pendingActionDmReplyView"), &layout);
    layout->addWidget(B::actionTypeHeader(QStringLiteral("Direct message reply"), Glyph::send, platform, status));
    QList<QWidget *> rows;
    const int w = PendingActionStyle::kvLabelWidth;
    // Fields without text get no row, so the list can be empty when it reaches the box.
    if (!threadId.isEmpty())
        rows.append(kvRow(QStringLiteral("Thread ID"), threadId, w));
    if (!mode.isEmpty())
        rows.append(kvRow(QStringLiteral("Send mode"), F::humanizeMessageMode(mode), w));
    layout->addWidget(P::titledBox(QStringLiteral("Thread"), rows));
    // In the template case the picker replaces the draft, so the drafted text isn't shown at all.
    if (templateCase)
        layout->addWidget(P::titledBox(QStringLiteral("Pick a template"), {templatePickerScaffold()}));
    else
        layout->addWidget(P::titledBox(QStringLiteral("My drafted reply"), {draftBox(draft)}));
    // The template case approves as any reply does: no template is chosen or sent.
    layout->addWidget(footer(status, templateCase ? QStringLiteral("Send template") : QStringLiteral("Send reply"), h));
    return view;
}

// Works like the direct message view without the template case: the fields known about the
// comment, then the draft, then the shared footer.
QWidget *buildCommentReplyContent(const QJsonObject &action, const Handlers &h)
{
    const QJsonObject payload = B::payloadOf(action);
    const QString status = B::textOf(action.value(QStringLiteral("status")));
    QVBoxLayout *layout = nullptr;
    QWidget *view = P::viewColumn(QStringLiteral("pendingActionCommentReplyView"), &layout);
    layout->addWidget(
        B::actionTypeHeader(QStringLiteral("Comment reply"), Glyph::messageSquare, text(payload, "platform"), status));
    QList<QWidget *> rows;
    const int w = PendingActionStyle::kvLabelWidth;
    // Pairs of visible label and payload key; their order here is the order of the rows. A new
    // field needs only a new pair.
    const std::pair<const char *, const char *> fields[] = {
        {"From", "commentAuthor"}, {"Comment", "commentId"}, {"On post", "parentPostId"}};
    for (const auto &[label, key] : fields) {
        const QString value = text(payload, key);
        if (!value.isEmpty())
            rows.append(kvRow(QString::fromLatin1(label), value, w));
    }
    // The rows name the author and carry the ids of the comment and the post. The comment's own
    // text isn't among them.
    layout->addWidget(P::titledBox(QStringLiteral("The comment you are replying to"), rows));
    layout->addWidget(P::titledBox(QStringLiteral("My drafted reply"), {draftBox(text(payload, "draftText"))}));
    layout->addWidget(footer(status, QStringLiteral("Send reply"), h));
    return view;
}

QWidget *buildReviewReplyContent(const QJsonObject &action, const Handlers &h)
{
    const QJsonObject payload = B::payloadOf(action);
    const QString status = B::textOf(action.value(QStringLiteral("status")));
    const QString provider = F::humanizeReviewProvider(text(payload, "provider"));
    const QString subject = text(payload, "subjectName");
    // Several fields can arrive under either of two keys. firstText takes them in the order
    // listed, so the first key wins when both hold text.
    const QString author = F::firstText(payload, {"reviewAuthor", "authorName"});
    const QString body = F::firstText(payload, {"reviewBody", "body"});
    const QString date = F::firstText(payload, {"reviewCreatedAt", "vendorCreatedAt"});
    const QString surface = F::surfaceLabel(text(payload, "surface"));
    const QString territory = text(payload, "territory").toUpper();
    const QString vendorUrl = text(payload, "vendorUrl");
    const QString draft = F::firstText(payload, {"draftReplyText", "replyText"});
    // intFromPayload returns an optional that is passed on as it is, so a missing rating isn't
    // turned into 0 on the way to stars.
    const QString stars = F::stars(F::intFromPayload(payload.value(QStringLiteral("rating"))));

    QVBoxLayout *layout = nullptr;
    QWidget *view = P::viewColumn(QStringLiteral("pendingActionReviewReplyView"), &layout);
    layout->addWidget(B::actionTypeHeader(QStringLiteral("Reply to review"), Glyph::star, provider, status));

    // The stars stand to the left of the names and keep their own width; the subject and author
    // share the rest.
    auto *top = new QWidget;
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(AppTheme::space12);
    auto *starsLabel = new ElegantSurfaceLabel(
        stars, PendingActionStyle::forWidget(nullptr).stars, [](const QWidget *) { return AppTheme::accent(); }, top);
    starsLabel->setObjectName(QStringLiteral("pendingActionStars"));
    starsLabel->setAccessibleName(stars);
    topLayout->addWidget(starsLabel, 0, Qt::AlignTop);
    // May stay empty when the payload names neither subject nor author; the stars are shown all
    // the same.
    QList<QWidget *> who;
    if (!subject.isEmpty())
        who.append(B::textLabel(subject, true, false));
    if (!author.isEmpty())
        who.append(B::textLabel(author, false, true));
    topLayout->addWidget(P::stack(who), 1);
    QList<QWidget *> reviewParts{top};
    QList<QWidget *> chips;
    // An empty date skips the formatter and stays empty, so the loop below drops it like any other
    // missing value.
    const QString when = date.isEmpty() ? QString() : F::humanizeReviewDate(date);
    // The order is fixed as surface, territory, date. With no surface, a territory of "de" and a
    // date, two chips appear: "DE" first, then the date.
    for (const QString &chip : {surface, territory, when}) {
        if (!chip.isEmpty())
            chips.append(P::toneChip(chip, ElegantTone::neutral, false));
    }
    // Without chips no flow is added, which avoids an empty strip between the names and the review
    // text.
    if (!chips.isEmpty())
        reviewParts.append(P::chipFlow(chips));
    reviewParts.append(B::textBox(body.isEmpty() ? QStringLiteral("(no review text \u2014 star rating only)") : body));
    // The address is shown as text only: it comes from the review's source.
    if (!vendorUrl.isEmpty())
        reviewParts.append(B::textLabel(vendorUrl, false, true));
    const int inset = PendingActionStyle::cardInset;
    layout->addWidget(new CleanContainer(P::stack(reviewParts), QMargins(inset, inset, inset, inset)));
    // The draft is read-only here, unlike in the e-mail view, where it can be edited before
    // sending.
    layout->addWidget(P::titledBox(QStringLiteral("My drafted reply"), {draftBox(draft)}));
    // Approving sends no text: the draft is approved as the server holds it.
    layout->addWidget(footer(status, QStringLiteral("Send reply"), h));
    return view;
}

// Shows the incoming mail, the reasoning behind the draft, and then either the reply that was sent
// or an editor for it. The draft is taken by reference because the editor writes back into it.
QWidget *buildEmailReplyContent(const QJsonObject &action, const Handlers &h, EmailDraft &draft,
                                std::function<void()> send)
{
    const QJsonObject payload = B::payloadOf(action);
    const QString status = B::textOf(action.value(QStringLiteral("status")));
    const bool final = B::isFinal(status);
    const QString subject = F::firstText(payload, {"subject"}, QStringLiteral("(no subject)"));
    const QString name = F::firstText(payload, {"senderDisplayName", "fromName"});
    const QString organization = text(payload, "senderOrganization");
    const QString senderTitle = text(payload, "senderTitle");
    const QString from = text(payload, "fromAddress");
    const QString snippet = text(payload, "snippet");
    const QString receivedAt = text(payload, "receivedAt");
    // The fallback is upper-cased along with the rest, so "gmail" and a missing platform both show
    // as "GMAIL".
    const QString platform = F::firstText(payload, {"platform"}, QStringLiteral("GMAIL")).toUpper();
    const QString reasoning = text(payload, "reasoningSummary");
    const QString classification = text(payload, "classification");
    // Whether a confidence exists is kept apart from its value, so a confidence of 0 still gets
    // its chip below.
    const std::optional<double> confidence =
        F::confidenceFromPayload(payload.value(QStringLiteral("classificationConfidence")));
    // A missing count becomes 0, and the test for more than 0 then leaves the line out for zero
    // and negative counts alike.
    const qint64 earlier = F::intFromPayload(payload.value(QStringLiteral("threadContextCount"))).value_or(0);
    const QString response = text(payload, "responseText");
    const QString respondedAt = text(payload, "respondedAt");

    QVBoxLayout *layout = nullptr;
    QWidget *view = P::viewColumn(QStringLiteral("pendingActionEmailReplyView"), &layout);
    layout->addWidget(B::actionTypeHeader(subject, Glyph::mail, platform, status));

    // Each part is added only if it has text, and with no parts at all the whole card is left out.
    QList<QWidget *> sender;
    // The name and organization are joined by the formatter, and the line is dropped when the
    // result is empty.
    const QString senderLine = F::composeEmailSenderLine(name, organization);
    if (!senderLine.isEmpty())
        sender.append(B::textLabel(senderLine, true, false));
    if (!senderTitle.isEmpty())
        sender.append(B::textLabel(senderTitle, false, true));
    if (!from.isEmpty())
        sender.append(B::textLabel(from, false, true));
    if (!receivedAt.isEmpty())
        sender.append(glyphBeside(Glyph::clock, F::humanizeReviewDate(receivedAt)));
    if (!snippet.isEmpty())
        sender.append(B::textBox(snippet));
    if (earlier > 0)
        sender.append(B::textLabel(F::earlierMessagesLine(earlier), false, true));
    if (!sender.isEmpty())
        layout->addWidget(P::elegantCard(sender));

    // This list always holds the heading and one sentence, so its card is added without the check
    // the sender card needs.
    QList<QWidget *> reading{new ElegantSectionLabel(QStringLiteral("What I am seeing"))};
    if (reasoning.isEmpty())
        reading.append(B::textLabel(
            QStringLiteral("I drafted a reply for this thread \u2014 review it below before sending."), false, true));
    else
        reading.append(B::textLabel(reasoning));
    QList<QWidget *> chips;
    if (!classification.isEmpty())
        chips.append(P::toneChip(F::humanizeEmailClassification(classification), ElegantTone::info, false));
    // The test asks whether the optional holds a value, not whether that value is above zero.
    if (confidence)
        chips.append(P::toneChip(F::confidenceText(*confidence), ElegantTone::neutral, false));
    if (!chips.isEmpty())
        reading.append(P::chipFlow(chips));
    layout->addWidget(P::elegantCard(reading));

    QList<QWidget *> next{new ElegantSectionLabel(QStringLiteral("What I would do next"))};
    // The sent text appears only when the action is settled and the payload carries it. A response
    // in an action that is still open is not shown.
    if (final && !response.isEmpty()) {
        next.append(B::textLabel(QStringLiteral("I sent this reply"), true, false));
        next.append(B::textBox(response));
        if (!respondedAt.isEmpty())
            next.append(B::textLabel(QStringLiteral("Sent ") + F::humanizeReviewDate(respondedAt), false, true));
    } else {
        next.append(B::textLabel(
            QStringLiteral("Here's the reply I drafted \u2014 edit anything you'd like to change."), false, true));
        ElegantTextFieldOptions options;
        options.label = QStringLiteral("Your reply");
        options.hint = QStringLiteral("Your reply");
        options.minLines = 6;
        options.maxLines = 16;
        // The text lives on the page, so a rebuild or a failed send keeps what was typed.
        EmailDraft *kept = &draft;
        options.onChanged = [kept](const QString &t) { kept->text = t; };
        auto *editor = new ElegantTextField(options);
        editor->setObjectName(QStringLiteral("pendingActionEmailEditor"));
        // The text comes from the draft and not from the payload, so earlier edits return after a
        // rebuild. If setting it reports a change, the callback only stores the same text again.
        editor->setText(draft.text);
        // The field is locked while a send is running, so what is on screen stays what was sent.
        h.watchBusy(editor, [editor](bool busy) { editor->setFieldEnabled(!busy); });
        next.append(editor);
    }
    layout->addWidget(P::elegantCard(next));

    // footer() isn't used here because it is tied to the approve handler, while this view must run
    // the caller's send function.
    if (final) {
        layout->addWidget(B::processedCard(status));
    } else {
        auto *sendButton = new PrimaryButton(QStringLiteral("Send reply"), {});
        sendButton->setFillWidth(true);
        sendButton->setObjectName(QStringLiteral("pendingActionSendReply"));
        auto *skip = new CleanButton(QStringLiteral("Skip"), {}, CleanButtonVariant::outline);
        skip->setFillWidth(true);
        // This is the only use of send, so it can be moved. For a settled action it is never
        // called.
        h.tracker.track(sendButton, std::move(send), QStringLiteral("Sending..."), false);
        // Skipping goes through the same reject dialog that the other reply views open from their
        // footer.
        h.tracker.track(skip, h.showRejectDialog, {}, false);
        const int inset = PendingActionStyle::cardInset;
        layout->addWidget(new CleanContainer(P::equalRow({sendButton, skip}), QMargins(inset, inset, inset, inset)));
    }
    return view;
}

} // namespace solmek::PendingActionTypedViews
