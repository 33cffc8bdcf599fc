// The composer as the floating host shows it: a chat with bound documents, a messaging thread in
// each mode, and the sheet of all bound documents.
#include "shot_registry.h"

#include "features/composer/bound_artifact_chip_strip.h"
#include "features/composer/composer.h"
#include "platform/text_editing_controller.h"
#include "services/artifact_panel/artifact_panel_controller.h"

#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// Each value selects one case in composer(), which turns it into a set of Composer parameters.
enum class Mode { chat, you, youPlusAi, aiStatus };

// Fills in just these four fields and leaves the others at their defaults. The id also ends the
// download URL, so distinct ids give distinct URLs.
BoundArtifact document(const QString &id, const QString &kind, const QString &name)
{
    BoundArtifact a;
    a.artifactId = id;
    a.kind = kind;
    a.fileName = name;
    a.downloadUrl = QStringLiteral("https://files.example/") + id;
    return a;
}

// Six documents: four cards and "+2 more".
ArtifactPanelController *panelWithDocuments(QObject *owner)
{
    // A new controller is made on each call and belongs to the owner, so the chat shot and the
    // sheet shot never share bindings.
    auto *panel = new ArtifactPanelController(owner);
    const QList<BoundArtifact> docs{
        document(QStringLiteral("d1"), QStringLiteral("csv"), QStringLiteral("Supplier prices.csv")),
        document(QStringLiteral("d2"), QStringLiteral("pdf"), QStringLiteral("Health inspection.pdf")),
        document(QStringLiteral("d3"), QStringLiteral("md"), QStringLiteral("Spring menu plan.md")),
        document(QStringLiteral("d4"), QStringLiteral("xlsx"), QStringLiteral("Q3 sales.xlsx")),
        document(QStringLiteral("d5"), QStringLiteral("docx"), QStringLiteral("Lease.docx")),
        document(QStringLiteral("d6"), QStringLiteral("image"), QStringLiteral("Terrace.png"))};
    // The documents are bound one by one under "cv-shots". The chat case and sheet() must use the
    // same id, or they would ask for a conversation that has nothing bound to it.
    for (const BoundArtifact &d : docs)
        panel->bindToConversation(QStringLiteral("cv-shots"), d);
    return panel;
}

// Sets what all modes have in common first, then lets the switch add what differs. The controller,
// the panel and the composer hang from holder, which the caller receives.
QWidget *composer(Mode mode)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 8, 16, 8);
    auto *controller = new TextEditingController(QString(), holder);
    Composer::Params params;
    params.controller = controller;
    params.hintText = QStringLiteral("What can I do for you today?");
    params.showDisclaimer = true;
    params.expanded = true;
    // Mode changes are accepted and ignored: the shot keeps the mode it was built with.
    params.onModeChanged = [](ComposerMode) {};
    // Built for every mode, but used by the three messaging cases alone; chat has a conversation
    // and a panel instead.
    const LiteralSendBinding binding =
        LiteralSendBinding::whatsappDm(QStringLiteral("+919812300011"), {}, QStringLiteral("Priya Raman"));
    switch (mode) {
    case Mode::chat:
        // Chat leaves mode and capabilities at the defaults of Params.
        params.conversationId = QStringLiteral("cv-shots");
        params.panel = panelWithDocuments(holder);
        controller->setText(QStringLiteral("Compare the supplier prices with last quarter"));
        break;
    case Mode::you:
        params.mode = ComposerMode::you;
        params.capabilities = ComposerCapabilities::make({.literalBinding = binding});
        controller->setText(QStringLiteral("See you Saturday at 7:30!"));
        break;
    // This case and the next set no text, so the input stays empty; the chat and you cases show a
    // typed draft.
    case Mode::youPlusAi:
        params.mode = ComposerMode::youPlusAiRefine;
        // Has the same binding as the you case; the extra paPending flag is set here and in no
        // other case.
        params.capabilities = ComposerCapabilities::make({.literalBinding = binding, .paPending = true});
        break;
    case Mode::aiStatus:
        params.mode = ComposerMode::aiRegen;
        params.capabilities = ComposerCapabilities::make({.literalBinding = binding});
        params.aiStatus = AiStatusRowState::drafting;
        break;
    }
    // params is moved from here on, so any further setting has to go above this line.
    layout->addWidget(new Composer(std::move(params), holder));
    return holder;
}

QWidget *sheet()
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    auto *panel = panelWithDocuments(holder);
    auto *list = new BoundArtifactsSheet(QStringLiteral("cv-shots"), panel, holder);
    // The size is fixed at the sheet's own maximum width and a height of 460, which leaves 60 of
    // the shot's 520 pixels for the margins around it. The alignment below centres the sheet
    // instead of stretching its cell.
    list->setFixedSize(BoundArtifactsSheet::maxWidth, 460);
    layout->addWidget(list, 0, Qt::AlignCenter);
    return holder;
}

const QSize composerSize(820, 260);

} // namespace

SOLMEK_SHOT(
    "composer-mode-chat", [](QWidget *) { return composer(Mode::chat); }, composerSize);
SOLMEK_SHOT(
    "composer-mode-you", [](QWidget *) { return composer(Mode::you); }, composerSize);
SOLMEK_SHOT(
    "composer-mode-you-ai", [](QWidget *) { return composer(Mode::youPlusAi); }, composerSize);
SOLMEK_SHOT(
    "composer-mode-ai-status", [](QWidget *) { return composer(Mode::aiStatus); }, composerSize, 200);
SOLMEK_SHOT(
    "composer-bound-sheet", [](QWidget *) { return sheet(); }, QSize(600, 520));

} // namespace solmek::shots
