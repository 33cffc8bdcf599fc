/*
 * Shows a leader's QR card and lets the leader create, share or replace it. The constructor lays
 * out a lasting frame and starts a lookup; the lookup and the generation raise m_loading, await
 * the service and hand its answer to showCard(), which stores card and picture and rebuilds the
 * card area. shownView() picks one of four cards from m_loading, m_error and the stored card, so a
 * change to these fields shows up once rebuildCardArea() runs. The buttons on those cards start
 * the next request or copy the link. A request can outlive the tab, so it checks a QPointer before
 * it touches members again.
 */
#include "features/supporters/bot_tab.h"

#include "app/core_services.h"
#include "features/supporters/associates_style.h"
#include "kit/asset_icon.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_card.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "kit/text_color.h"
#include "platform/clipboard.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

using supporter::VelsaronCard;

namespace {

const QString kTag = QStringLiteral("BotTab");

// A glyph of the icon font in a fixed colour, beside words that say the same.
class TabGlyph : public QWidget {
public:
    // One size gives both the widget's fixed side and the glyph's own size, so the glyph is laid
    // out in a square that just fits it.
    TabGlyph(char32_t glyph, int size, QColor ink, QWidget *parent = nullptr)
        : QWidget(parent), m_glyph(glyph), m_size(size), m_ink(std::move(ink))
    {
        setFixedSize(size, size);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, m_ink);
    }

private:
    char32_t m_glyph;
    int m_size;
    QColor m_ink;
};

// The QR picture covering its rounded box, or a large QR glyph on the secondary background.
class QrPicture : public QWidget {
public:
    // The accessible name is settled here from whether there is a picture, and the picture can't
    // be changed afterwards. A new card therefore needs a new QrPicture, which rebuildCardArea()
    // brings about by building the card view afresh.
    QrPicture(QPixmap picture, QWidget *parent) : QWidget(parent), m_picture(std::move(picture))
    {
        setObjectName(QStringLiteral("botTabQr"));
        setFixedSize(AssociatesStyle::qrBox, AssociatesStyle::qrBox);
        setAccessibleName(m_picture.isNull() ? QStringLiteral("QR code not available") : QStringLiteral("QR code"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), AssociatesStyle::qrRadius, AssociatesStyle::qrRadius);
        // Clipping comes before the branch so that the placeholder's fill and the picture both get
        // the rounded corners.
        p.setClipPath(box);
        if (m_picture.isNull()) {
            p.fillRect(rect(), AppTheme::bgSecondary(this));
            LucideIcon::paint(p, QRectF(rect()), Glyph::qrCode, AssociatesStyle::qrGlyph, AppTheme::txtTertiary(this));
            return;
        }
        // Scales until both sides cover the box, then centres the result, and the clip cuts what
        // sticks out. A 400x600 picture in the 200x200 box becomes 200x300 and is drawn at y =
        // (200 - 300) / 2 = -50, losing 50 pixels above and below; a square picture loses nothing
        // but its corners.
        const QPixmap scaled = m_picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    }

private:
    QPixmap m_picture;
};

// A step's number in white on a small accent disc.
class StepDisc : public QWidget {
public:
    StepDisc(const QString &number, QWidget *parent) : QWidget(parent), m_number(number)
    {
        setFixedSize(AssociatesStyle::stepDisc, AssociatesStyle::stepDisc);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AssociatesStyle::accent());
        p.drawEllipse(QRectF(rect()));
        p.setFont(AssociatesStyle::forWidget(this).stepNumber.font());
        // The pen was switched off to keep an outline off the disc. Text is drawn with the pen, so
        // it has to be set again before drawText().
        p.setPen(AppTheme::onAccent());
        p.drawText(rect(), Qt::AlignCenter, m_number);
    }

private:
    QString m_number;
};

// The QR box reads as a graphic by its name.
class QrAccessible : public QAccessibleWidget {
public:
    explicit QrAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override
    {
        // The name comes straight from the widget's accessibleName, which QrPicture chose by
        // whether it has a picture; other texts keep the base class's answer.
        return t == QAccessible::Name ? widget()->accessibleName() : QAccessibleWidget::text(t);
    }
};

// QrPicture has no Q_OBJECT, so the class name passed in can't tell it from a plain QWidget and
// qobject_cast can't be used; dynamic_cast finds the real type. Null for other objects tells Qt
// that this factory doesn't serve them, and Qt goes on looking.
QAccessibleInterface *qrFactory(const QString &, QObject *object)
{
    if (auto *qr = dynamic_cast<QrPicture *>(object))
        return new QrAccessible(qr);
    return nullptr;
}

// Giving the holder to the layout's constructor installs the layout on it, so the holder owns the
// layout and becomes the parent of widgets added later.
QVBoxLayout *column(QWidget *holder, int spacing)
{
    auto *box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    return box;
}

// Hands back the pointer it was given, so a label can be centred in the same expression that
// creates and adds it.
ElidedText *centred(ElidedText *text)
{
    text->setAlignment(Qt::AlignHCenter);
    return text;
}

// One piece of the card area in a card of its own, its content centred.
QWidget *areaCard(QWidget *content)
{
    // The loading, error, generate and card views all end here, which gives them the same padding;
    // the instructions build their own flat card with less of it.
    return new ElegantCard(content,
                           QMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24));
}

} // namespace

BotTab::BotTab(CoreServices &services, Clipboard &clipboard, QWidget *parent)
    : QWidget(parent), m_service(services.supporters()), m_clipboard(clipboard)
{
    setObjectName(QStringLiteral("botTab"));
    // The comma expression installs the factory and then yields the true that initialises the
    // static, so this runs once per process, at the first tab, before a QR box exists.
    static const bool installed = (QAccessible::installFactory(&qrFactory), true);
    Q_UNUSED(installed);
    const AssociatesStyle style = AssociatesStyle::forWidget(this);

    auto *outer = column(this, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("botTabScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    // The scroll area's wheel events arrive at its viewport, so the filter sits there;
    // eventFilter() passes them to m_pull.
    m_scroll->viewport()->installEventFilter(this);
    outer->addWidget(m_scroll);

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *box = column(content, AssociatesStyle::sectionGap);
    box->setContentsMargins(0, AppTheme::space16, 0, AppTheme::space24);
    auto *heading = new ElidedText(QStringLiteral("Bot (Category I)"), style.heading, AppTheme::txtPrimary, 0, content);
    heading->setObjectName(QStringLiteral("botTabHeading"));
    auto *intro = new QWidget(content);
    auto *introBox = column(intro, AppTheme::space4);
    introBox->addWidget(heading);
    introBox->addWidget(
        new ElidedText(QStringLiteral("Full access supporters with comprehensive campaign involvement."), style.line,
                       AppTheme::txtSecondary, 0, intro));
    box->addWidget(intro);

    auto *area = new QWidget(content);
    area->setObjectName(QStringLiteral("botTabCardArea"));
    // Holds one card at a time. It has to exist before the first rebuildCardArea(), which adds to
    // it.
    m_areaLayout = column(area, 0);
    box->addWidget(area);
    box->addWidget(buildInstructions());
    box->addStretch(1);
    // The scroll area takes ownership of the content. Its layout is set up before this call, as
    // QScrollArea expects.
    m_scroll->setWidget(content);

    // With no flag and no card set yet this builds the generate view; checkExistingCard() then
    // raises m_loading and replaces it with the loading view.
    rebuildCardArea();
    runDetached(checkExistingCard(), this, kTag);
}

BotTab::~BotTab() = default;

// The order of the tests is the rule: loading hides an error, and an error hides a card. During a
// refresh m_card still holds the old card, yet the loading view shows, because m_loading is tested
// first.
BotTab::View BotTab::shownView() const
{
    if (m_loading)
        return View::loading;
    if (m_error)
        return View::error;
    if (!m_hasCard || !m_card)
        return View::generate;
    return View::card;
}

// For "data:image/png;base64,QUJD" the part after the comma is "QUJD", which decodes to the three
// bytes "ABC". A "data:image" text without a comma becomes an empty string and so gives no bytes.
// Aborting on errors matters: Qt's default skips characters outside the alphabet and would return
// bytes from damaged text, while here one stray character, even a line break, empties the result.
QByteArray BotTab::base64ToBytes(const QString &text)
{
    QString data = text;
    if (data.startsWith(QLatin1String("data:image"))) {
        const qsizetype comma = data.indexOf(u',');
        data = comma >= 0 ? data.mid(comma + 1) : QString();
    }
    const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

bool BotTab::eventFilter(QObject *watched, QEvent *event)
{
    // The pull is noticed on the side: the event isn't consumed here, so the scroll area still
    // handles it.
    if (m_pull.pulled(m_scroll, watched, event))
        Q_EMIT pulled();
    return QWidget::eventFilter(watched, event);
}

// ---- requests ----

QCoro::Task<void> BotTab::checkExistingCard()
{
    // Lives in the coroutine's frame, not in the tab, so it can still be asked after the await
    // whether the tab exists.
    QPointer<BotTab> guard(this);
    m_loading = true;
    // shownView() ranks an error above a card, so an error left from an earlier attempt would hide
    // a card found now.
    m_error.reset();
    rebuildCardArea();
    // No card both when the leader has none and on any failure: both offer to generate one.
    auto call = m_service.getVelsaronCard(this);
    std::optional<VelsaronCard> card = co_await std::move(call);
    if (!guard)
        co_return;
    // Has to be cleared before showCard(), whose rebuild would otherwise show the loading view
    // again.
    m_loading = false;
    showCard(std::move(card));
}

// Serves both the first card and a refresh. An empty answer sets m_error before showCard()
// rebuilds, so the error view appears; showCard() also drops the card held until then, so a failed
// refresh doesn't go back to the old one.
QCoro::Task<void> BotTab::generateCard()
{
    QPointer<BotTab> guard(this);
    m_loading = true;
    m_error.reset();
    rebuildCardArea();
    // The service outlives this tab in the frame: a new card is the session's, not the tab's.
    SupporterService service = m_service;
    auto call = service.generateVelsaronCard();
    std::optional<VelsaronCard> card = co_await std::move(call);
    if (!guard)
        co_return;
    m_loading = false;
    if (!card)
        m_error = QStringLiteral("Failed to generate card");
    showCard(std::move(card));
}

QCoro::Task<void> BotTab::refreshCard()
{
    // A new card at once, without asking: the old link stops working.
    auto generating = generateCard();
    co_await std::move(generating);
}

// The one place that changes m_card, m_hasCard and m_qr, which keeps the three in step. Callers
// settle m_loading and m_error first, because the rebuild at the end reads them. The picture is
// emptied before decoding, so a new card whose QR text can't be read shows the placeholder and not
// the previous card's code.
void BotTab::showCard(std::optional<VelsaronCard> card)
{
    m_card = std::move(card);
    m_hasCard = m_card.has_value();
    m_qr = QPixmap();
    if (m_card) {
        const QByteArray bytes = base64ToBytes(m_card->qrCode);
        // Bytes that are no picture leave the placeholder.
        if (!bytes.isEmpty())
            m_qr.loadFromData(bytes);
    }
    rebuildCardArea();
}

void BotTab::copyLink()
{
    if (!m_card)
        return;
    m_clipboard.setText(m_card->supportLink);
    showSuccess(this, QStringLiteral("Link copied"));
}

// Sharing means putting the link on the clipboard, as copyLink() does; the two differ in the
// message shown.
void BotTab::shareCard()
{
    if (!m_card)
        return;
    m_clipboard.setText(m_card->supportLink);
    showSuccess(this, QStringLiteral("Support link copied"));
}

// ---- views ----

void BotTab::rebuildCardArea()
{
    // The switch has a case for each of the four views and no default. A new View value needs a
    // case here, or next stays null and is used below.
    QWidget *next = nullptr;
    switch (shownView()) {
    case View::loading: next = buildLoadingCard(); break;
    case View::error: next = buildErrorCard(); break;
    case View::generate: next = buildGenerateCard(); break;
    case View::card: next = buildVelsaronCard(); break;
    }
    // The old card may hold the very button whose click led here, so it can't be deleted on the
    // spot: deleteLater() waits until control is back in the event loop. Until then it would still
    // be visible, hence the hide().
    if (m_area) {
        m_areaLayout->removeWidget(m_area);
        m_area->hide();
        m_area->deleteLater();
    }
    m_area = next;
    m_areaLayout->addWidget(m_area);
    // When the tab is already on screen, a new child isn't shown at that moment by itself; in the
    // constructor it simply appears together with the tab.
    m_area->show();
}

// Carries no button, so the card area offers no way to start a second request while one runs.
QWidget *BotTab::buildLoadingCard()
{
    const AssociatesStyle style = AssociatesStyle::forWidget(this);
    auto *content = new QWidget;
    auto *box = column(content, AppTheme::space12);
    box->addWidget(new CircularLoader(content), 0, Qt::AlignHCenter);
    box->addWidget(centred(
        new ElidedText(QStringLiteral("Loading your Solmek Card..."), style.body, AppTheme::txtSecondary, 0, content)));
    QWidget *card = areaCard(content);
    card->setObjectName(QStringLiteral("botTabLoading"));
    return card;
}

QWidget *BotTab::buildErrorCard()
{
    const AssociatesStyle style = AssociatesStyle::forWidget(this);
    auto *content = new QWidget;
    auto *box = column(content, AppTheme::space12);
    box->addWidget(new TabGlyph(Glyph::circleAlert, AssociatesStyle::cardIcon, AppTheme::schemeError(), content), 0,
                   Qt::AlignHCenter);
    auto *text = centred(new ElidedText(m_error.value_or(QString()), style.body, AppTheme::txtPrimary, 0, content));
    followTheme(text, [text] { text->setColor(AppTheme::toneText(AppTheme::schemeError(), text)); });
    text->setObjectName(QStringLiteral("botTabErrorText"));
    box->addWidget(text);
    QPointer<BotTab> guard(this);
    // m_error is set by generateCard() alone, so this button follows a failed generation. It looks
    // the card up instead of generating again, and ends in the stored card or in the offer to
    // generate one.
    auto *retry = new CleanButton(
        QStringLiteral("Try Again"),
        [guard] {
            if (guard && !guard->m_loading)
                runDetached(guard->checkExistingCard(), guard.data(), kTag);
        },
        CleanButtonVariant::primary, content);
    box->addWidget(retry, 0, Qt::AlignHCenter);
    QWidget *card = areaCard(content);
    card->setObjectName(QStringLiteral("botTabError"));
    return card;
}

QWidget *BotTab::buildGenerateCard()
{
    const AssociatesStyle style = AssociatesStyle::forWidget(this);
    auto *content = new QWidget;
    auto *box = column(content, AppTheme::space12);
    auto *crown = new AssetIcon(QStringLiteral("assets/icons/crown.svg"), AssociatesStyle::cardIcon, nullptr, content);
    followTheme(crown, [crown] { crown->setColor(AppTheme::toneText(AssociatesStyle::accent(), crown)); });
    box->addWidget(crown, 0, Qt::AlignHCenter);
    box->addWidget(centred(new ElidedText(QStringLiteral("Generate Your Solmek Card"), style.cardTitle,
                                          AppTheme::txtPrimary, 0, content)));
    box->addWidget(
        centred(new ElidedText(QStringLiteral("Create a shareable QR code that supporters can scan to join your team."),
                               style.body, AppTheme::txtSecondary, 0, content)));
    QPointer<BotTab> guard(this);
    auto *generate = new CleanButton(
        QStringLiteral("Generate Card"),
        [guard] {
            // m_loading is read at the moment of the click, not when the button was built, so a
            // click that comes while a request runs does nothing.
            if (guard && !guard->m_loading)
                runDetached(guard->generateCard(), guard.data(), kTag);
        },
        CleanButtonVariant::primary, content);
    generate->setObjectName(QStringLiteral("botTabGenerate"));
    box->addWidget(generate, 0, Qt::AlignHCenter);
    QWidget *card = areaCard(content);
    card->setObjectName(QStringLiteral("botTabGenerateCard"));
    return card;
}

// Reads m_card without a check, so it may be called only when shownView() says View::card, which
// implies that a card is stored. m_qr may still be null; the placeholder then takes the picture's
// place, and sharing and copying work from the link alone.
QWidget *BotTab::buildVelsaronCard()
{
    const AssociatesStyle style = AssociatesStyle::forWidget(this);
    auto *content = new QWidget;
    auto *box = column(content, AppTheme::space16);
    box->addWidget(
        centred(new ElidedText(QStringLiteral("Your Solmek Card"), style.cardTitle, AppTheme::txtPrimary, 1, content)));
    box->addWidget(new QrPicture(m_qr, content), 0, Qt::AlignHCenter);
    auto *id = centred(
        new ElidedText(QStringLiteral("Card ID: ") + m_card->cardId, style.body, AppTheme::txtSecondary, 1, content));
    id->setObjectName(QStringLiteral("botTabCardId"));
    box->addWidget(id);

    QPointer<BotTab> guard(this);
    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space12);
    auto *share = new CleanButton(
        QStringLiteral("Share"),
        [guard] {
            // Sharing and copying just read the stored link, so unlike the refresh below they
            // don't look at m_loading.
            if (guard)
                guard->shareCard();
        },
        CleanButtonVariant::secondary, content);
    share->setObjectName(QStringLiteral("botTabShare"));
    share->setFillWidth(true);
    auto *copy = new CleanButton(
        QStringLiteral("Copy Link"),
        [guard] {
            if (guard)
                guard->copyLink();
        },
        CleanButtonVariant::secondary, content);
    copy->setObjectName(QStringLiteral("botTabCopy"));
    copy->setFillWidth(true);
    // Equal stretch factors, with both buttons filling their width, split the row evenly.
    row->addWidget(share, 1);
    row->addWidget(copy, 1);
    box->addLayout(row);
    auto *refresh = new CleanButton(
        QStringLiteral("Refresh Card"),
        [guard] {
            if (guard && !guard->m_loading)
                runDetached(guard->refreshCard(), guard.data(), kTag);
        },
        CleanButtonVariant::outline, content);
    refresh->setObjectName(QStringLiteral("botTabRefresh"));
    refresh->setFillWidth(true);
    box->addWidget(refresh);
    QWidget *card = areaCard(content);
    card->setObjectName(QStringLiteral("botTabCard"));
    return card;
}

// Called once from the constructor and placed outside the card area, so these steps stay while the
// card above them changes.
QWidget *BotTab::buildInstructions()
{
    const AssociatesStyle style = AssociatesStyle::forWidget(this);
    auto *content = new QWidget;
    auto *box = column(content, AppTheme::space12);
    auto *head = new QHBoxLayout;
    head->setSpacing(AppTheme::space8);
    head->addWidget(new AssetIcon(QStringLiteral("assets/icons/help.svg"), AssociatesStyle::helpIcon,
                                  &AppTheme::txtSecondary, content));
    head->addWidget(new ElidedText(QStringLiteral("How it works"), style.stepTitle, AppTheme::txtPrimary, 1, content),
                    1);
    box->addLayout(head);
    const struct {
        const char *number;
        const char *title;
        const char *description;
    } steps[] = {
        {"1", "Generate Card", "Create your unique Solmek Card with QR code."},
        {"2", "Share with Supporters", "Share the QR code or link with potential supporters."},
        {"3", "Confirm Support", "Supporters scan the code and confirm their support relationship."},
        {"4", "Manage Team", "View and manage your confirmed supporters from the Supporters tab."},
    };
    for (const auto &step : steps)
        box->addWidget(buildInstructionStep(QString::fromLatin1(step.number), QString::fromLatin1(step.title),
                                            QString::fromLatin1(step.description)));
    auto *card =
        new ElegantCard(content, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16),
                        ElegantElevation::flat);
    card->setObjectName(QStringLiteral("botTabInstructions"));
    return card;
}

QWidget *BotTab::buildInstructionStep(const QString &number, const QString &title, const QString &description)
{
    const AssociatesStyle style = AssociatesStyle::forWidget(this);
    auto *step = new QWidget;
    auto *row = new QHBoxLayout(step);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    // Aligned to the top, the disc stays level with the title when the two texts together are
    // taller than the disc.
    row->addWidget(new StepDisc(number, step), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    texts->addWidget(new ElidedText(title, style.stepTitle, AppTheme::txtPrimary, 0, step));
    texts->addWidget(new ElidedText(description, style.stepLine, AppTheme::txtSecondary, 0, step));
    row->addLayout(texts, 1);
    return step;
}

} // namespace solmek
