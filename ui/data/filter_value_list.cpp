/*
 * Builds and edits the entries of a column filter, each pairing a typed value with the text shown
 * for it. The values come from a clone of the data set that visits one row per distinct value, and
 * valorDe picks the variant type by the kind of field.
 */
#include "ui/data/filter_value_list.h"

#include "foundation/field.h"

#include <QStringList>

namespace cardo {

QStringList FilterValueList::displayTexts() const
{
    QStringList out;
    for (const FilterValue &e : m_entries) {
        out << e.displayText;
    }
    return out;
}

void FilterValueList::quitaFiltrosEspeciales()
{
    // At most one entry of each kind goes; each kind is searched afresh, since an erase
    // invalidates earlier iterators.
    for (TipoValorFiltro kind :
         {TipoValorFiltro::Personalizado, TipoValorFiltro::Vacios, TipoValorFiltro::NoVacios}) {
        const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                     [kind](const FilterValue &e) { return e.kind == kind; });
        if (it != m_entries.end()) {
            m_entries.erase(it);
        }
    }
}

QVariant FilterValueList::valorDe(const Field &field)
{
    const CellView cell = field.cell();
    if (cell.isNull()) {
        return {};
    }
    if (field.dataType() == FieldType::Boolean) {
        return cell.asBoolean();
    }
    // Integers do not pass through a double, which cannot hold them all: 9007199254740993 would
    // become 9007199254740992.
    if (field.isIntegerField()) {
        return cell.asLargeInt();
    }
    if (field.isNumericField()) {
        return cell.asFloat();
    }
    if (field.isDateTimeField()) {
        return field.dataType() == FieldType::Date ? QVariant(cell.asDateTime().toQDate())
                                                   : QVariant(cell.asDateTime().toQDateTime());
    }
    return cell.asString();
}

// Entries are appended to those already there, so a caller refilling the list must clear it first.
void FilterValueList::llenaValoresFiltro(const Field &field, ClientDataSet &dataSet)
{
    if (!dataSet.isActive()) {
        return;
    }
    ClientDataSet clon;
    clon.cloneCursor(dataSet, true, true);
    Field *propio = clon.findField(field.fieldName());
    if (propio == nullptr) {
        return;
    }
    // The handler, tag and format go onto the clone's own field, since that is the one whose
    // displayText is read below.
    propio->events().onGetText = const_cast<Field &>(field).events().onGetText;
    propio->setTag(field.tag());
    propio->setDisplayFormat(field.displayFormat());
    // The clone's cursor visits only one row per distinct value.
    for (int row : clon.distinctValueRows(*propio)) {
        // Rows count from 0 and record numbers from 1: row 0 is record 1.
        clon.setRecNo(row + 1);
        m_entries.push_back({TipoValorFiltro::Valor, valorDe(*propio), propio->displayText(), true});
    }
}

} // namespace cardo
