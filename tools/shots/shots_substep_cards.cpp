// The onboarding question kit's kinds and the walker's select, text, connection, key and file
// cards in their states.
#include "shot_registry.h"

#include "features/onboarding/question_card.h"
#include "features/onboarding/substeps/substep_cards.h"
#include "features/onboarding/substeps/substep_renderer_registry.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_text_field.h"
#include "kit/glyph_button.h"
#include "platform/file_picker.h"
#include "platform/ui_host.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QVBoxLayout>

#include <stdexcept>

namespace solmek::shots {
namespace {

// Opens nothing; answers the browser question as told.
class ShotUiHost : public UiHost {
public:
    bool opens = true;
    void showToast(const ToastRequest &) override {}
    void go(const QString &, const QVariant &) override {}
    QCoro::Task<void> showDialog(const DialogRequest &) override { co_return; }
    bool openExternalUrl(const QUrl &) override { return opens; }
    bool canOpenExternalUrl(const QUrl &) override { return opens; }
    QCoro::Task<QUrl> authenticateInBrowser(const QUrl &, const QString &) override { co_return QUrl(); }
};

// Answers one file, or fails.
class ShotPicker : public FilePicker {
public:
    std::optional<PickedFile> answer;
    QCoro::Task<QList<PickedFile>> pickFiles(QWidget *, QStringList) override { co_return QList<PickedFile>{}; }
    QCoro::Task<std::optional<PickedFile>> pickFile(QWidget *, QStringList) override
    {
        if (!answer)
            throw std::runtime_error("no dialog");
        co_return answer;
    }
    QCoro::Task<QList<PickedFile>> pickImages(QWidget *, int) override { co_return QList<PickedFile>{}; }
    QCoro::Task<std::optional<PickedFile>> takePhoto(QWidget *) override { co_return std::nullopt; }
};

QWidget *column(QWidget *window, const QList<QWidget *> &cards)
{
    auto *box = new QWidget(window);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space16);
    for (QWidget *card : cards) {
        card->setParent(box);
        layout->addWidget(card);
    }
    layout->addStretch(1);
    return box;
}

QWidget *card(SubstepAnswerType type, const QJsonObject &config)
{
    return SubstepRendererRegistry::build(SubstepDescriptor{QStringLiteral("m"), QStringLiteral("s1"), type, config},
                                          [](const SubstepResult &) {})
        .card;
}

QList<QuestionCardOption> channels()
{
    return {{QStringLiteral("ig"), QStringLiteral("Instagram")},
            {QStringLiteral("maps"), QStringLiteral("Google Maps")},
            {QStringLiteral("word"), QStringLiteral("Word of mouth")},
            {QStringLiteral("markets"), QStringLiteral("Markets")}};
}

QWidget *kitKinds(QWidget *window)
{
    QuestionCardInputs radio;
    radio.kind = QuestionCardKind::radio;
    radio.question = QStringLiteral("How often would you like a summary?");
    radio.rationale = QStringLiteral("I send it where you read it first.");
    radio.options = {{QStringLiteral("daily"), QStringLiteral("Every morning")},
                     {QStringLiteral("weekly"), QStringLiteral("Monday mornings")},
                     {QStringLiteral("never"), QStringLiteral("Only when something happens")}};
    radio.initialValue = QStringLiteral("weekly");
    radio.allowFreeText = true;
    QuestionCardInputs multi;
    multi.kind = QuestionCardKind::multiSelect;
    multi.question = QStringLiteral("Where do people find you?");
    multi.options = channels();
    multi.minSelections = 3;
    auto *multiCard = new QuestionCard(multi, {}, false);
    multiCard->chips().at(1)->setChecked(true);
    QuestionCardInputs over = multi;
    over.question = QStringLiteral("Which two matter most?");
    over.minSelections.reset();
    over.maxSelections = 2;
    auto *overCard = new QuestionCard(over, {}, false);
    for (int i = 0; i < 3; ++i)
        overCard->chips().at(i)->setChecked(true);
    return column(window, {new QuestionCard(radio, {}, false), multiCard, overCard});
}

QWidget *kitTexts(QWidget *window)
{
    QuestionCardInputs prose;
    prose.kind = QuestionCardKind::prose;
    prose.question = QStringLiteral("Describe your voice in a sentence.");
    prose.rationale = QStringLiteral("A line or two is enough.");
    prose.initialValue = QStringLiteral("Warm, a little cheeky, never pushy.");
    QuestionCardInputs saving = prose;
    saving.question = QStringLiteral("Anything I should never say?");
    saving.rationale.reset();
    QuestionCardInputs wide;
    wide.kind = QuestionCardKind::confirmation;
    wide.question = QStringLiteral("Shall I post the specials every morning?");
    auto *narrow = new QuestionCard(wide, {}, false);
    narrow->setFixedWidth(320);
    QuestionCardInputs empty;
    empty.kind = QuestionCardKind::radio;
    empty.question = QStringLiteral("Which shop should I read?");
    return column(window, {new QuestionCard(prose, {}, false), new QuestionCard(saving, {}, true),
                           new QuestionCard(wide, {}, false), narrow, new QuestionCard(empty, {}, false)});
}

QWidget *selectCards(QWidget *window)
{
    const QJsonArray options{QStringLiteral("People nearby"), QStringLiteral("Cafes and restaurants"),
                             QStringLiteral("Event planners")};
    return column(
        window,
        {card(SubstepAnswerType::singleSelect,
              {{QStringLiteral("question"), QStringLiteral("Pick the customers you want more of.")},
               {QStringLiteral("rationale"), QStringLiteral("I look for more of the people you pick first.")},
               {QStringLiteral("options"), options},
               {QStringLiteral("default"), QStringLiteral("Cafes and restaurants")}}),
         card(SubstepAnswerType::multiSelect,
              {{QStringLiteral("question"), QStringLiteral("Choose every place that brings you orders.")},
               {QStringLiteral("options"), QJsonArray{QStringLiteral("Instagram"), QStringLiteral("Google Maps"),
                                                      QStringLiteral("Word of mouth"), QStringLiteral("Markets")}},
               {QStringLiteral("minSelections"), 3}}),
         card(SubstepAnswerType::text,
              {{QStringLiteral("question"), QStringLiteral("Describe your voice in a sentence.")},
               {QStringLiteral("placeholder"), QStringLiteral("Warm, a little cheeky, never pushy…")}})});
}

QWidget *oauthCards(QWidget *window)
{
    static ShotUiHost host;
    UiHost *before = UiHost::instance();
    UiHost::setInstance(&host);
    const QJsonObject linkedIn{
        {QStringLiteral("provider"), QStringLiteral("LinkedIn")},
        {QStringLiteral("question"), QStringLiteral("Connect the LinkedIn page your wholesale buyers follow.")},
        {QStringLiteral("rationale"), QStringLiteral("I read who engages with your posts.")}};
    QWidget *fresh = card(SubstepAnswerType::oauth, linkedIn);
    auto *launched = qobject_cast<substeps::OauthSubstepCard *>(card(SubstepAnswerType::oauth, linkedIn));
    host.opens = true;
    launched->launchButton()->click();
    auto *failed = qobject_cast<substeps::OauthSubstepCard *>(
        card(SubstepAnswerType::oauth, {{QStringLiteral("provider"), QStringLiteral("x")}}));
    host.opens = false;
    failed->launchButton()->click();
    UiHost::setInstance(before);
    QWidget *unsupported = card(SubstepAnswerType::oauth, {{QStringLiteral("provider"), QStringLiteral("tiktok")}});
    return column(window, {fresh, launched, failed, unsupported});
}

QWidget *keyCards(QWidget *window)
{
    const QJsonObject config{{QStringLiteral("providerLabel"), QStringLiteral("your online shop")},
                             {QStringLiteral("rationale"), QStringLiteral("The key only reads orders.")}};
    QWidget *empty = card(SubstepAnswerType::apiKeyPaste, config);
    auto *masked = qobject_cast<substeps::ApiKeyPasteCard *>(card(SubstepAnswerType::apiKeyPaste, config));
    masked->keyField()->setText(QStringLiteral("shop_live_5f2a91c07e"));
    auto *shown = qobject_cast<substeps::ApiKeyPasteCard *>(card(SubstepAnswerType::apiKeyPaste, config));
    shown->keyField()->setText(QStringLiteral("shop_live_5f2a91c07e"));
    shown->revealButton()->click();
    return column(window, {empty, masked, shown});
}

QWidget *fileCards(QWidget *window)
{
    static ShotPicker picker;
    const QJsonObject config{
        {QStringLiteral("question"), QStringLiteral("Upload the price list you send to wholesale buyers.")},
        {QStringLiteral("rationale"), QStringLiteral("A spreadsheet is best.")},
        {QStringLiteral("acceptedFormats"), QJsonArray{QStringLiteral("csv"), QStringLiteral("xlsx")}}};
    QWidget *empty = card(SubstepAnswerType::fileUpload, config);
    FilePicker::setInstance(&picker);
    auto *picked = qobject_cast<substeps::FileUploadCard *>(card(SubstepAnswerType::fileUpload, config));
    picker.answer = PickedFile{QStringLiteral("wholesale-prices.xlsx"),
                               QStringLiteral("/home/maya/wholesale-prices.xlsx"), 48230, std::nullopt};
    picked->dropTarget()->click();
    auto *failed = qobject_cast<substeps::FileUploadCard *>(card(SubstepAnswerType::fileUpload, config));
    picker.answer.reset();
    failed->dropTarget()->click();
    FilePicker::setInstance(nullptr);
    return column(window, {empty, picked, failed});
}

} // namespace

SOLMEK_SHOT("question-kit-choices", kitKinds, QSize(620, 900), 400);
SOLMEK_SHOT("question-kit-prose-confirm", kitTexts, QSize(620, 1000), 400);
SOLMEK_SHOT("substep-select-cards", selectCards, QSize(620, 980), 400);
SOLMEK_SHOT("substep-oauth-cards", oauthCards, QSize(620, 900), 400);
SOLMEK_SHOT("substep-api-key-cards", keyCards, QSize(620, 760), 400);
SOLMEK_SHOT("substep-file-cards", fileCards, QSize(620, 900), 400);

} // namespace solmek::shots
