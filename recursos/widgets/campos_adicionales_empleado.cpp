/*
 * Adds the company's additional fields to an employee form and fills in the descriptions of those
 * that refer to a table. The definitions and the table lookups come from the callbacks in
 * ServiciosEmpleado, and either callback may be unset. The pages have to be built first, because
 * the description pass finds its boxes by the tag and the object name they carry.
 */
#include "recursos/widgets/campos_adicionales_empleado.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/widgets/base_empleado.h"
#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"
#include "settings/widgets/construye_forma_campos.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/data_source.h"

#include <QTabWidget>
#include <QtGlobal>

#include <exception>

namespace cardo {

int construyeAdicionalesEmpleado(QWidget &forma, DataSource &dataSource, QTabWidget &paginas, bool showTab,
                                 bool consulta)
{
    const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
    if (!s.camposAdicionales) {
        return 0;
    }
    ListaCampos campos;
    ListaClasificaciones grupos;
    try {
        s.camposAdicionales(campos, grupos);
    } catch (const std::exception &error) {
        // The form stands without the pages it could not read; its other pages still work.
        qWarning("Campos adicionales: %s", error.what());
        return 0;
    }
    DestinoCampos destino;
    destino.dataSource = &dataSource;
    destino.forma = &forma;
    destino.paginas = &paginas;
    // Asks for the current services at each call instead of keeping the reference taken above;
    // nullptr means the entity has no lookup.
    destino.checkEntidad = [](qint16 entidad) -> VelaLookupDataSet * {
        const ServiciosEmpleado &servicios = ServiciosEmpleado::actuales();
        return servicios.entidadAdicional ? servicios.entidadAdicional(entidad) : nullptr;
    };
    // The result is a difference, so pages the form already had do not count: 3 before and 5 after
    // gives 2.
    const int antes = paginas.count();
    if (consulta) {
        construyeFormaConsulta(campos, grupos, destino);
    } else {
        construyeFormaEdicion(campos, grupos, destino, showTab);
    }
    return paginas.count() - antes;
}

void describeAdicionalesEmpleado(QWidget &forma, DataSource &dataSource)
{
    const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
    ClientDataSet *ds = dataSource.dataSet();
    for (VelaTextBox *caja : forma.findChildren<VelaTextBox *>()) {
        const int entidad = caja->property(kCamposPropiedadTag).toInt();
        // Other text boxes of the form have no positive entity in the tag and are left alone. The
        // name needs two characters because the first is a prefix: "XCB_AREA" stands for the field
        // "CB_AREA".
        if (entidad <= 0 || caja->objectName().size() < 2) {
            continue;
        }
        const Field *f = ds != nullptr && ds->isActive() && !ds->isEmpty()
                             ? ds->findField(caja->objectName().mid(1))
                             : nullptr;
        VelaLookupDataSet *lookup = s.entidadAdicional ? s.entidadAdicional(qint16(entidad)) : nullptr;
        const QString codigo = f != nullptr ? f->asString() : QString();
        // Writes an empty text when there is no row, lookup or code, so no description of an
        // earlier employee remains.
        caja->setValue(lookup != nullptr && !codigo.trimmed().isEmpty() ? lookup->getDescripcion(codigo)
                                                                        : QString());
    }
}

} // namespace cardo
