// The encoders of a barcode resource file ("barcode.ps"), their examples and requirements, and the fixed tables
// the barcode dialog adds: families, version and error-correction choices, and which option each encoder takes.
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include "barcodetype.h"

class BarcodeCatalogue {
public:
    // The option check boxes an encoder may take.
    enum class Capability { ReadableText, GuardWhitespace, CheckDigit, CheckDigitInText, Parse, ParseFunctions };

    // Reads the resource file whole; false (and an empty catalogue) when it cannot be opened.
    bool load(const QString& path);
    // Builds the catalogue from the file's text, in one pass over its lines.
    void build(const QString& text);
    bool isEmpty() const { return encoderList.isEmpty(); }

    // The encoders whose descriptive comment lines were complete, in file order.
    const QStringList& encoders() const { return encoderList; }
    // An empty record for a description no encoder has.
    BarcodeType type(const QString& description) const { return types.value(description); }
    QString description(const QString& encoder) const { return descriptions.value(encoder); }
    // Names of the resources that must precede the encoder, separated by single spaces.
    QString requirements(const QString& encoder) const { return requirementTexts.value(encoder); }
    QString renderer(const QString& encoder) const { return renderers.value(encoder); }
    // From the "%%BeginResource" line up to its END line; empty for a name the file lacks.
    QString resourceBody(const QString& name) const { return bodies.value(name); }
    // The resource category the encoder registers itself under, read from its body's first line.
    QString resourceCategory(const QString& encoder) const;

    bool hasVersionChoices(const QString& encoder) const { return versionChoiceTexts.contains(encoder); }
    QStringList versionChoices(const QString& encoder) const;
    // The word the version field is labelled with ("Layers", "Columns"); empty for plain "version".
    QString versionLabel(const QString& encoder) const { return versionLabels.value(encoder); }
    // The option key the version is written with: the label in lower case, else "version".
    QString versionKey(const QString& encoder) const;
    bool hasEccChoices(const QString& encoder) const { return eccChoiceTexts.contains(encoder); }
    QStringList eccChoices(const QString& encoder) const;
    bool can(const QString& encoder, Capability capability) const;

    // Family titles in order, translated in the "DlgBarcode" context when the catalogue is built.
    const QStringList& familyTitles() const { return titles; }
    // The descriptions of a family in order; empty for a title that is none.
    QStringList family(const QString& title) const { return families.value(title); }

private:
    void addBlock(const QString& kind, const QString& name, const QString& comments, const QString& body);
    void fillChoiceTables();
    void fillCapabilities();
    void fillFamilies();

    QHash<QString, QString> bodies;
    QStringList encoderList;
    QHash<QString, QString> requirementTexts;
    QHash<QString, QString> descriptions;
    QHash<QString, QString> exampleContents;
    QHash<QString, QString> exampleOptions;
    QHash<QString, QString> renderers;
    QMap<QString, BarcodeType> types;
    QHash<QString, QString> versionChoiceTexts;
    QHash<QString, QString> versionLabels;
    QHash<QString, QString> eccChoiceTexts;
    QHash<QString, bool> capabilities[6];
    QStringList titles;
    QHash<QString, QStringList> families;
};
