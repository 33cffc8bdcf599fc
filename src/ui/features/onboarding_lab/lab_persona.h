#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// How the lab renders a screen: a first onboarding (empty fields) or a returning user's
// reonboarding (fields prefilled from the persona).
enum class OnboardingMode { fresh, reonboarding };

// "OnboardingMode." followed by the member name.
QString onboardingModeText(OnboardingMode mode);

// One account a lab screen asks the user to connect.
struct ConnectionAsk {
    QString kind; // a provider key, or "unsupported"
    QString label;
    QString reason;
    bool needsHelp = false;
    std::optional<QString> handle; // set when the account is already connected
};

// One fixture persona of the lab; shared read-only by every lab screen.
struct Persona {
    QString id;
    QString label;
    bool isIndividual = true;
    QString displayName;
    QString roleLine;
    QString whatYouDo;
    QString stageLine;
    QString currentWork;
    QString cadenceLine;
    QString vertical;
    QList<ConnectionAsk> connectionAsks;
};

// The ten personas, in the order the popup lists them; the first is the default.
const QList<Persona> &labPersonas();
// The first persona whose id is `id`.
std::optional<Persona> labPersonaById(const QString &id);
// The default persona's id and full name (the fresh welcome screen's placeholder).
QString labDefaultPersonaId();
QString labDefaultPersonaFullName();

// One entry of the lab's step list: the chip's text and a one-line design note.
struct LabStep {
    QString label;
    QString hint;
};

// The eleven steps; the index is the position, the chip shows index + 1.
const QList<LabStep> &labSteps();

} // namespace solmek
