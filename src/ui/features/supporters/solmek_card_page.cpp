/*
 * Shows the user's QR card page as one of four views (loading, error, no card, card) and lets the
 * user generate, copy, share or regenerate the card. The state lives in m_loading, m_error, m_card
 * and m_generating; the coroutines change it and then call rebuild(), which picks the view through
 * shownView() and replaces the whole body. decodeQr() turns the card's text into m_qr and has to
 * run after m_card changes and before rebuild(), because the QR box takes its picture when it is
 * built. Coroutines that wait hold a QPointer to the page and test it before touching members
 * again, as the page may be gone by then. The small widgets at the top paint the parts of the card
 * and give the QR box and the link their accessible roles.
 */
#include "features/supporters/solmek_card_page.h"

#include "features/supporters/supporter_parts.h"
#include "features/supporters/supporters_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_card.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "kit/page_intro_card.h"
#include "kit/shimmer_loader.h"
#include "services/http/error_translator.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QAccessibleWidget>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtMath>

#include <stdexcept>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("SolmekCardPage");
// Side lengths in pixels: the QR box, the placeholder glyph inside it, the circle of an action
// button and the leader's avatar.
constexpr int kQrBox = 200;
constexpr int kQrGlyph = 64;
constexpr int kAction = 56;
constexpr int kAvatar = 64;

// A glyph of the icon font, for a view that says the same in words; `opacity` fades it.
class CardGlyph : public QWidget {
public:
    CardGlyph(char32_t glyph, int size, QColor ink, QWidget *parent, qreal opacity = 1)
        : QWidget(parent), m_glyph(glyph), m_size(size), m_ink(ink), m_opacity(opacity)
    {
        setFixedSize(size, size);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(m_opacity);
        LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, m_ink);
    }

private:
    char32_t m_glyph;
    int m_size;
    QColor m_ink;
    qreal m_opacity;
};

// The QR picture scaled to fit its box, or the faded QR glyph on the secondary background.
class QrBox : public QWidget {
public:
    QrBox(QPixmap picture, QWidget *parent) : QWidget(parent), m_picture(std::move(picture))
    {
        setFixedSize(kQrBox, kQrBox);
        // The name is set once from the picture given here, so a new picture needs a new QrBox;
        // rebuild() makes one each time the card view is built.
        setAccessibleName(m_picture.isNull() ? QStringLiteral("QR code not available") : QStringLiteral("QR code"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!m_picture.isNull()) {
            // Scales up as well as down and keeps the proportions, then centres the result. A 300
            // x 150 picture becomes 200 x 100 and is drawn at (0, 50); a square one fills the box.
            const QPixmap scaled = m_picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
            return;
        }
        p.fillRect(rect(), AppTheme::bgSecondary(this));
        p.setOpacity(0.3);
        LucideIcon::paint(p, QRectF(rect()), Glyph::qrCode, kQrGlyph, AppTheme::txtPrimary(this));
    }

private:
    QPixmap m_picture;
};

// A 56 px circle with an icon and its label below; the whole of it presses.
class CardActionButton : public KitButton {
public:
    CardActionButton(const QString &label, char32_t glyph, QWidget *parent) : KitButton(parent), m_glyph(glyph)
    {
        setText(label);
        setFocusPolicy(Qt::StrongFocus);
        // The square is wider than the circle by space24, which leaves half of that on each side
        // of the circle and the full amount below it for the label.
        setFixedSize(kAction + AppTheme::space24, kAction + AppTheme::space24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const SupportersStyle style = SupportersStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The circle touches the top edge and is centred across the width, so its lower edge lies
        // at y = 56. The label's rectangle starts 4 px below that, at y = 60, and takes the height
        // that is left.
        const QRectF circle((width() - kAction) / 2.0, 0, kAction, kAction);
        p.setPen(Qt::NoPen);
        p.setBrush(SupportersStyle::tint(SupportersStyle::accent(), this));
        p.drawEllipse(circle);
        LucideIcon::paint(p, circle, m_glyph, SupportersStyle::footerGlyph + 4,
                          AppTheme::toneText(SupportersStyle::accent(), this));
        p.setFont(style.email.font());
        p.setPen(AppTheme::txtPrimary(this));
        p.drawText(QRectF(0, kAction + 4, width(), height() - kAction - 4), Qt::AlignHCenter | Qt::AlignTop, text());
    }

private:
    char32_t m_glyph;
};

// The share link on one line in the fixed-width family, cut with an ellipsis.
class LinkLine : public QWidget {
public:
    LinkLine(const QString &link, const TextStyle &style, QWidget *parent) : QWidget(parent), m_link(link)
    {
        m_font = SupportersStyle::forWidget(this).linkFont();
        // The height comes from the line height of the style passed in, while the text is drawn in
        // linkFont(); a change to either has to keep the glyphs within this height.
        setFixedHeight(qCeil(style.lineHeightPx()));
        // The accessible name holds the whole link, even when the painted text is cut.
        setAccessibleName(link);
    }
    QString text() const { return m_link; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(m_font);
        p.setPen(AppTheme::txtPrimary(this));
        // The text is shortened at paint time, so the cut follows the current width after a resize
        // and m_link stays whole.
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(m_font).elidedText(m_link, Qt::ElideRight, width()));
    }

private:
    QString m_link;
    QFont m_font;
};

// The QR box reads as a graphic and the link as text, each by its accessible name.
class CardPartAccessible : public QAccessibleWidget {
public:
    CardPartAccessible(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? widget()->accessibleName() : QAccessibleWidget::text(t);
    }
};

// Picks the interface by the object's C++ type. QrBox and LinkLine have no Q_OBJECT, so their
// meta-object reports QWidget: the class name argument can't tell them apart and qobject_cast
// would not work, hence dynamic_cast. Null means the object is not handled here, and Qt goes on to
// its other factories.
QAccessibleInterface *cardPartFactory(const QString &, QObject *object)
{
    if (auto *qr = dynamic_cast<QrBox *>(object))
        return new CardPartAccessible(qr, QAccessible::Graphic);
    if (auto *link = dynamic_cast<LinkLine *>(object))
        return new CardPartAccessible(link, QAccessible::StaticText);
    return nullptr;
}

AppScaffold::Inputs scaffoldInputs(QWidget *body)
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Solmek Card");
    inputs.body = body;
    inputs.introCard =
        new PageIntroCard(QStringLiteral("solmek-card"), QStringLiteral("Your Solmek Card"),
                          QStringLiteral("A QR code that opens a public page of you — share at events to grow your "
                                         "supporter base."),
                          std::nullopt,
                          QStringLiteral("printed on the back of your business card, or shown at the door of your "
                                         "next public event."));
    inputs.showBack = true;
    inputs.scrollable = true;
    return inputs;
}

// Returns a new column without a parent and hands its layout back through `box`. The caller fills
// the layout; the column gets its parent when rebuild() adds it to m_holderLayout.
QWidget *centredColumn(QVBoxLayout *&box)
{
    auto *column = new QWidget;
    box = new QVBoxLayout(column);
    box->setContentsMargins(0, AppTheme::space24, 0, AppTheme::space24);
    box->setSpacing(AppTheme::space16);
    box->setAlignment(Qt::AlignHCenter);
    return column;
}

} // namespace

// A null clipboard or share sheet is replaced by the page's own member, so both pointers can be
// used without a test. Objects passed in are kept as plain pointers and have to outlive their use
// by the page.
SolmekCardPage::SolmekCardPage(Clipboard *clipboard, ShareSheet *shareSheet, QWidget *parent)
    : AppScaffold(scaffoldInputs(new QWidget), parent),
      m_clipboard(clipboard ? clipboard : &m_systemClipboard),
      m_shareSheet(shareSheet ? shareSheet : &m_noShareSheet)
{
    setObjectName(QStringLiteral("solmekCardPage"));
    // The static initialiser runs once per process, so opening the page again does not register
    // the factory a second time.
    static const bool installed = (QAccessible::installFactory(&cardPartFactory), true);
    Q_UNUSED(installed);
    // The body widget was created in the base class call, before this class had members to store
    // it in, so it is read back here. It stays for the page's life as the holder; the views inside
    // it are exchanged.
    m_holder = inputs().body;
    m_holderLayout = new QVBoxLayout(m_holder);
    m_holderLayout->setContentsMargins(0, 0, 0, 0);
    // The holder layout has to exist before this call, since rebuild() adds the view to it.
    // loadCard() depends on it too: a QCoro task starts at once and reaches its own rebuild()
    // before it first waits.
    rebuild();
    runDetached(loadCard(), this, kTag);
}

SolmekCardPage::~SolmekCardPage() = default;

// The order of the tests is the priority: loading hides an earlier error, and an error hides a
// card that is still held in m_card. The no-card view thus means that nothing is loading, no error
// is set and there is no card.
SolmekCardPage::View SolmekCardPage::shownView() const
{
    if (m_loading)
        return View::loading;
    if (m_error)
        return View::error;
    return m_card ? View::card : View::noCard;
}

void SolmekCardPage::syncChrome()
{
    // The title bar is set again only when a card appears or disappears. Replacing one card by
    // another keeps the existing Regenerate button, which works on the page and holds nothing of
    // the old card.
    if (m_card.has_value() == m_hadCard)
        return;
    m_hadCard = m_card.has_value();
    PageActions actions;
    if (m_card) {
        QPointer<SolmekCardPage> guard(this);
        auto list = std::make_shared<QList<PageActionBuilder>>();
        // The list holds a builder, not a widget: the button is created when the builder is
        // called. The builder and the click handler capture the guarded pointer, so either may
        // outlive the page without reaching into it.
        list->append([guard] {
            auto *button = new GlyphButton(Glyph::refreshCw, QStringLiteral("Regenerate Card"));
            button->setObjectName(QStringLiteral("solmekCardRegenerate"));
            button->setToolTip(QStringLiteral("Regenerate Card"));
            QObject::connect(button, &QAbstractButton::clicked, button, [guard] {
                if (guard)
                    runDetached(guard->showRegenerateDialog(), guard.data(), kTag);
            });
            return button;
        });
        actions = list;
    }
    setChrome(QStringLiteral("Solmek Card"), actions);
}

// Clears m_qr first, so a card whose code can't be decoded shows the placeholder and not the
// previous card's picture. The inline qrCode is tried first; the data address is used when that is
// empty or is not valid base64.
void SolmekCardPage::decodeQr()
{
    m_qr = QPixmap();
    if (!m_card)
        return;
    if (!m_card->qrCode.isEmpty()) {
        // With the abort flag a stray character makes the whole decoding fail; without it such
        // characters would be skipped and damaged bytes would be taken as a result.
        const auto decoded =
            QByteArray::fromBase64Encoding(m_card->qrCode.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded) {
            // Bytes that are no picture show the placeholder.
            m_qr.loadFromData(*decoded);
            return;
        }
        qDebug().noquote() << QStringLiteral("Error decoding QR code: ") + QStringLiteral("invalid base64 data");
    }
    // The fallback address; only an inline data address can be drawn without a network loader.
    const QString url = m_card->qrCodeDataUrl.value_or(QString());
    const qsizetype comma = url.indexOf(u',');
    // Accepts an address whose part before the first comma starts with "data:" and ends with
    // ";base64". In "data:image/png;base64,AAAA" the comma is at index 21 and "AAAA" is decoded. A
    // web address or a data address in plain text fails the test and leaves m_qr null.
    if (url.startsWith(QLatin1String("data:")) && comma > 0 && url.left(comma).endsWith(QLatin1String(";base64"))) {
        const auto decoded =
            QByteArray::fromBase64Encoding(url.mid(comma + 1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            m_qr.loadFromData(*decoded);
    }
}

// Builds the view for the current state and swaps it for the old one. State changes have to be
// complete before the call, since the builders read the members once and don't follow later
// changes.
void SolmekCardPage::rebuild()
{
    QWidget *next = nullptr;
    switch (shownView()) {
    case View::loading: next = new ShimmerLoader(std::nullopt, 400, SupportersStyle::cardRadius); break;
    case View::error: next = buildErrorState(); break;
    case View::noCard: next = buildNoCardState(); break;
    case View::card: next = buildContent(); break;
    }
    if (m_body) {
        m_holderLayout->removeWidget(m_body);
        m_body->hide();
        // Deletion is deferred because rebuild() can run inside a click on the old view: "Try
        // Again" starts loadCard(), which rebuilds before it first waits, while the button is
        // still handling its signal. Hiding it at once keeps the two views from showing together
        // until then.
        m_body->deleteLater();
    }
    m_body = next;
    m_holderLayout->addWidget(m_body);
    m_body->show();
    syncChrome();
}

QWidget *SolmekCardPage::buildErrorState()
{
    const SupportersStyle style = SupportersStyle::forWidget(this);
    QVBoxLayout *box = nullptr;
    QWidget *column = centredColumn(box);
    box->addWidget(new CardGlyph(Glyph::circleAlert, 48, AppTheme::schemeError(), column), 0, Qt::AlignHCenter);
    // m_error is dereferenced without a test; the method may be called only while it is set, which
    // shownView() ensures for rebuild().
    auto *text = new ElidedText(*m_error, style.body, AppTheme::txtPrimary, 0, column);
    text->setAlignment(Qt::AlignHCenter);
    box->addWidget(text);
    QPointer<SolmekCardPage> guard(this);
    auto *retry = new CleanButton(
        QStringLiteral("Try Again"),
        [guard] {
            if (guard)
                runDetached(guard->loadCard(), guard.data(), kTag);
        },
        CleanButtonVariant::outline, column);
    box->addWidget(retry, 0, Qt::AlignHCenter);
    return column;
}

QWidget *SolmekCardPage::buildNoCardState()
{
    const SupportersStyle style = SupportersStyle::forWidget(this);
    QVBoxLayout *box = nullptr;
    QWidget *column = centredColumn(box);
    box->addWidget(new CardGlyph(Glyph::qrCode, 64, AppTheme::toneText(SupportersStyle::accent(), this), column), 0,
                   Qt::AlignHCenter);
    auto *heading = new ElidedText(QStringLiteral("No Solmek Card"), style.sheetName, AppTheme::txtPrimary, 1, column);
    heading->setAlignment(Qt::AlignHCenter);
    box->addWidget(heading);
    auto *line = new ElidedText(QStringLiteral("Generate your unique QR card to recruit supporters"), style.body,
                                AppTheme::txtSecondary, 0, column);
    line->setAlignment(Qt::AlignHCenter);
    box->addWidget(line);
    QPointer<SolmekCardPage> guard(this);
    // The label and the loading look are fixed from m_generating when the button is built, which
    // is why generateCard() calls rebuild() both when it starts without a card and when it ends.
    auto *generate = new CleanButton(
        m_generating ? QStringLiteral("Generating...") : QStringLiteral("Generate Card"),
        [guard] {
            if (guard && !guard->m_generating)
                runDetached(guard->generateCard(), guard.data(), kTag);
        },
        CleanButtonVariant::primary, column);
    generate->setObjectName(QStringLiteral("solmekCardGenerate"));
    generate->setLoading(m_generating);
    box->addWidget(generate, 0, Qt::AlignHCenter);
    return column;
}

QWidget *SolmekCardPage::buildQrImage(QWidget *parent) { return new QrBox(m_qr, parent); }

// Needs m_card to be set, as it is in View::card. The leader is optional: without one the preview
// holds the QR box alone.
QWidget *SolmekCardPage::buildContent()
{
    const SupportersStyle style = SupportersStyle::forWidget(this);
    QVBoxLayout *box = nullptr;
    QWidget *column = centredColumn(box);
    // Drops the centring that centredColumn() gave the layout, so the cards can use the full
    // width; narrow items such as the QR box are centred one by one.
    box->setAlignment(Qt::Alignment());

    auto *preview = new QWidget;
    auto *previewBox = new QVBoxLayout(preview);
    previewBox->setContentsMargins(0, 0, 0, 0);
    previewBox->setSpacing(AppTheme::space12);
    if (const auto &leader = m_card->leader) {
        if (leader->avatarUrl && !leader->avatarUrl->isEmpty())
            previewBox->addWidget(new SupporterAvatar(leader->name, SupportersStyle::accent(), kAvatar, preview), 0,
                                  Qt::AlignHCenter);
        auto *name = new ElidedText(leader->name, style.name, AppTheme::txtPrimary, 1, preview);
        name->setAlignment(Qt::AlignHCenter);
        previewBox->addWidget(name);
        if (leader->introduction && !leader->introduction->isEmpty()) {
            auto *intro = new ElidedText(*leader->introduction, style.body, AppTheme::txtSecondary, 2, preview);
            intro->setAlignment(Qt::AlignHCenter);
            previewBox->addWidget(intro);
        }
    }
    previewBox->addWidget(buildQrImage(preview), 0, Qt::AlignHCenter);
    box->addWidget(
        new ElegantCard(preview, QMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24)));

    auto *actions = new QWidget(column);
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space24);
    row->addStretch(1);
    QPointer<SolmekCardPage> guard(this);
    auto *copy = new CardActionButton(QStringLiteral("Copy Link"), Glyph::copy, actions);
    copy->setObjectName(QStringLiteral("solmekCardCopy"));
    connect(copy, &QAbstractButton::clicked, this, [guard] {
        if (guard)
            runDetached(guard->copyLink(), guard.data(), kTag);
    });
    row->addWidget(copy);
    auto *download = new CardActionButton(QStringLiteral("Download"), Glyph::download, actions);
    download->setObjectName(QStringLiteral("solmekCardDownload"));
    connect(download, &QAbstractButton::clicked, this, [guard] {
        if (guard)
            runDetached(guard->downloadQR(), guard.data(), kTag);
    });
    row->addWidget(download);
    row->addStretch(1);
    box->addWidget(actions);

    box->addWidget(new ElidedText(QStringLiteral("Share this link to recruit supporters"), style.body,
                                  AppTheme::txtSecondary, 1, column));
    auto *link = new LinkLine(m_card->supportLink, style.body, column);
    link->setObjectName(QStringLiteral("solmekCardLink"));
    box->addWidget(new ElegantCard(link,
                                   QMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12),
                                   ElegantElevation::flat));
    return column;
}

// Loads the card and moves the page from the loading view to one of the other three. An empty
// answer is not an error and leads to the no-card view; an exception sets m_error and leaves
// m_card as it was.
QCoro::Task<void> SolmekCardPage::loadCard()
{
    QPointer<SolmekCardPage> guard(this);
    m_loading = true;
    m_error.reset();
    rebuild();
    std::optional<supporter::VelsaronCard> card;
    // The outcome is kept in locals of the coroutine until the guard has been tested, because the
    // catch block may run after the page is destroyed and must not write to members.
    bool failed = false;
    try {
        auto call = m_repository.getVelsaronCard(this);
        card = co_await std::move(call);
    } catch (const std::exception &) {
        failed = true;
    }
    if (!guard)
        co_return;
    if (failed)
        m_error = QStringLiteral("Failed to load card");
    else
        m_card = card;
    // Both steps come before the last rebuild(): the QR box needs the new m_qr, and shownView()
    // would still report loading while m_loading is true.
    decodeQr();
    m_loading = false;
    rebuild();
}

// Serves both the first card and a regeneration. m_generating is set before the first wait, so a
// second call in the meantime returns at once.
QCoro::Task<void> SolmekCardPage::generateCard()
{
    if (m_generating)
        co_return;
    QPointer<SolmekCardPage> guard(this);
    m_generating = true;
    // Only the no-card view shows progress, so a card on screen stays as it is while its
    // replacement is made.
    if (!m_card)
        rebuild();
    std::optional<supporter::VelsaronCard> card;
    std::optional<QString> failure;
    try {
        auto call = m_repository.generateVelsaronCard();
        card = co_await std::move(call);
    } catch (const std::exception &error) {
        failure = friendlyErrorMessage(error);
    }
    if (!guard)
        co_return;
    m_generating = false;
    if (failure) {
        // The old card, if there was one, is kept after a failure; the rebuild returns the
        // Generate button to its normal label.
        rebuild();
        showError(this, QStringLiteral("Failed to generate card"), *failure);
        co_return;
    }
    // An answer without a card also replaces the old one: m_card becomes empty, the page falls
    // back to the no-card view and the error message below is shown.
    m_card = card;
    decodeQr();
    rebuild();
    if (card)
        showSuccess(this, QStringLiteral("Solmek Card generated"));
    else
        showError(this, QStringLiteral("Failed to generate card"));
}

QCoro::Task<void> SolmekCardPage::showRegenerateDialog()
{
    if (m_generating)
        co_return;
    QPointer<SolmekCardPage> guard(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("This will make your current QR code link invalid. People with the old link won't "
                                  "be able to join. Are you sure that you want to continue?");
    options.cancelLabel = QStringLiteral("No. Cancel.");
    auto asking =
        showElegantConfirm(this, QStringLiteral("Regenerate your card"), QStringLiteral("Yes. Generate New."), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // Goes on only for an explicit true; both false and an empty optional end here. The guard is
    // tested first because the page can close while the question is open.
    if (!guard || confirmed != true)
        co_return;
    // generateCard() checks m_generating again, which covers a generation started while the dialog
    // was open.
    co_await generateCard();
}

// Nothing is awaited here, so no guard is needed. It is a coroutine so that the click handler can
// hand it to runDetached() like the other actions.
QCoro::Task<void> SolmekCardPage::copyLink()
{
    if (!m_card)
        co_return;
    m_clipboard->setText(m_card->supportLink);
    showSuccess(this, QStringLiteral("Support link copied"));
    co_return;
}

// Writes the QR picture to a temporary file, offers it to the share sheet and then removes it,
// unless no share sheet is available. The path, the keep flag and the error text are locals, so
// the clean-up at the end works even when the page has closed during sharing.
QCoro::Task<void> SolmekCardPage::downloadQR()
{
    // Only the inline qrCode is exported; a picture that came from the data address alone ends
    // here with the message.
    if (!m_card || m_card->qrCode.isEmpty()) {
        showError(this, QStringLiteral("No QR code to download"));
        co_return;
    }
    QPointer<SolmekCardPage> guard(this);
    QString path;
    bool keep = false;
    std::optional<QString> failure;
    try {
        const auto decoded =
            QByteArray::fromBase64Encoding(m_card->qrCode.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            throw std::runtime_error("The QR code could not be decoded.");
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        if (dir.isEmpty())
            throw std::runtime_error("No temporary folder.");
        // The time in milliseconds gives successive downloads different names. `path` is set
        // before the file is opened, so a partly written file is also found by the clean-up.
        path = dir + u'/' + QStringLiteral("solmek-card-") + QString::number(QDateTime::currentMSecsSinceEpoch()) +
               QStringLiteral(".png");
        QFile file(path);
        // A short write counts as a failure: if 4096 bytes were decoded and 1000 written, this
        // throws and the partial file is removed below.
        if (!file.open(QIODevice::WriteOnly) || file.write(*decoded) != decoded.decoded.size()) {
            file.close();
            throw std::runtime_error("The QR code could not be written.");
        }
        // Closing flushes the buffered bytes, so the share sheet finds the complete file under the
        // path.
        file.close();
        auto sharing = m_shareSheet->shareFile(path, QStringLiteral("image/png"));
        const ShareSheet::Result result = co_await std::move(sharing);
        // Set outside the guard test, so the file is kept whether or not the page still exists. A
        // result that is neither success nor unavailable shows no message, and its file is
        // removed.
        if (result == ShareSheet::Result::unavailable)
            keep = true;
        if (guard) {
            if (result == ShareSheet::Result::success)
                showSuccess(this, QStringLiteral("QR code shared"));
            else if (keep) {
                m_savedPath = path;
                showInfo(this, QStringLiteral("Saved to ") + path);
            }
        }
    } catch (const std::exception &error) {
        failure = friendlyErrorMessage(error);
    }
    // After an exception `keep` is still false, so the file goes. An empty path means the failure
    // came before a name was chosen and there is nothing to remove.
    if (!keep && !path.isEmpty())
        QFile::remove(path);
    if (failure && guard)
        showError(this, QStringLiteral("Failed to download QR"), *failure);
}

} // namespace solmek
