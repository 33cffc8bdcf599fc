#include "services/auth/connector_catalogue.h"

#include "services/auth/oauth_connection_service.h"

namespace solmek {

namespace {

ConnectorEntry readEntry(JsonResourceFields &fields)
{
    ConnectorEntry e;
    e.icon = fields.text("icon");
    e.title = fields.text("title");
    e.subtitle = fields.text("subtitle");
    e.product = fields.optionalText("product");
    e.provider = fields.optionalText("provider");
    e.platform = fields.optionalText("platform");
    e.readOnly = fields.flag("readOnly");
    e.function = fields.text("function");
    e.providerTag = fields.text("providerTag");
    return e;
}

ConnectorGroup readGroup(JsonResourceFields &fields)
{
    return {fields.text("name"), fields.list("entries", readEntry)};
}

ConnectorSection readSection(JsonResourceFields &fields) { return {fields.text("key"), fields.text("label"), {}}; }

const ConnectorGroup *groupNamed(const QList<ConnectorGroup> &groups, const QString &name)
{
    for (const ConnectorGroup &group : groups) {
        if (group.name == name)
            return &group;
    }
    return nullptr;
}

ConnectorCatalogueData readCatalogue(JsonResourceFields &fields)
{
    ConnectorCatalogueData data;
    data.groups = fields.list("groups", readGroup);
    data.functionSections = fields.list("functionSections", readSection);
    data.providerSections = fields.list("providerSections", readSection);
    data.glyphIcons = fields.texts("glyphIcons");
    data.settingsCapable = fields.texts("settingsCapable");
    data.productTitleGroups = fields.texts("productTitleGroups");
    data.firstTimeGroup = fields.text("firstTimeGroup");
    for (const QString &name : data.productTitleGroups + QStringList{data.firstTimeGroup}) {
        if (!groupNamed(data.groups, name))
            fields.problem(QStringLiteral("\"%1\" names no group").arg(name));
    }
    return data;
}

const ConnectorCatalogueData &catalogue()
{
    static const ConnectorCatalogueData data = valueOrWarning(ConnectorCatalogue::read());
    return data;
}

const QList<ConnectorSection> &sectionsOf(ConnectorViewMode mode)
{
    return mode == ConnectorViewMode::function ? catalogue().functionSections : catalogue().providerSections;
}

QStringList keysOf(const QList<ConnectorSection> &sections)
{
    QStringList keys;
    for (const ConnectorSection &section : sections)
        keys.append(section.key);
    return keys;
}

} // namespace

QString ConnectorEntry::providerKey() const
{
    if (product)
        return provider.value_or(QString());
    return OAuthConnectionService::providerKey(platform.value_or(QString()));
}

QString ConnectorEntry::settingsKey() const { return product ? *product : platform.value_or(QString()).toLower(); }

namespace ConnectorCatalogue {

JsonResource<ConnectorCatalogueData> read(const QString &path) { return readJsonResource(path, readCatalogue); }

const QList<ConnectorGroup> &groups() { return catalogue().groups; }

QList<ConnectorEntry> entries()
{
    QList<ConnectorEntry> all;
    for (const ConnectorGroup &group : groups())
        all.append(group.entries);
    return all;
}

const QStringList &sectionOrder(ConnectorViewMode mode)
{
    static const QStringList byFunction = keysOf(catalogue().functionSections);
    static const QStringList byProvider = keysOf(catalogue().providerSections);
    return mode == ConnectorViewMode::function ? byFunction : byProvider;
}

QString sectionLabel(ConnectorViewMode mode, const QString &key)
{
    for (const ConnectorSection &section : sectionsOf(mode)) {
        if (section.key == key)
            return section.label;
    }
    return key;
}

QList<ConnectorSection> sections(ConnectorViewMode mode)
{
    QList<ConnectorSection> result;
    const QList<ConnectorEntry> all = entries();
    for (const QString &key : sectionOrder(mode)) {
        ConnectorSection section{key, sectionLabel(mode, key), {}};
        for (const ConnectorEntry &e : all) {
            const QString &value = mode == ConnectorViewMode::function ? e.function : e.providerTag;
            if (!value.isEmpty() && value == key)
                section.entries.append(e);
        }
        if (!section.entries.isEmpty())
            result.append(section);
    }
    return result;
}

std::optional<ConnectorViewMode> viewModeFromName(const QString &name)
{
    if (name == QLatin1String("function"))
        return ConnectorViewMode::function;
    if (name == QLatin1String("provider"))
        return ConnectorViewMode::provider;
    return std::nullopt;
}

QString viewModeName(ConnectorViewMode mode)
{
    return mode == ConnectorViewMode::function ? QStringLiteral("function") : QStringLiteral("provider");
}

const QStringList &glyphIconKeys() { return catalogue().glyphIcons; }

bool isGlyphIcon(const QString &key) { return glyphIconKeys().contains(key); }

const QStringList &settingsCapableKeys() { return catalogue().settingsCapable; }

bool isSettingsCapable(const QString &key) { return settingsCapableKeys().contains(key); }

QString labelForProductKey(const QString &product)
{
    // Every name was matched to a group when the catalogue was read.
    for (const QString &name : catalogue().productTitleGroups) {
        for (const ConnectorEntry &e : groupNamed(groups(), name)->entries) {
            if (e.product && *e.product == product)
                return e.title;
        }
    }
    return product;
}

QString firstTimeTitle(const QString &provider, const std::optional<QString> &product)
{
    const QString key = product && !product->isEmpty() ? *product : provider;
    const ConnectorGroup *group = groupNamed(groups(), catalogue().firstTimeGroup);
    if (!group) // an empty catalogue
        return key;
    for (const ConnectorEntry &e : group->entries) {
        // An entry without a product matches by its "provider" field, which the platform
        // entries lack: Razorpay keeps its raw key.
        const std::optional<QString> &own = e.product ? e.product : e.provider;
        if (own && *own == key)
            return e.title;
    }
    return key;
}

} // namespace ConnectorCatalogue

} // namespace solmek
