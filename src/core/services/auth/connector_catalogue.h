#pragma once

#include "models/json_resource.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// One outside service of the accounts page: a product connected through its provider, or a
// platform whose name gives the provider key.
struct ConnectorEntry {
    QString icon;
    QString title;
    QString subtitle;
    std::optional<QString> product;
    std::optional<QString> provider; // set with `product`
    std::optional<QString> platform; // set without `product`
    bool readOnly = false;           // comes with another product's connection; no actions
    QString function;                // section key of the by-function view
    QString providerTag;             // section key of the by-provider view

    bool isProduct() const { return product.has_value(); }
    // The key a connect uses: the product's provider, or the platform name's provider key.
    QString providerKey() const;
    // The key tested against the settings-capable set: the product key, or the platform name
    // lower-cased.
    QString settingsKey() const;
};

struct ConnectorGroup {
    QString name;
    QList<ConnectorEntry> entries;
};

enum class ConnectorViewMode { function, provider };

struct ConnectorSection {
    QString key;
    QString label; // as the catalogue spells it; the page shows it in upper case
    QList<ConnectorEntry> entries;
};

// The catalogue as its built-in resource holds it.
struct ConnectorCatalogueData {
    QList<ConnectorGroup> groups;
    QList<ConnectorSection> functionSections; // each view's keys and labels in order, no entries
    QList<ConnectorSection> providerSections;
    QStringList glyphIcons;
    QStringList settingsCapable;
    QStringList productTitleGroups; // groups whose product titles name a settings page (not the review sources)
    QString firstTimeGroup;         // the group a first-time page's title is looked up in
};

// The built-in catalogue of the accounts page: constant data only.
namespace ConnectorCatalogue {

// The resource the lookups below read once.
JsonResource<ConnectorCatalogueData>
read(const QString &path = QStringLiteral(":/catalogues/services/auth/connector_catalogue.json"));

// The ten groups, in order.
const QList<ConnectorGroup> &groups();
// Every entry, group by group.
QList<ConnectorEntry> entries();

// The view's section keys in their fixed order, and a key's label (the key itself when it has
// none).
const QStringList &sectionOrder(ConnectorViewMode mode);
QString sectionLabel(ConnectorViewMode mode, const QString &key);
// The view's non-empty sections in order, each with its entries in catalogue order.
QList<ConnectorSection> sections(ConnectorViewMode mode);

// "function" / "provider"; none for any other text.
std::optional<ConnectorViewMode> viewModeFromName(const QString &name);
QString viewModeName(ConnectorViewMode mode);

// The icon keys drawn by a glyph of the icon font (the rest are image assets).
const QStringList &glyphIconKeys();
bool isGlyphIcon(const QString &key);

// Entries of these keys carry a "Connection settings" action.
const QStringList &settingsCapableKeys();
bool isSettingsCapable(const QString &key);

// The settings page's title for a product's settings action: the title of the product among
// the account groups (Google, Meta, Razorpay and Zoho, Microsoft 365, Google Workspace,
// Social), else the key.
QString labelForProductKey(const QString &product);
// The title of the first-time page after a fresh connect: looked up in the Razorpay and Zoho
// group only, else the product key, else the provider key.
QString firstTimeTitle(const QString &provider, const std::optional<QString> &product);

} // namespace ConnectorCatalogue

} // namespace solmek
