#pragma once

#include "features/onboarding_lab/lab_blocks.h"
#include "features/onboarding_lab/lab_persona.h"

namespace solmek {

// The card's "Connect" or "Get help" pill; its tap is the caller's (the lab gives nothing).
class ConnectionCta : public LabTapSurface {
    Q_OBJECT
public:
    ConnectionCta(const QString &label, LabColourFn brandColour, bool needsHelp, std::function<void()> onTap,
                  QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool needsHelp() const { return m_needsHelp; }

private:
    QString m_label;
    bool m_needsHelp;
};

// The card's "Connected" pill; it does not react to taps.
class ConnectedBadge : public LabBox {
    Q_OBJECT
public:
    explicit ConnectedBadge(LabColourFn brandColour, QWidget *parent = nullptr);
};

// One account to connect, or one already connected (reonboarding with a handle).
class LabConnectionAskCard : public LabBox {
    Q_OBJECT
public:
    LabConnectionAskCard(const ConnectionAsk &ask, OnboardingMode mode, QWidget *parent = nullptr);

    // Connected: reonboarding and the ask has a handle.
    static bool isConnected(const ConnectionAsk &ask, OnboardingMode mode);
    // The line under the label: "Connected · " + handle when connected, else the reason.
    static QString statusLine(const ConnectionAsk &ask, OnboardingMode mode);
    // "Get help" when the ask needs help, else "Connect"; empty when connected (the badge shows).
    static QString ctaLabel(const ConnectionAsk &ask, OnboardingMode mode);
    // The brand colour of the ask's kind (LabStyle::brandColour).
    static QColor brand(const QString &kind, const QWidget *context = nullptr);

    const ConnectionAsk &ask() const { return m_ask; }
    bool connected() const { return m_connected; }
    ConnectionCta *cta() const { return m_cta; }
    ConnectedBadge *badge() const { return m_badge; }
    LabGlyphTile *iconTile() const { return m_tile; }

private:
    ConnectionAsk m_ask;
    bool m_connected;
    LabGlyphTile *m_tile = nullptr;
    ConnectionCta *m_cta = nullptr;
    ConnectedBadge *m_badge = nullptr;
};

} // namespace solmek
