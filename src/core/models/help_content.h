#pragma once

#include "models/help_topic.h"
#include "models/json_resource.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// What a how-to's button does.
enum class HelpActionKind { supporterPdf };

template <>
struct WireTable<HelpActionKind> {
    static constexpr WireEntry<HelpActionKind> entries[] = {{HelpActionKind::supporterPdf, "supporterPdf"}};
};

// A question the help hub answers with example prompts to paste into the chat. Placeholders in
// angle brackets are part of the text.
struct HelpPrompt {
    QString title;
    QStringList prompts;
    QList<HelpTopic> topics; // never empty; the first is the primary one
    HelpTopic primaryTopic() const { return topics.constFirst(); }
};

struct HelpStep {
    QString text;
};

// A how-to's button (named apart from the shell's help button, HelpAction).
struct HelpHowToAction {
    QString label;
    HelpActionKind kind = HelpActionKind::supporterPdf;
};

// A short step-by-step guide.
struct HelpHowTo {
    QString title;
    QString summary;
    QList<HelpStep> steps;
    QList<HelpTopic> topics; // never empty; the first is the primary one
    std::optional<HelpHowToAction> action;
    HelpTopic primaryTopic() const { return topics.constFirst(); }
};

struct HelpCatalogue {
    QList<HelpPrompt> prompts;
    QList<HelpHowTo> howTos;
};

// The built-in catalogue: 35 prompts and 5 how-tos, in the order the hub lists them.
const QList<HelpPrompt> &helpPrompts();
const QList<HelpHowTo> &helpHowTos();
// The catalogue as the resource holds it; the lists above read it once.
JsonResource<HelpCatalogue>
readHelpCatalogue(const QString &path = QStringLiteral(":/catalogues/models/help_catalogue.json"));

// The topic's label ("Goals & strategy") and its menu icon ("assets/icons/target.svg").
QString helpTopicLabel(HelpTopic topic);
QString helpTopicIconAsset(HelpTopic topic);
// Every topic in the order of the menu and the groups.
QList<HelpTopic> allHelpTopics();

// The help topic that documents the page at a route path, or none: the first prefix of a fixed
// table that the path equals or continues with "/" or "?".
std::optional<HelpTopic> routeToHelpTopic(const QString &path);

} // namespace solmek
