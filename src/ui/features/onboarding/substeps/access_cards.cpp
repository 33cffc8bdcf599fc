/*
 * Builds three onboarding cards that collect access: a browser sign-in with a provider, a pasted
 * API key and a picked file. Each constructor reads its settings from the descriptor's config and
 * adds its widgets with addBody(); the result leaves through commitOutputs(). Handlers change a
 * few members and then call the card's sync(), which derives texts, visibility and enabled state
 * from them. The sync() methods use the widgets without null checks, so they may run only after
 * the constructor has made them. Picking a file is a coroutine, so that card can be destroyed
 * while it waits.
 */
#include "config/brand_config.h"
#include "features/onboarding/substeps/substep_card_style.h"
#include "features/onboarding/substeps/substep_cards.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "kit/glyph_button.h"
#include "platform/file_picker.h"
#include "platform/ui_host.h"
#include "services/records/auth_host_url.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Plain text is forced because some texts come from the config, such as the name of an unsupported
// provider; under QLabel's automatic format a value that looks like HTML would be rendered as
// such. Word wrap lets a long text grow downwards instead of demanding one wide line.
ElegantSurfaceLabel *plainLabel(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color,
                                const QString &name, QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Starts empty and explicitly hidden, so showing the card does not reveal it. The owning card's
// sync() makes it visible once it holds text.
ElegantSurfaceLabel *errorLine(QWidget *parent)
{
    auto *label = plainLabel(
        QString(), SubstepCardStyle::caption(), [](const QWidget *) { return SubstepCardStyle::errorRed(); },
        QStringLiteral("substepError"), parent);
    label->hide();
    return label;
}

// A bordered box with rounded corners behind its children.
class BorderedRow : public QWidget {
public:
    explicit BorderedRow(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(AppTheme::bdrLight(this));
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen is centred on its path, so the half-pixel inset keeps the line inside
        // the widget and on whole pixels: a 100 by 40 row gets a path from 0.5 to 99.5 across and
        // from 0.5 to 39.5 down.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), SubstepCardStyle::rowRadius,
                          SubstepCardStyle::rowRadius);
    }
};

// The provider's square badge with its glyph in white.
class ProviderBadge : public QWidget {
public:
    ProviderBadge(QColor colour, char32_t glyph, QWidget *parent) : QWidget(parent), m_colour(colour), m_glyph(glyph)
    {
        // A fixed size keeps the row's layout from stretching the badge out of its square.
        setFixedSize(SubstepCardStyle::badge, SubstepCardStyle::badge);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        p.drawRoundedRect(rect(), SubstepCardStyle::badgeRadius, SubstepCardStyle::badgeRadius);
        LucideIcon::paint(p, rect(), m_glyph, SubstepCardStyle::badgeIcon, SubstepCardStyle::badgeInk());
    }

private:
    QColor m_colour;
    char32_t m_glyph;
};

// The file card's tap target: icon, title and subtitle in a full-width bordered box.
class DropTarget : public KitButton {
public:
    // The width follows the card while the height stays at 96 pixels, the space in which
    // paintEvent() centres the icon and the two text lines.
    explicit DropTarget(QWidget *parent) : KitButton(parent)
    {
        setObjectName(QStringLiteral("file-upload-drop-target"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(96);
    }
    // Replaces the whole content at once. paintEvent() draws from the three members; the button
    // text and the accessible strings are set alongside so that assistive tools report the same
    // state. The closing update() is needed because a change of m_picked alone would not cause a
    // repaint.
    void present(bool picked, const QString &title, const QString &subtitle)
    {
        m_picked = picked;
        m_title = title;
        m_subtitle = subtitle;
        setText(title);
        setAccessibleName(title);
        setAccessibleDescription(subtitle);
        update();
    }
    QString subtitle() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(m_picked ? withAlpha(SubstepCardStyle::fileAccent(), 0.32) : AppTheme::bdrLight(this));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, SubstepCardStyle::rowRadius, SubstepCardStyle::rowRadius);
        if (isHovered() && isEnabled())
            paintHoverOverlay(p, SubstepCardStyle::rowRadius);
        const int icon = SubstepCardStyle::dropIcon;
        // The icon sits one margin from the left edge and is centred vertically. The text begins
        // one margin after the icon and ends one margin before the right edge.
        const QRectF iconRect(SubstepCardStyle::marginX, (height() - icon) / 2.0, icon, icon);
        LucideIcon::paint(p, iconRect, m_picked ? Glyph::fileText : Glyph::upload, icon,
                          m_picked ? AppTheme::accentText(SubstepCardStyle::fileAccent(), 1.0, this)
                                   : AppTheme::txtTertiary(this));
        const qreal x = iconRect.right() + SubstepCardStyle::marginX;
        const QRectF text(x, 0, width() - x - SubstepCardStyle::marginX, height());
        QFont titleFont = SubstepCardStyle::rowTitle().applyTo(font());
        QFont subFont = SubstepCardStyle::rowHint().applyTo(font());
        const QFontMetrics tm(titleFont);
        const QFontMetrics sm(subFont);
        // Centres both lines and the 4 pixels between them as one block. With line heights of 20
        // and 16 in a height of 96, top is (96 - 20 - 16 - 4) / 2 = 28, so the title spans 28 to
        // 48 and the subtitle 52 to 68, leaving 28 below.
        const qreal top = (height() - tm.height() - sm.height() - 4) / 2.0;
        p.setFont(titleFont);
        p.setPen(AppTheme::txtPrimary(this));
        // Eliding in the middle keeps the end of a long file name visible, and with it the
        // extension. The subtitle is ordinary text and is cut at its end.
        p.drawText(QRectF(x, top, text.width(), tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   tm.elidedText(m_title, Qt::ElideMiddle, int(text.width())));
        p.setFont(subFont);
        p.setPen(AppTheme::txtSecondary(this));
        p.drawText(QRectF(x, top + tm.height() + 4, text.width(), sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   sm.elidedText(m_subtitle, Qt::ElideRight, int(text.width())));
        // Painted last so that neither the hover overlay nor the texts cover the ring.
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, box, SubstepCardStyle::rowRadius, this);
    }

private:
    bool m_picked = false;
    QString m_title;
    QString m_subtitle;
};

} // namespace

namespace substeps {

// Maps a config value to a fixed row of display data, ignoring case: "LinkedIn" and "LINKEDIN"
// give the same row, and "twitter" and "x" share one. Anything else, including an empty string,
// gives no row, which the card treats as unsupported. The rows are filled by position, so a change
// to the order of the struct's fields must be repeated here.
std::optional<OauthProvider> OauthProvider::find(const QString &provider)
{
    const QString key = provider.toLower();
    if (key == QLatin1String("twitter") || key == QLatin1String("x"))
        return OauthProvider{QStringLiteral("X"), SubstepCardStyle::xBadge(), QStringLiteral("assets/icons/x.svg"),
                             Glyph::twitter, QStringLiteral("/auth/twitter/connect")};
    if (key == QLatin1String("linkedin"))
        return OauthProvider{QStringLiteral("LinkedIn"), SubstepCardStyle::linkedInBadge(),
                             QStringLiteral("assets/icons/linkedin.svg"), Glyph::linkedin,
                             QStringLiteral("/auth/linkedin/connect")};
    if (key == QLatin1String("meta"))
        return OauthProvider{QStringLiteral("Meta"), SubstepCardStyle::metaBadge(),
                             QStringLiteral("assets/icons/facebook.svg"), Glyph::facebook,
                             QStringLiteral("/auth/facebook/connect")};
    return std::nullopt;
}

OauthSubstepCard::OauthSubstepCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent)
    : SubstepCard("OauthSubstepCard", std::move(descriptor), std::move(onCommit), parent)
{
    // Kept as the config wrote it, because this value, and not the lower-case key or the display
    // name, goes into the committed outputs. A missing entry becomes an empty string and so finds
    // no row.
    m_provider = configString(QStringLiteral("provider")).value_or(QString());
    m_row = OauthProvider::find(m_provider);
    // An unsupported provider gets only a message, with no button to launch or confirm. The early
    // return leaves the launch, hint, error and confirm widgets unmade, so sync() must not be
    // called on such a card.
    if (!m_row) {
        hideHeading();
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("oauthUnsupported"));
        box->setAutoFillBackground(true);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Window, SubstepCardStyle::errorTint());
        box->setPalette(pal);
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12);
        layout->addWidget(plainLabel(
            QStringLiteral("Unsupported provider: ") + m_provider, SubstepCardStyle::caption(),
            [](const QWidget *) { return SubstepCardStyle::errorRed(); }, QStringLiteral("oauthUnsupportedLine"), box));
        addBody(box);
        return;
    }
    auto *row = new BorderedRow;
    row->setObjectName(QStringLiteral("oauthRow"));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(SubstepCardStyle::rowPadding, SubstepCardStyle::rowPadding,
                                  SubstepCardStyle::rowPadding, SubstepCardStyle::rowPadding);
    rowLayout->setSpacing(AppTheme::space12);
    rowLayout->addWidget(new ProviderBadge(m_row->badge, m_row->glyph, row));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainLabel(QStringLiteral("Connect with ") + m_row->displayName, SubstepCardStyle::rowTitle(),
                                &AppTheme::txtPrimary, QStringLiteral("oauthTitle"), row));
    m_hint =
        plainLabel(QString(), SubstepCardStyle::rowHint(), &AppTheme::txtSecondary, QStringLiteral("oauthHint"), row);
    texts->addWidget(m_hint);
    rowLayout->addLayout(texts, 1);
    m_launch = new CleanButton(
        QStringLiteral("Connect"), [this] { launch(); }, CleanButtonVariant::primary, row);
    m_launch->setObjectName(QStringLiteral("oauth-launch-button"));
    rowLayout->addWidget(m_launch, 0, Qt::AlignVCenter);
    addBody(row);
    m_error = errorLine(nullptr);
    addBody(m_error);
    m_confirm = new CleanButton(
        QStringLiteral("I've connected ") + m_row->displayName,
        [this] {
            // Reports the user's own statement that the connection was made. The button can be
            // seen only after launch() has opened the browser at least once.
            commitOutputs({{QStringLiteral("provider"), m_provider}, {QStringLiteral("connected"), true}},
                          {QStringLiteral("provider"), QStringLiteral("connected")});
        },
        CleanButtonVariant::primary);
    m_confirm->setObjectName(QStringLiteral("oauth-confirm-button"));
    auto *confirmRow = new QWidget;
    auto *confirmLayout = new QHBoxLayout(confirmRow);
    confirmLayout->setContentsMargins(0, 0, 0, 0);
    confirmLayout->addStretch(1);
    confirmLayout->addWidget(m_confirm);
    // sync() reaches the whole row through the button's parentWidget(), so the button has to be a
    // direct child of confirmRow.
    m_confirm->setParent(confirmRow);
    addBody(confirmRow);
    // Comes after the last addBody(): sync() calls setVisible() on these widgets, and showing one
    // that has no parent yet would open it as a window of its own.
    sync();
}

QUrl OauthSubstepCard::connectUrl() const
{
    // Only the table's fixed path on the auth host: nothing from the config enters the address.
    if (!m_row)
        return {};
    // Strict mode turns a malformed address into an invalid QUrl, which launch() rejects, instead
    // of letting Qt repair it silently.
    return QUrl(authHostUrl(m_row->connectPath), QUrl::StrictMode);
}

void OauthSubstepCard::launch()
{
    const QUrl url = connectUrl();
    // isValid() alone is not enough: a bare path such as "/auth/linkedin/connect" is a valid
    // relative QUrl, yet has neither scheme nor host and cannot be opened in a browser.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        m_error->setText(QStringLiteral("Invalid auth URL"));
        sync();
        return;
    }
    UiHost *host = UiHost::instance();
    bool opened = false;
    try {
        // Asked first, as every browser hand-off does: a host without a browser says no.
        opened = host && host->canOpenExternalUrl(url) && host->openExternalUrl(url);
    } catch (...) {
        // An exception from the host counts as an ordinary failure to open, so the user gets the
        // retry message and the exception does not leave the click handler.
        opened = false;
    }
    if (!opened)
        m_error->setText(QStringLiteral("Couldn't open your browser. Try again."));
    else
        m_launched = true;
    // After a successful launch m_launched stays set, so a later failed "Open again" still leaves
    // the confirm row in view.
    sync();
}

void OauthSubstepCard::sync()
{
    // Needs m_row to be set, which holds because the constructor calls this only for a known
    // provider and launch() is wired to a button made only in that case.
    const QString name = m_row->displayName;
    m_hint->setText(m_launched ? QStringLiteral("Authorize in your browser, then tap \"I've connected\" below.")
                               : QStringLiteral("Opens ") + name + QStringLiteral(" in your browser to authorize ") +
                                     BrandConfig::appName() + QLatin1Char('.'));
    m_launch->setText(m_launched ? QStringLiteral("Open again") : QStringLiteral("Connect"));
    m_error->setVisible(!m_error->text().isEmpty());
    m_confirm->parentWidget()->setVisible(m_launched);
}

ApiKeyPasteCard::ApiKeyPasteCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent)
    : SubstepCard("ApiKeyPasteCard", std::move(descriptor), std::move(onCommit), parent)
{
    // The heading is the question if there is one, else "Connect " with the provider's label, so a
    // label "Billing" gives "Connect Billing". An empty string counts as missing, and with neither
    // present the heading is passed as nullopt.
    const std::optional<QString> question = configString(QStringLiteral("question"));
    const std::optional<QString> label = configString(QStringLiteral("providerLabel"));
    if (question && !question->isEmpty())
        setHeading(question);
    else if (label && !label->isEmpty())
        setHeading(QStringLiteral("Connect ") + *label);
    else
        setHeading(std::nullopt);
    auto *row = new BorderedRow;
    row->setObjectName(QStringLiteral("apiKeyRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(SubstepCardStyle::rowPadding, AppTheme::space4, AppTheme::space4, AppTheme::space4);
    layout->setSpacing(AppTheme::space4);
    m_field = new QLineEdit(row);
    m_field->setObjectName(QStringLiteral("api-key-field"));
    // The surrounding BorderedRow already draws the border, so the field's own frame would double
    // it.
    m_field->setFrame(false);
    m_field->setPlaceholderText(
        configString(QStringLiteral("placeholder")).value_or(QStringLiteral("Paste your API key")));
    m_field->setAccessibleName(QStringLiteral("API key"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(SubstepCardStyle::keyFace().pixelSize);
    m_field->setFont(mono);
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData |
                                 Qt::ImhHiddenText);
    // sync() also uses m_reveal and m_save, which are made further down. The field's text must
    // therefore not be changed before the end of the constructor, as that would run sync() too
    // early.
    connect(m_field, &QLineEdit::textChanged, this, [this] { sync(); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { save(); });
    layout->addWidget(m_field, 1);
    m_reveal = new GlyphButton(Glyph::eye, QStringLiteral("Reveal"), row);
    m_reveal->setObjectName(QStringLiteral("api-key-reveal-toggle"));
    connect(m_reveal, &QAbstractButton::clicked, this, [this] { toggleReveal(); });
    layout->addWidget(m_reveal);
    m_paste = new GlyphButton(Glyph::clipboardPaste, QStringLiteral("Paste from clipboard"), row);
    m_paste->setObjectName(QStringLiteral("api-key-paste"));
    m_paste->setToolTip(QStringLiteral("Paste from clipboard"));
    connect(m_paste, &QAbstractButton::clicked, this, [this] { paste(); });
    layout->addWidget(m_paste);
    addBody(row);
    m_save = new CleanButton(
        QStringLiteral("Save"), [this] { save(); }, CleanButtonVariant::primary);
    m_save->setObjectName(QStringLiteral("apiKeySave"));
    auto *saveRow = new QWidget;
    auto *saveLayout = new QHBoxLayout(saveRow);
    saveLayout->setContentsMargins(0, 0, 0, 0);
    saveLayout->addStretch(1);
    saveLayout->addWidget(m_save);
    m_save->setParent(saveRow);
    addBody(saveRow);
    sync();
}

void ApiKeyPasteCard::toggleReveal()
{
    m_revealed = !m_revealed;
    // Only the way the text is displayed changes. The key itself stays as it is, so save() works
    // the same in both modes.
    m_field->setEchoMode(m_revealed ? QLineEdit::Normal : QLineEdit::Password);
    sync();
}

void ApiKeyPasteCard::paste()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    // Surrounding blanks and line breaks, which are easily copied along with a key, are cut off.
    // An empty clipboard leaves the current text alone; otherwise the pasted text replaces the
    // whole field, and textChanged then brings the Save button up to date.
    const QString text = clipboard ? clipboard->text().trimmed() : QString();
    if (text.isEmpty())
        return;
    m_field->setText(text);
    m_field->setCursorPosition(int(text.size()));
}

void ApiKeyPasteCard::save()
{
    // The Return key calls this directly, whatever the state of the Save button, so the check for
    // an empty key has to be repeated here.
    const QString key = m_field->text().trimmed();
    if (key.isEmpty())
        return;
    commitOutputs({{QStringLiteral("apiKey"), key}});
}

void ApiKeyPasteCard::sync()
{
    // The label names what the next press will do, not the current state: while the key is
    // readable the button says "Hide".
    const QString label = m_revealed ? QStringLiteral("Hide") : QStringLiteral("Reveal");
    m_reveal->setGlyph(m_revealed ? Glyph::eyeOff : Glyph::eye);
    m_reveal->setToolTip(label);
    m_reveal->setAccessibleName(label);
    // Uses the same trimmed test as save(), so a field holding only blanks does not enable a
    // button that would do nothing.
    m_save->setEnabled(!m_field->text().trimmed().isEmpty());
}

FileUploadCard::FileUploadCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent)
    : SubstepCard("FileUploadCard", std::move(descriptor), std::move(onCommit), parent)
{
    // A list with anything but strings in it counts as no list.
    const QJsonValue formats = this->descriptor().config.value(QStringLiteral("acceptedFormats"));
    // For ["pdf", 3] the number makes allStrings false and the whole list is dropped, not just the
    // bad entry; toString() would otherwise have added an empty format for it. A missing or
    // non-array value also leaves m_formatsList as it was.
    if (formats.isArray()) {
        QStringList list;
        bool allStrings = true;
        for (const QJsonValue &v : formats.toArray()) {
            allStrings = allStrings && v.isString();
            list << v.toString();
        }
        if (allStrings)
            m_formatsList = list;
    }
    // DropTarget exists only in this source file, so the card stores it in m_drop under a more
    // general type and sync() casts it back.
    auto *drop = new DropTarget(nullptr);
    m_drop = drop;
    connect(m_drop, &QAbstractButton::clicked, this, [this] {
        QPointer<FileUploadCard> self(this);
        runDetached(pick(), self, QStringLiteral("FileUploadCard"));
    });
    addBody(m_drop);
    m_change = new TextActionButton(
        QStringLiteral("Change"),
        [this] {
            // Only forgets the choice. The picker does not open until the user taps the box again.
            m_picked.reset();
            sync();
        },
        nullptr);
    m_change->setObjectName(QStringLiteral("file-upload-clear"));
    addBody(m_change);
    m_formats = plainLabel(QString(), SubstepCardStyle::caption(), &AppTheme::txtSecondary,
                           QStringLiteral("fileUploadFormats"), nullptr);
    addBody(m_formats);
    m_error = errorLine(nullptr);
    addBody(m_error);
    m_continue = new CleanButton(
        QStringLiteral("Continue"),
        [this] {
            if (!m_picked)
                return;
            // The size goes out as a double, the number type of JSON in Qt, which is exact up to
            // 2^53 bytes. A file without a known path is sent with an explicit null, so the
            // filePath key is present either way.
            commitOutputs({{QStringLiteral("fileName"), m_picked->fileName},
                           {QStringLiteral("filePath"),
                            m_picked->filePath ? QJsonValue(*m_picked->filePath) : QJsonValue(QJsonValue::Null)},
                           {QStringLiteral("size"), double(m_picked->size)}});
        },
        CleanButtonVariant::primary);
    m_continue->setObjectName(QStringLiteral("fileUploadContinue"));
    auto *continueRow = new QWidget;
    auto *continueLayout = new QHBoxLayout(continueRow);
    continueLayout->setContentsMargins(0, 0, 0, 0);
    continueLayout->addStretch(1);
    continueLayout->addWidget(m_continue);
    m_continue->setParent(continueRow);
    addBody(continueRow);
    sync();
}

// Steps are 1024, with one decimal from KB upwards: 1023 gives "1023 B", 1536 gives "1.5 KB" and
// 1048576 gives "1.0 MB". Just below a step rounding can show the full count, so 1048575 gives
// "1024.0 KB". MB is the largest unit, and 1 GB reads "1024.0 MB".
QString FileUploadCard::humanSize(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1024 * 1024)
        return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

QCoro::Task<void> FileUploadCard::pick()
{
    // The box stays clickable while the dialog is open, so this flag is what prevents a second
    // picker.
    if (m_picking)
        co_return;
    m_picking = true;
    // Drops the message of an earlier failed attempt. The sync() that follows hides the error line
    // and, if no file is picked yet, shows the "Opening file picker…" title.
    m_error->clear();
    sync();
    // Taken before the coroutine suspends, since the card may be destroyed while the dialog is
    // open.
    QPointer<FileUploadCard> self(this);
    std::optional<PickedFile> file;
    bool failed = false;
    try {
        auto picking = FilePicker::instance().pickFile(this, m_formatsList.value_or(QStringList()));
        file = co_await std::move(picking);
    } catch (...) {
        // Only noted here, so that success and failure both pass the same check on self before a
        // member is touched.
        failed = true;
    }
    if (!self)
        co_return;
    m_picking = false;
    if (failed) {
        m_error->setText(QStringLiteral("Could not open the file picker. Try again."));
    } else if (file) {
        // An empty path is stored as no path at all, which is what later turns into null in the
        // committed outputs.
        m_picked = Picked{file->name, file->path.isEmpty() ? std::nullopt : std::optional(file->path), file->size};
    } else {
        // The picker returned neither an error nor a file. An earlier choice is dropped too, and
        // sync() then disables Continue.
        m_picked.reset();
    }
    sync();
}

void FileUploadCard::sync()
{
    // The unchecked cast relies on the constructor, which stores a DropTarget in m_drop. Any other
    // widget there would make these calls undefined.
    auto *drop = static_cast<DropTarget *>(m_drop);
    if (m_picked)
        drop->present(true, m_picked->fileName, humanSize(m_picked->size));
    else
        drop->present(false,
                      m_picking ? QStringLiteral("Opening file picker…") : QStringLiteral("Tap to choose a file"),
                      QStringLiteral("Drag and drop also works in your OS file dialog."));
    m_change->setVisible(m_picked.has_value());
    const QStringList formats = m_formatsList.value_or(QStringList());
    // The text is set even for an empty list, but the label is then hidden, so the bare "Accepted
    // formats: " is not seen.
    m_formats->setText(QStringLiteral("Accepted formats: ") + formats.join(QStringLiteral(", ")));
    m_formats->setVisible(!formats.isEmpty());
    m_error->setVisible(!m_error->text().isEmpty());
    m_continue->setEnabled(m_picked.has_value());
}

} // namespace substeps

} // namespace solmek
