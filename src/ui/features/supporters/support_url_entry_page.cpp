/*
 * Builds a scrolling form with one field and a Continue button, and turns the pasted text into a
 * route. Continue and the Enter key both run resolve(), which takes the slug from extractSlug(),
 * asks the repository for the card and, once it has one, pushes /support-join/ plus the card's id.
 * Unusable text, an exception and an answer without a card all end in setError() on this page.
 * Because resolve() suspends during the request, it checks a QPointer to the page before it
 * touches a member again.
 */
#include "features/supporters/support_url_entry_page.h"

#include "features/supporters/supporters_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "platform/router/url_router.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("SupportUrlEntryPage");
constexpr int kMaxWidth = 520;

} // namespace

SupportUrlEntryPage::SupportUrlEntryPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("supportUrlEntryPage"));
    const SupportersStyle style = SupportersStyle::forWidget(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // A plain bar: back and the title.
    auto *bar = new QWidget(this);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(AppTheme::space8, AppTheme::space8, AppTheme::space16, AppTheme::space8);
    auto *back = new GlyphButton(Glyph::arrowLeft, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("supportEntryBack"));
    // Where no router is found for this widget, the press does nothing.
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (UrlRouter *router = UrlRouter::of(this))
            router->pop();
    });
    barRow->addWidget(back);
    barRow->addWidget(new ElidedText(QStringLiteral("Support someone"), style.sheetName, AppTheme::txtPrimary, 1, bar),
                      1);
    outer->addWidget(bar);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *centre = new QHBoxLayout(content);
    centre->setContentsMargins(AppTheme::space16, AppTheme::space24, AppTheme::space16, AppTheme::space24);
    auto *columnHolder = new QWidget(content);
    columnHolder->setMaximumWidth(kMaxWidth);
    auto *column = new QVBoxLayout(columnHolder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addWidget(new ElidedText(QStringLiteral("Paste the link they sent you."), style.sheetName,
                                     AppTheme::txtPrimary, 0, columnHolder));
    column->addWidget(new ElidedText(QStringLiteral("The person you want to support shared a link with you. Paste it "
                                                    "here and we will take you to their page."),
                                     style.body, AppTheme::txtSecondary, 0, columnHolder));
    auto *cardBody = new QWidget;
    auto *cardColumn = new QVBoxLayout(cardBody);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(AppTheme::space8);
    cardColumn->addWidget(
        new ElidedText(QStringLiteral("Support link"), style.sectionTitle, AppTheme::txtPrimary, 1, cardBody));
    m_field = new QLineEdit(cardBody);
    m_field->setObjectName(QStringLiteral("supportLinkField"));
    m_field->setAccessibleName(QStringLiteral("Support link"));
    m_field->setPlaceholderText(QStringLiteral("solmek.app/support/…"));
    m_field->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    cardColumn->addWidget(m_field);
    m_error = new ElidedText(
        {}, style.email, [](const QWidget *) { return AppTheme::schemeError(); }, 0, cardBody);
    m_error->setObjectName(QStringLiteral("supportLinkError"));
    // Hidden from the start, so errorText() stays empty until setError() gets a text.
    m_error->hide();
    cardColumn->addWidget(m_error);
    column->addWidget(new ElegantCard(
        cardBody, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16)));
    QPointer<SupportUrlEntryPage> guard(this);
    m_continue = new PrimaryButton(
        QStringLiteral("Continue"),
        [guard] {
            // A press is dropped while m_lookingUp is set, so a double click on Continue sends one
            // request. QCoro tasks start at once, so resolve() has already set the flag by the
            // time the first press returns.
            if (guard && !guard->m_lookingUp)
                runDetached(guard->resolve(), guard.data(), kTag);
        },
        columnHolder);
    m_continue->setObjectName(QStringLiteral("supportLinkContinue"));
    m_continue->setFillWidth(true);
    column->addWidget(m_continue);
    column->addStretch(1);
    centre->addStretch(1);
    // The side stretches centre the column once it reaches kMaxWidth: of 900 px inside the margins
    // it takes 520 and each side gets 190. On a narrower page the 100 to 1 weights leave it nearly
    // the full width.
    centre->addWidget(columnHolder, 100);
    centre->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // Any change clears a shown error; the keyboard's go starts a lookup, as the button does
    // (also while one runs).
    connect(m_field, &QLineEdit::textChanged, this, [this] { setError(QString()); });
    connect(m_field, &QLineEdit::returnPressed, this, [guard] {
        if (guard)
            runDetached(guard->resolve(), guard.data(), kTag);
    });
    m_field->setFocus();
}

SupportUrlEntryPage::~SupportUrlEntryPage() = default;

// isHidden() tells whether the label itself was hidden; isVisible() would also be false while the
// page is not on screen, and a set error would then read as empty.
QString SupportUrlEntryPage::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

// Text and visibility change together here. An empty string hides the label, so it takes no room
// under the field.
void SupportUrlEntryPage::setError(const QString &error)
{
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
}

// Tries the text as a URL first and as a bare slug second; static and free of page state, so it
// can be called without a page.
std::optional<QString> SupportUrlEntryPage::extractSlug(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // People often paste a link without its scheme. Without one, QUrl would take
    // "solmek.app/support/jane" as a relative path and the host would count as a segment.
    const QUrl url(text.startsWith(QLatin1String("http")) ? text : QStringLiteral("https://") + text, QUrl::StrictMode);
    if (url.isValid()) {
        QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
        // "solmek.app/support/jane?x=1" has the path "/support/jane", so the segments are
        // "support" and "jane" and the slug is "jane". The query is not part of path(), and
        // segments after the second are ignored.
        if (segments.size() >= 2 &&
            (segments.first() == QLatin1String("support") || segments.first() == QLatin1String("supporters")))
            return segments.at(1);
        if (segments.size() == 1)
            return segments.first();
    }
    if (!text.contains(u'/') && !text.contains(u'.'))
        return text;
    return std::nullopt;
}

QCoro::Task<void> SupportUrlEntryPage::resolve()
{
    const std::optional<QString> slug = extractSlug(m_field->text());
    if (!slug) {
        setError(QStringLiteral("Please paste a support link or slug."));
        co_return;
    }
    // Taken before the suspension, since the page can be closed and destroyed while the request
    // runs.
    QPointer<SupportUrlEntryPage> guard(this);
    m_lookingUp = true;
    m_continue->setText(QStringLiteral("Looking up…"));
    setError(QString());
    std::optional<QString> failure;
    std::optional<supporter::VelsaronCard> card;
    try {
        auto lookup = m_repository.getVelsaronCardBySlug(this, *slug);
        card = co_await std::move(lookup);
    } catch (const std::exception &error) {
        // Only the words are chosen here; the label is set after the guard check below, because
        // the page may be gone when the exception arrives. An exception text containing "404"
        // counts as an unknown link, any other as a general failure.
        failure = QString::fromUtf8(error.what()).contains(QLatin1String("404"))
                      ? QStringLiteral("We couldn't find that support link. Make sure you copied it in full.")
                      : QStringLiteral("Something went wrong. Please try again.");
    }
    // From here on members are used, so this check has to stay the first step after the await.
    if (!guard)
        co_return;
    // Restored ahead of the outcome checks, so each early return below leaves the button ready for
    // another try.
    m_lookingUp = false;
    m_continue->setText(QStringLiteral("Continue"));
    if (failure) {
        setError(*failure);
        co_return;
    }
    if (!card) {
        setError(QStringLiteral("That link doesn't look right. Double-check it and try again."));
        co_return;
    }
    // Without a usable path segment for the id, or without a router, the page stays as it is.
    const std::optional<QString> segment = entityIdPathSegment(card->id);
    UrlRouter *router = UrlRouter::of(this);
    if (segment && router)
        router->push(QStringLiteral("/support-join/") + *segment);
}

} // namespace solmek
