// The ".psh" reader of the standard material records.
#include "materialrecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include "datafilereason.h"

namespace {
// A whole number of the file: base 10 within 32 bits; any other text (12.5, empty) gives 0.
int recordNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// Names match case-sensitively and unknown ones are dropped; a repeated element overwrites the
// earlier value. A number that does not parse stores 0, so the defaults of 100, 2000 and 1 survive
// only when the element is missing.
void storeField(MaterialRecord& record, QStringView name, const QString& text)
{
    if (name == u"id")
        record.id = text;
    else if (name == u"Visible")
        record.visible = text == QLatin1String("true");
    else if (name == u"Model")
        record.model = text;
    else if (name == u"Material")
        record.material = text;
    else if (name == u"Thickness")
        record.thickness = text;
    else if (name == u"Action")
        record.action = text;
    else if (name == u"Power")
        record.power = recordNumber(text);
    else if (name == u"Speed")
        record.speed = recordNumber(text);
    else if (name == u"Cycles")
        record.cycles = recordNumber(text);
    else if (name == u"Remarks")
        record.remarks = text;
}
} // namespace

QString MaterialRecord::caption() const
{
    // Thickness "3mm" of material "Plywood" gives "Plywood 3mm"; an empty one or "-" gives just
    // "Plywood".
    if (thickness.isEmpty() || thickness == QLatin1String("-"))
        return material;
    return material + QLatin1Char(' ') + thickness;
}

bool MaterialRecord::operator==(const MaterialRecord& other) const
{
    return id == other.id && visible == other.visible && model == other.model && material == other.material
        && thickness == other.thickness && action == other.action && power == other.power && speed == other.speed
        && cycles == other.cycles && remarks == other.remarks;
}

// The error pointer may be null, but records must not be: it is written without a check on
// success.
bool MaterialRecord::readFile(const QString& path, QList<MaterialRecord>* records, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = DataFileReason::notOpened(file);
        return false;
    }
    // Collected aside, so that a failure halfway through the file leaves the caller's list
    // untouched.
    QList<MaterialRecord> read;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != u"Materials")
            continue;
        MaterialRecord record;
        // Element by element: a record's fields may follow its start tag directly or on lines of their own.
        while (reader.readNextStartElement()) {
            // Copied before the text is read, because the name is a view into the reader that does
            // not outlast the current token.
            const QString name = reader.name().toString();
            // A child element inside a field raises a reader error, which fails the whole file.
            storeField(record, name, reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
        }
        // Leaves before the append, so a half-read record is never kept.
        if (reader.hasError())
            break;
        read.append(record);
    }
    // Catches errors from both loops, including a file that ends too early.
    if (reader.hasError()) {
        if (error)
            *error = DataFileReason::atLine(path, reader.lineNumber(), reader.errorString());
        return false;
    }
    *records = read;
    return true;
}
