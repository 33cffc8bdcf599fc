/*
 * Lets the user fill in an optional brand kit, then saves and acknowledges it, or acknowledges a
 * skip. The frame is handed rebuild() and bootstrap() as callbacks; bootstrap() reads the default
 * kit, rebuild() chooses between skeleton, form and done card, and save() or skip() ends by asking
 * the frame to return to the walker. The editors themselves hold the typed text and a rebuild()
 * makes empty ones, so while the form is in use refreshLogo() and refreshActions() update it in
 * place. m_busy and m_uploading decide which actions are open.
 */
#include "features/onboarding_plan/onboarding_brand_kit_page.h"

#include "features/onboarding_plan/onboarding_plan_frame.h"
#include "features/onboarding_plan/onboarding_plan_parts.h"
#include "features/onboarding_plan/onboarding_plan_style.h"
#include "kit/elegant_advisory_card.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_section_label.h"
#include "kit/kit_button.h"
#include "kit/progress_indicator.h"
#include "platform/file_picker.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

using Style = OnboardingPlanStyle;
using plan_parts::plain;
const QString kTag = QStringLiteral("OnboardingBrandKitPage");
// Shown when a save or skip fails without a message meant for the user; the exception's own text
// is dropped.
const QString kFailed = QStringLiteral("Something went wrong. Please try again.");

// The filled, outline-free box the form's editors sit in.
class FilledBox : public QWidget {
public:
    explicit FilledBox(QWidget *editor)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(Style::fieldPadding, Style::fieldPadding, Style::fieldPadding, Style::fieldPadding);
        layout->addWidget(editor);
        // Focus given to the box lands in the editor, and paintEvent() asks the same proxy whether
        // to draw the focus outline.
        setFocusProxy(editor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), Style::fieldRadius, Style::fieldRadius);
        p.fillPath(path, AppTheme::bgSecondary(this));
        if (focusProxy() && focusProxy()->hasFocus()) {
            p.setPen(QPen(AppTheme::accentAdapted(AppTheme::accent(), this), 1.5));
            p.drawPath(path);
        }
    }
};

// Transparent editors take the box's fill; the hint is drawn in the tertiary text colour.
void styleEditor(QWidget *editor, const QString &name, const QString &hint)
{
    editor->setAccessibleName(name);
    editor->setAccessibleDescription(hint);
    editor->setFont(AppTheme::bodyMedium().font());
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::PlaceholderText, AppTheme::txtTertiary(editor));
    editor->setPalette(pal);
    editor->setAutoFillBackground(false);
}

QLineEdit *lineField(const QString &name, const QString &hint, const QString &objectName)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setFrame(false);
    edit->setPlaceholderText(hint);
    styleEditor(edit, name, hint);
    return edit;
}

// The tappable logo area: what the logo state is, and a trailing mark.
class LogoArea : public KitButton {
public:
    LogoArea()
    {
        setObjectName(QStringLiteral("logoArea"));
        setFocusPolicy(Qt::StrongFocus);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(Style::logoPadding, Style::logoPadding, Style::logoPadding, Style::logoPadding);
        row->setSpacing(AppTheme::space12);
        m_icon = new QLabel;
        m_icon->setFixedSize(Style::checkSize, Style::checkSize);
        m_text = plain(QString(), AppTheme::bodyMedium());
        m_text->setObjectName(QStringLiteral("logoText"));
        // Presses on the text go through to the button underneath.
        m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_ring = new CircularLoader;
        m_ring->setFixedSize(Style::logoRing, Style::logoRing);
        m_mark = new QLabel;
        m_mark->setFixedSize(Style::glyphSize, Style::glyphSize);
        row->addWidget(m_icon);
        row->addWidget(m_text, 1);
        row->addWidget(m_ring);
        row->addWidget(m_mark);
    }
    // Uploading wins over an existing logo. With a logo and no upload the area shows a green check
    // and a pencil; replacing that logo shows "Uploading...", the upload glyph in the secondary
    // colour and the ring, with the pencil hidden. Without a logo the trailing mark is the
    // add-image glyph. Glyphs are rendered to pixmaps in the current colours, so a theme change
    // needs another call.
    void setState(bool hasLogo, bool uploading)
    {
        const QString text = uploading ? QStringLiteral("Uploading...")
                             : hasLogo ? QStringLiteral("Logo uploaded")
                                       : QStringLiteral("Upload a logo (PNG or SVG)");
        m_text->setText(text);
        // The button's own text is set too, but paintEvent() does not draw it; what is seen comes
        // from the label.
        setText(text);
        setAccessibleName(QStringLiteral("Logo: ") + text);
        const char32_t glyph = hasLogo && !uploading ? Glyph::circleCheck : Glyph::upload;
        const QColor ink = hasLogo && !uploading ? Style::approvedGreen() : AppTheme::txtSecondary(this);
        m_icon->setPixmap(LucideIcon::pixmap(glyph, Style::checkSize, ink, devicePixelRatioF()));
        m_ring->setVisible(uploading);
        m_mark->setVisible(!uploading);
        m_mark->setPixmap(LucideIcon::pixmap(hasLogo ? Glyph::pencil : Glyph::imagePlus, Style::glyphSize,
                                             AppTheme::txtTertiary(this), devicePixelRatioF()));
        // The area ignores taps while a logo uploads.
        setEnabled(!uploading);
        if (uploading)
            setAccessibleDescription(QStringLiteral("Uploading"));
        else
            setAccessibleDescription(QString());
    }
    // The area is as large as its row of labels needs, since it draws no text of its own that
    // could be measured.
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), Style::fieldRadius, Style::fieldRadius);
        p.fillPath(path, AppTheme::bgSecondary(this));
        // The hover tint is left out while the area is disabled during an upload, so it does not
        // look tappable.
        if (isHovered() && isEnabled())
            paintHoverOverlay(p, Style::fieldRadius);
        if (showsFocusRing()) {
            p.setPen(QPen(AppTheme::accentAdapted(AppTheme::accent(), this), 1.5));
            p.drawPath(path);
        }
    }

private:
    QLabel *m_icon = nullptr;
    ElegantSurfaceLabel *m_text = nullptr;
    CircularLoader *m_ring = nullptr;
    QLabel *m_mark = nullptr;
};

QWidget *section(const QString &label, QWidget *control)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    column->addWidget(new ElegantSectionLabel(label));
    column->addWidget(control);
    return box;
}

} // namespace

OnboardingBrandKitPage::OnboardingBrandKitPage(QString routePath, QWidget *parent)
    : QWidget(parent), m_repo(this), m_ackApi(this)
{
    setObjectName(QStringLiteral("onboardingBrandKitPage"));
    // Redrawing on a theme change is switched off here because a rebuild would replace the editors
    // and lose what was typed; the handler below recolours the existing ones instead.
    m_frame = new OnboardingPlanFrame(this, std::move(routePath),
                                      {kTag, [this] { rebuild(); }, [this] { return bootstrap(); }},
                                      {.redrawOnThemeChange = false});
    // The hints and the logo's glyphs take the theme's colours when drawn.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        for (QWidget *editor : std::initializer_list<QWidget *>{m_name, m_voice, m_primary, m_secondary, m_accent}) {
            // The handler can fire while the skeleton or the done card is up, when there may be no
            // editors to style.
            if (editor)
                styleEditor(editor, editor->accessibleName(), editor->accessibleDescription());
        }
        refreshLogo();
    });
    // Comes last because both callbacks work through m_frame, which has to be assigned by then.
    m_frame->start();
}

void OnboardingBrandKitPage::setClock(PollClock &clock) { m_frame->setClock(clock); }

QString OnboardingBrandKitPage::guessImageMime(const QString &fileName)
{
    // The extension is what follows the last dot, in lower case: "Logo.SVG" gives "svg" and
    // image/svg+xml. A name without a dot is taken whole, so "jpg" gives image/jpeg. Anything
    // unrecognised, such as "logo." with its empty extension, falls through to image/png.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
    if (ext == QLatin1String("svg"))
        return QStringLiteral("image/svg+xml");
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (ext == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    return QStringLiteral("image/png");
}

// ---- loading, logo, save and skip ----

QCoro::Task<void> OnboardingBrandKitPage::bootstrap()
{
    // The outcome is held in locals until this pointer has been tested, as the page may be
    // destroyed during the read.
    QPointer<OnboardingBrandKitPage> self(this);
    m_loading = true;
    rebuild();
    std::optional<BrandKit> kit;
    bool failed = false;
    try {
        auto read = m_repo.getDefault();
        kit = co_await std::move(read);
    } catch (const std::exception &) {
        // Not "there is none": a kit may exist, so Save must not make another.
        failed = true;
    }
    if (!self)
        co_return;
    // Three outcomes are kept apart: a kit fills the form, no kit leaves it empty for save() to
    // create one, and a failed read sets m_readFailed, which makes save() refuse. A later
    // successful read clears only the read error and leaves a different message standing.
    m_readFailed = failed;
    if (failed)
        m_error = readFailedText;
    else if (m_error == readFailedText)
        m_error.reset();
    // The fields are created by this rebuild(), now that loading is off, so they can be filled
    // only after it.
    m_loading = false;
    rebuild();
    if (kit) {
        // An empty id is stored as no id, so save() does not try to update a kit with a blank id.
        m_brandKitId = kit->id.isEmpty() ? std::nullopt : std::optional<QString>(kit->id);
        m_name->setText(kit->name);
        m_voice->setPlainText(kit->houseTone.value_or(QString()));
        m_primary->setText(kit->color(QStringLiteral("primary")));
        m_secondary->setText(kit->color(QStringLiteral("secondary")));
        m_accent->setText(kit->color(QStringLiteral("accent")));
        m_logoFileId = kit->logoFileId;
        // The form was drawn before the kit's logo was known, so the logo area has to be
        // refreshed.
        refreshLogo();
    }
}

QCoro::Task<void> OnboardingBrandKitPage::pickLogo()
{
    if (m_uploading)
        co_return;
    QPointer<OnboardingBrandKitPage> self(this);
    std::optional<PickedFile> file;
    try {
        auto pick =
            FilePicker::instance().pickFile(this, {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                                   QStringLiteral("svg"), QStringLiteral("webp")});
        file = co_await std::move(pick);
    } catch (const std::exception &) {
        // A dialog that failed picked nothing.
    }
    // m_uploading is tested again because it is set only after the dialog closes: two calls could
    // both have passed the first test, and the later one must not start a second upload.
    if (!self || !file || m_uploading)
        co_return;
    m_uploading = true;
    refreshLogo();
    refreshActions();
    // Only the picked file goes out, streamed, under its own base name.
    QString name = QFileInfo(file->name).fileName();
    if (name.isEmpty())
        name = QFileInfo(file->path).fileName();
    std::optional<QString> id;
    std::optional<QString> failure;
    try {
        auto upload = m_repo.uploadFile(name, file->path, guessImageMime(name));
        id = co_await std::move(upload);
    } catch (const BrandKitUploadException &e) {
        failure = e.message();
    } catch (const std::exception &) {
        failure = BrandKitRepository::uploadFailed;
    }
    if (!self)
        co_return;
    // A failed upload or one without an id leaves the earlier logo in place. Failures go to a
    // toast, so an error already shown on the form is not overwritten.
    if (id)
        m_logoFileId = id;
    if (failure)
        plan_parts::errorToast(*failure);
    // Cleared before the two refreshes, which read it to enable the logo area and give Save its
    // handler back.
    m_uploading = false;
    refreshLogo();
    refreshActions();
}

// Writes the kit first and then acknowledges it by id. All field values are read before the first
// wait, so typing during the request does not change what is sent. The form is replaced only after
// both calls succeed; on failure it stays with its text and shows the error.
QCoro::Task<void> OnboardingBrandKitPage::save()
{
    // A save waits for the logo: one started mid-upload would leave the new logo out.
    if (m_busy || m_uploading || !m_name)
        co_return;
    if (m_readFailed) {
        m_error = readFailedText;
        refreshActions();
        co_return;
    }
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        m_error = QStringLiteral("Give it a name first.");
        refreshActions();
        co_return;
    }
    QPointer<OnboardingBrandKitPage> self(this);
    m_busy = true;
    m_error.reset();
    refreshActions();
    BrandKitFields fields;
    fields.logoFileId = m_logoFileId;
    QList<QPair<QString, QString>> colors;
    const QPair<const char *, QLineEdit *> colorFields[] = {
        {"primary", m_primary}, {"secondary", m_secondary}, {"accent", m_accent}};
    // Blank colours are left out and the rest keep this order. With "#112233" as primary, spaces
    // as secondary and "#445566" as accent, two pairs go out, primary and accent. If all three are
    // blank, brandColors stays unset instead of becoming an empty list.
    for (const auto &[key, edit] : colorFields) {
        const QString value = edit->text().trimmed();
        if (!value.isEmpty())
            colors.append({QLatin1String(key), value});
    }
    if (!colors.isEmpty())
        fields.brandColors = colors;
    const QString voice = m_voice->toPlainText().trimmed();
    if (!voice.isEmpty())
        fields.houseTone = voice;
    // The kit that was loaded comes first, then one created by an earlier attempt on this page. If
    // a create succeeds but its acknowledgement fails, the next press updates that kit and does
    // not create a second one.
    const std::optional<QString> target = m_brandKitId ? m_brandKitId : m_createdKitId;
    std::optional<QString> error;
    try {
        BrandKit kit;
        if (target) {
            fields.name = name;
            auto write = m_repo.update(*target, fields);
            kit = co_await std::move(write);
        } else {
            auto write = m_repo.create(name, fields);
            kit = co_await std::move(write);
        }
        // Needed inside the try block because m_createdKitId is written next. An exception jumps
        // past it, and a second wait follows, so the check is repeated after the catch clauses.
        if (!self)
            co_return;
        // Recorded before the acknowledgement, since a failure there leaves the function's normal
        // path and the id would be lost to the next attempt.
        if (!target && !kit.id.isEmpty())
            m_createdKitId = kit.id;
        // A kit without an id cannot be acknowledged: report it rather than ack nothing.
        const QString kitId = kit.id.isEmpty() ? target.value_or(QString()) : kit.id;
        if (kitId.isEmpty())
            throw std::runtime_error("The saved brand kit has no id");
        auto ack = m_ackApi.ack(kitId, std::nullopt);
        co_await std::move(ack);
    } catch (const BrandKitAckValidationException &e) {
        error = e.message();
    } catch (const std::exception &) {
        error = kFailed;
    }
    if (!self)
        co_return;
    m_busy = false;
    if (error) {
        m_error = error;
        refreshActions();
        co_return;
    }
    m_done = true;
    m_skipped = false;
    rebuild();
    m_frame->returnToWalkerSoon();
}

// Acknowledges the step with no kit id and the skip flag set, so nothing typed in the form is
// saved. It tests m_busy but not m_uploading: unlike a save, a skip need not wait for the logo.
QCoro::Task<void> OnboardingBrandKitPage::skip()
{
    if (m_busy)
        co_return;
    QPointer<OnboardingBrandKitPage> self(this);
    m_busy = true;
    m_error.reset();
    refreshActions();
    bool ok = false;
    try {
        auto ack = m_ackApi.ack(std::nullopt, true);
        co_await std::move(ack);
        ok = true;
    } catch (const std::exception &) {
        ok = false;
    }
    if (!self)
        co_return;
    m_busy = false;
    if (!ok) {
        m_error = kFailed;
        refreshActions();
        co_return;
    }
    m_done = true;
    m_skipped = true;
    rebuild();
    m_frame->returnToWalkerSoon();
}

// ---- views ----

void OnboardingBrandKitPage::rebuild()
{
    // Made before clear() takes the old widgets away, and kept alive until the function ends, when
    // the new content is in place.
    const FocusKeeper focus(this, m_frame->content());
    m_frame->clear();
    QVBoxLayout *column = m_frame->column();
    // Set before buildSkeleton() asks the frame for its shimmer animation.
    m_frame->setShimmerWanted(m_loading);
    if (m_loading)
        column->addWidget(buildSkeleton());
    else if (m_done)
        column->addWidget(buildDone());
    else
        buildForm(column);
    column->addStretch(1);
}

void OnboardingBrandKitPage::buildForm(QVBoxLayout *column)
{
    column->addWidget(plain(QStringLiteral("Your brand kit"), AppTheme::headlineLarge()));
    column->addSpacing(AppTheme::space8);
    column->addWidget(plain(QStringLiteral("Optional. Give me your logo, colors, and voice and I'll keep your drafts "
                                           "on-brand. You can add this anytime from Setup."),
                            AppTheme::bodyMedium(), AppTheme::txtSecondary));
    column->addSpacing(AppTheme::space24);

    auto *form = new QWidget;
    auto *fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(AppTheme::space20);
    m_name = lineField(QStringLiteral("Name"), QStringLiteral("e.g. Acme Inc."), QStringLiteral("nameField"));
    fields->addWidget(section(QStringLiteral("Name"), new FilledBox(m_name)));
    auto *logo = new LogoArea;
    connect(logo, &QAbstractButton::clicked, this, [this] { runDetached(pickLogo(), this, kTag); });
    m_logoArea = logo;
    fields->addWidget(section(QStringLiteral("Logo"), logo));
    auto *colors = new QWidget;
    auto *colorRow = new QHBoxLayout(colors);
    colorRow->setContentsMargins(0, 0, 0, 0);
    colorRow->setSpacing(AppTheme::space12);
    m_primary = lineField(QStringLiteral("Primary color"), Style::primaryHint(), QStringLiteral("primaryField"));
    m_secondary =
        lineField(QStringLiteral("Secondary color"), Style::secondaryHint(), QStringLiteral("secondaryField"));
    m_accent = lineField(QStringLiteral("Accent color"), Style::accentHint(), QStringLiteral("accentField"));
    for (QLineEdit *edit : {m_primary.data(), m_secondary.data(), m_accent.data()})
        colorRow->addWidget(new FilledBox(edit), 1);
    fields->addWidget(section(QStringLiteral("Colors"), colors));
    auto *voice = new QPlainTextEdit;
    voice->setObjectName(QStringLiteral("voiceField"));
    voice->setFrameShape(QFrame::NoFrame);
    voice->setPlaceholderText(QStringLiteral("Warm, direct, no jargon..."));
    voice->setTabChangesFocus(true);
    // The viewport is a widget of its own inside the text editor; without this its fill could
    // cover the box, since styleEditor() switches off only the editor's.
    voice->viewport()->setAutoFillBackground(false);
    styleEditor(voice, QStringLiteral("Voice"), QStringLiteral("Warm, direct, no jargon..."));
    voice->document()->setDocumentMargin(0);
    // Measured after styleEditor() has set the font, and with the document margin at 0, so the
    // height is whole lines of text: a line spacing of 20 and four lines would give 80.
    voice->setFixedHeight(QFontMetrics(voice->font()).lineSpacing() * Style::voiceLines);
    m_voice = voice;
    fields->addWidget(section(QStringLiteral("Voice"), new FilledBox(voice)));
    auto *card = new ElegantCard(
        form, QMargins(Style::kitCardPadding, Style::kitCardPadding, Style::kitCardPadding, Style::kitCardPadding));
    card->setObjectName(QStringLiteral("kitFormCard"));
    column->addWidget(card);
    column->addSpacing(AppTheme::space24);

    // An empty holder keeps the error's place between card and buttons, so refreshActions() can
    // add or remove the message without rebuilding the form.
    m_errorHolder = new QWidget;
    auto *errorLayout = new QVBoxLayout(m_errorHolder);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_errorHolder);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(AppTheme::space12);
    buttons->addStretch(1);
    m_skipButton = new TextActionButton(QStringLiteral("Skip for now"));
    m_skipButton->setObjectName(QStringLiteral("skipButton"));
    buttons->addWidget(m_skipButton);
    m_saveButton = new PrimaryButton(QStringLiteral("Save and continue"));
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    // Set apart from the visible label, which refreshActions() empties while busy; the button
    // keeps a name for assistive technology.
    m_saveButton->setAccessibleName(QStringLiteral("Save and continue"));
    buttons->addWidget(m_saveButton);
    column->addLayout(buttons);
    // Both calls come after the widgets exist. refreshActions() returns early if a button or the
    // holder is missing, and it is what gives Skip and Save their handlers.
    refreshLogo();
    refreshActions();
}

void OnboardingBrandKitPage::refreshLogo()
{
    if (auto *logo = static_cast<LogoArea *>(m_logoArea.data()))
        logo->setState(bool(m_logoFileId), m_uploading);
}

// Brings the error area and both buttons in line with m_error, m_readFailed, m_busy and
// m_uploading. It can be called at any time and any number of times, as old error widgets are
// removed first and the ring is looked up before one is made.
void OnboardingBrandKitPage::refreshActions()
{
    if (!m_saveButton || !m_skipButton || !m_errorHolder)
        return;
    QLayout *errorLayout = m_errorHolder->layout();
    while (QLayoutItem *item = errorLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // deleteLater() waits for the event loop, so the old card is hidden at once to keep it
            // from showing beside its replacement. The layout item taken out belongs to the caller
            // and is deleted here; spacing items have no widget.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (m_error) {
        auto *card = new ElegantAdvisoryCard(QStringLiteral("Error"), *m_error, ElegantTone::critical);
        // The message may come from an exception, so it is shown literally and markup in it is not
        // interpreted.
        card->textLabel()->setTextFormat(Qt::PlainText);
        card->setObjectName(QStringLiteral("kitError"));
        errorLayout->addWidget(card);
        if (m_readFailed) {
            auto *retry = new CleanButton(
                QStringLiteral("Try again"), [this] { m_frame->reload(); }, CleanButtonVariant::outline);
            retry->setObjectName(QStringLiteral("kitReadRetry"));
            retry->setAccessibleName(QStringLiteral("Try again"));
            // The cast holds because buildForm() gives the holder a QVBoxLayout.
            static_cast<QVBoxLayout *>(errorLayout)->addSpacing(AppTheme::space8);
            errorLayout->addWidget(retry);
            errorLayout->setAlignment(retry, Qt::AlignLeft);
        }
        static_cast<QVBoxLayout *>(errorLayout)->addSpacing(AppTheme::space16);
    }
    m_skipButton->setOnPressed(m_busy ? std::function<void()>() : [this] { runDetached(skip(), this, kTag); });
    // Save is closed during an upload as well as while busy, matching the guard in save(); Skip is
    // closed only while busy.
    const bool canSave = !m_busy && !m_uploading;
    m_saveButton->setOnPressed(canSave ? std::function<void()>([this] { runDetached(save(), this, kTag); })
                                       : std::function<void()>());
    // While busy the ring stands in for the label at the label's width.
    m_saveButton->setFixedWidth(PrimaryButton(QStringLiteral("Save and continue")).sizeHint().width());
    m_saveButton->setText(m_busy ? QString() : QStringLiteral("Save and continue"));
    if (m_uploading)
        m_saveButton->setAccessibleDescription(QStringLiteral("Waiting for the logo to upload"));
    else
        m_saveButton->setAccessibleDescription(QString());
    auto *ring = m_saveButton->findChild<CircularLoader *>(QString(), Qt::FindDirectChildrenOnly);
    if (m_busy && !ring) {
        ring = new CircularLoader(m_saveButton);
        ring->setFixedSize(Style::buttonRing, Style::buttonRing);
        // Centres the ring by hand, as it is not in a layout. With a width of 200 and a ring of
        // 20, x would be 90. The width was fixed above, so it no longer depends on the emptied
        // label.
        ring->move((m_saveButton->width() - Style::buttonRing) / 2, (PrimaryButton::kHeight - Style::buttonRing) / 2);
        // A child added to a parent that is already visible stays hidden until it is shown.
        ring->show();
    } else if (!m_busy && ring) {
        ring->deleteLater();
    }
}

QWidget *OnboardingBrandKitPage::buildSkeleton()
{
    using plan_parts::ShimmerBlock;
    using plan_parts::Sweep;
    QVariantAnimation *anim = m_frame->shimmer();
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("kitSkeleton"));
    box->setAccessibleName(QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new ShimmerBlock(anim, Style::skelTitleH, Style::kitSkelTitleW, Style::blockRadius, Sweep::light));
    column->addSpacing(AppTheme::space8);
    column->addWidget(new ShimmerBlock(anim, Style::skelLineH, std::nullopt, Style::blockRadius, Sweep::light));
    column->addSpacing(AppTheme::space24);
    auto *inner = new QWidget;
    auto *blocks = new QVBoxLayout(inner);
    blocks->setContentsMargins(0, 0, 0, 0);
    blocks->setSpacing(AppTheme::space16);
    // Short, tall, short: the card keeps the form's padding, so its edges hold still when the
    // fields replace the blocks.
    for (const int h : {Style::kitSkelBlockH, Style::kitSkelTallBlockH, Style::kitSkelBlockH})
        blocks->addWidget(new ShimmerBlock(anim, h, std::nullopt, Style::blockRadius, Sweep::light));
    column->addWidget(new ElegantCard(
        inner, QMargins(Style::kitCardPadding, Style::kitCardPadding, Style::kitCardPadding, Style::kitCardPadding)));
    return box;
}

QWidget *OnboardingBrandKitPage::buildDone()
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(plan_parts::glyphLabel(Glyph::circleCheck, Style::approvedGreen(), Style::checkSize), 0,
                   Qt::AlignVCenter);
    // save() and skip() both end here; m_skipped, set just before their rebuild(), chooses the
    // sentence.
    auto *text = plain(m_skipped ? QStringLiteral("Skipped for now. Add it anytime from Setup.")
                                 : QStringLiteral("Saved. I'll keep your drafts on-brand."),
                       AppTheme::labelLarge());
    text->setObjectName(QStringLiteral("doneText"));
    row->addWidget(text, 1);
    auto *card = new ElegantCard(
        box, QMargins(Style::kitDonePadding, Style::kitDonePadding, Style::kitDonePadding, Style::kitDonePadding));
    card->setAccentColor(Style::approvedGreen());
    card->setObjectName(QStringLiteral("doneCard"));
    return card;
}

} // namespace solmek
