/*
 * Sorts and closes data sets and reads the values of a changed row for code that works on a change
 * log. Sorting works through named indexes: the present index is inspected, dropped and replaced,
 * so the sort direction is kept only in the index definition itself. The value readers compare or
 * choose between a field's current cell and its original cell, and one shared conversion picks the
 * variant's type from the field's type.
 */
#include "foundation/data_set_tools.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"

namespace cardo {

void cierraDataSets(const std::vector<ClientDataSet *> &dataSets)
{
    for (ClientDataSet *dataSet : dataSets) {
        if (dataSet != nullptr) {
            dataSet->close();
        }
    }
}

static const IndexDef *dataSetToolsFindIndex(const ClientDataSet &dataSet, const QString &name)
{
    for (const IndexDef &def : dataSet.indexDefs()) {
        if (def.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &def;
        }
    }
    return nullptr;
}

void ordenaDataSet(ClientDataSet &dataSet, const QString &campo)
{
    // The field is looked up before any index is touched, so a failed lookup leaves the present
    // order as it was.
    const Field &field = dataSet.field(campo);
    const QString name = field.fieldName() + QStringLiteral("Index");
    bool descending = false;
    const QString current = dataSet.indexName();
    if (!current.isEmpty()) {
        if (const IndexDef *def = dataSetToolsFindIndex(dataSet, current)) {
            // The old definition must be read before deleteIndex removes it. With FechaIndex
            // current and ascending, sorting by Fecha again gives a descending index; a third call
            // finds it descending and goes back to ascending.
            const bool ascending = !def->descending && def->descFields.isEmpty();
            descending = def->name.compare(name, Qt::CaseInsensitive) == 0 && ascending;
            dataSet.deleteIndex(current);
        }
    }
    // An index with the new name can still exist when a different one was current, and the name
    // has to be free before addIndex.
    if (dataSetToolsFindIndex(dataSet, name) != nullptr) {
        dataSet.deleteIndex(name);
    }
    IndexDef def;
    def.name = name;
    def.fields = field.fieldName();
    def.descending = descending;
    dataSet.addIndex(def);
    dataSet.setIndexName(name);
    dataSet.first();
}

static OleVariant dataSetToolsValue(const CellView &cell, FieldType type)
{
    // The text test comes before the blob test, so a type that counts as both is given as text and
    // not as bytes.
    if (isTextType(type)) {
        return OleVariant(cell.asString());
    }
    if (isBlobType(type)) {
        return OleVariant::fromByteArray(cell.asBytes());
    }
    if (isDateTimeType(type)) {
        return OleVariant(cell.asDateTime());
    }
    switch (type) {
    case FieldType::Boolean:
        return OleVariant(cell.asBoolean());
    case FieldType::LargeInt:
        return OleVariant(cell.asLargeInt());
    case FieldType::Currency:
    case FieldType::BCD:
        return OleVariant(cell.asCurrency());
    case FieldType::Float:
    case FieldType::FMTBcd:
        return OleVariant(cell.asFloat());
    default:
        break;
    }
    if (isIntegerType(type)) {
        return OleVariant(cell.asInteger());
    }
    return OleVariant(cell.asString());
}

OleVariant valorCampoDelta(const Field &campo)
{
    if (campo.hasNewValue()) {
        const CellView cell = campo.cell();
        // A field changed to null gives a null variant, unlike a null original below, which
        // becomes an empty text or 0.
        if (cell.isNull()) {
            return OleVariant::null();
        }
        return dataSetToolsValue(cell, campo.dataType());
    }
    const CellView old = campo.oldCell();
    if (old.isNull()) {
        if (campo.isTextField() || campo.isBlobField()) {
            return OleVariant(QString());
        }
        return OleVariant(0);
    }
    return dataSetToolsValue(old, campo.dataType());
}

OleVariant valorCampoDeltaOle(const Field &campo)
{
    return valorCampoDelta(campo);
}

bool campoCambio(const Field &campo)
{
    const CellView cell = campo.cell();
    if (cell.isNull()) {
        return false;
    }
    const CellView old = campo.oldCell();
    // A null original skips the date comparison and is left to sameAs, as there is no date to
    // compare.
    if (campo.isDateTimeField() && !old.isNull()) {
        return old.asDateTime() != cell.asDateTime();
    }
    return !old.sameAs(cell);
}

} // namespace cardo
