/*
 * Builds the card of one account as a row: an icon tile, the label over a status line, and at the
 * end a badge or a pill. isConnected decides between those last two and also picks the status
 * text, while the ask's needsHelp flag swaps brand colours for neutral ones. Colours travel as
 * functions of the widget, so each can be worked out for the mode that widget is in. Everything is
 * chosen in the constructor, so another ask or mode needs a new card.
 */
#include "features/onboarding_lab/lab_connection_ask_card.h"

#include "theme/glyphs.h"
#include "theme/provider_icons.h"
#include "theme/styles/lab_style.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Alpha of brand-coloured text and glyphs, nearly opaque, against 0.10 for the fills behind them.
constexpr qreal kInk = 0.95;

// Texts and glyphs in the brand colour, made readable on the card in either mode.
LabColourFn inkOf(const LabColourFn &brand)
{
    // Captures `brand` by value, because the returned function is called long after the argument
    // is gone. The tone is adjusted for readability first and the alpha applied last.
    return [brand](const QWidget *w) { return withAlpha(AppTheme::toneText(brand(w), w), kInk); };
}

LabColourFn secondary()
{
    return [](const QWidget *w) { return AppTheme::txtSecondary(w); };
}

} // namespace

// The box function is handed to the base constructor before m_needsHelp is initialised, so it
// captures copies of the parameters and not `this`.
ConnectionCta::ConnectionCta(const QString &label, LabColourFn brandColour, bool needsHelp, std::function<void()> onTap,
                             QWidget *parent)
    : LabTapSurface(
          [brandColour, needsHelp](const QWidget *w) {
              // A help pill has a neutral outline and no fill; the connect pill is tinted with the
              // brand colour.
              if (needsHelp)
                  return BoxStyle{.borderColor = LabStyle::tertiaryAt(0.30, w), .borderWidth = 0.8, .radius = 999};
              return BoxStyle{.fill = withAlpha(brandColour(w), 0.10),
                              .borderColor = withAlpha(brandColour(w), 0.30),
                              .borderWidth = 0.8,
                              .radius = 999};
          },
          std::move(onTap), QAccessible::Button, parent),
      m_label(label),
      m_needsHelp(needsHelp)
{
    setObjectName(QStringLiteral("labConnectionCta"));
    setText(label);
    setAccessibleName(label);
    const LabColourFn ink = needsHelp ? secondary() : inkOf(brandColour);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space12, AppTheme::space6, AppTheme::space12, AppTheme::space6);
    row->setSpacing(AppTheme::space4);
    auto *text = labText(label, LabStyle::ctaLabel(), ink);
    text->setWordWrap(false);
    row->addWidget(text);
    row->addWidget(new LabGlyphTile(12, 0, needsHelp ? Glyph::handshake : Glyph::arrowRight, 12, {}, ink));
    // The text and the glyph cover much of the pill and would otherwise be the widgets under the
    // pointer. Called once both have been added.
    passPointerThroughChildren();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ConnectedBadge::ConnectedBadge(LabColourFn brandColour, QWidget *parent)
    : LabBox(
          [brandColour](const QWidget *w) {
              return BoxStyle{.fill = withAlpha(brandColour(w), 0.10),
                              .borderColor = withAlpha(brandColour(w), 0.30),
                              .borderWidth = 0.6,
                              .radius = 999};
          },
          parent)
{
    setObjectName(QStringLiteral("labConnectedBadge"));
    setAccessibleName(QStringLiteral("Connected"));
    const LabColourFn ink = inkOf(brandColour);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space8, AppTheme::space4, AppTheme::space8, AppTheme::space4);
    row->setSpacing(AppTheme::space4);
    row->addWidget(new LabGlyphTile(12, 0, Glyph::circleCheck, 12, {}, ink));
    auto *text = labText(QStringLiteral("Connected"), LabStyle::badgeLabel(), ink);
    text->setWordWrap(false);
    row->addWidget(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A handle alone is not enough: in another mode the same ask shows its reason and a pill. An empty
// handle still counts, as only its presence is tested.
bool LabConnectionAskCard::isConnected(const ConnectionAsk &ask, OnboardingMode mode)
{
    return mode == OnboardingMode::reonboarding && ask.handle.has_value();
}

QString LabConnectionAskCard::statusLine(const ConnectionAsk &ask, OnboardingMode mode)
{
    // This test also guards the dereference of the optional handle below. A handle "sample" gives
    // "Connected · sample".
    if (isConnected(ask, mode))
        return QStringLiteral("Connected · ") + *ask.handle;
    return ask.reason;
}

QString LabConnectionAskCard::ctaLabel(const ConnectionAsk &ask, OnboardingMode mode)
{
    // Being connected wins over needing help, so such an ask gets no label at all.
    if (isConnected(ask, mode))
        return {};
    return ask.needsHelp ? QStringLiteral("Get help") : QStringLiteral("Connect");
}

QColor LabConnectionAskCard::brand(const QString &kind, const QWidget *context)
{
    return LabStyle::brandColour(kind, context);
}

LabConnectionAskCard::LabConnectionAskCard(const ConnectionAsk &ask, OnboardingMode mode, QWidget *parent)
    : LabBox({}, parent), m_ask(ask), m_connected(isConnected(ask, mode))
{
    setObjectName(QStringLiteral("labConnectionAskCard"));
    setAccessibleName(ask.label);
    setAccessibleDescription(statusLine(ask, mode));
    // Copies for the colour functions, which outlive this constructor and must not refer to `ask`.
    const QString kind = ask.kind;
    const bool needsHelp = ask.needsHelp;
    const LabColourFn brandFn = [kind](const QWidget *w) { return LabStyle::brandColour(kind, w); };
    // Set here and not in the initialiser list, where the base gets an empty box, because it needs
    // brandFn.
    setBox([brandFn, needsHelp](const QWidget *w) {
        return BoxStyle{.fill = LabStyle::surfaceFill(w),
                        .borderColor = needsHelp ? LabStyle::tertiaryAt(0.18, w) : withAlpha(brandFn(w), 0.22),
                        .borderWidth = 0.6,
                        .radius = 14};
    });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    row->setSpacing(AppTheme::space12);
    const std::optional<QString> asset = providerIconAsset(kind);
    // Needing help comes before the provider's icon: the unplugged glyph is shown even when an
    // asset exists for the kind.
    if (needsHelp) {
        m_tile = new LabGlyphTile(
            36, 10, Glyph::unplug, 18, [](const QWidget *w) { return LabStyle::tertiaryAt(0.08, w); }, secondary());
    } else {
        m_tile = new LabGlyphTile(
            36, 10, Glyph::link, 18, [brandFn](const QWidget *w) { return withAlpha(brandFn(w), 0.10); },
            inkOf(brandFn));
        // Without an asset for the kind, the link glyph given above stays.
        if (asset)
            m_tile->setAsset(*asset, AppTheme::space8);
    }
    m_tile->setObjectName(QStringLiteral("labAskIcon"));
    row->addWidget(m_tile, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space2);
    column->addWidget(
        labText(ask.label, LabStyle::askLabel(), [](const QWidget *w) { return AppTheme::txtPrimary(w); }));
    auto *status = m_connected ? labText(statusLine(ask, mode), LabStyle::askConnected(), inkOf(brandFn))
                               : labText(ask.reason, LabStyle::askReason(), secondary());
    status->setObjectName(QStringLiteral("labAskStatus"));
    column->addWidget(status);
    // The stretch of 1 gives the column all spare width and so pushes the badge or pill to the
    // right edge.
    row->addLayout(column, 1);

    // Just one of m_badge and m_cta is created; the other stays null, so callers of badge() and
    // cta() must check.
    if (m_connected) {
        m_badge = new ConnectedBadge(brandFn);
        row->addWidget(m_badge, 0, Qt::AlignVCenter);
    } else {
        // Connecting is the real flow's; the lab's pill does nothing.
        m_cta = new ConnectionCta(ctaLabel(ask, mode), brandFn, needsHelp, [] {});
        // Replaces the plain name the pill gave itself, so that a screen reader can tell the pills
        // of several cards apart, as in "Connect: Calendar".
        m_cta->setAccessibleName(ctaLabel(ask, mode) + QStringLiteral(": ") + ask.label);
        row->addWidget(m_cta, 0, Qt::AlignVCenter);
    }
}

} // namespace solmek
