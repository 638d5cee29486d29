/*
 * Builds a two-column, labelled view of an employee's personal data on top of BaseEmpleado. The
 * constructor makes the boxes and records which code field pairs with which lookup; calculaTextos
 * later walks that record to turn codes into descriptions. Boxes made with cajaTexto get their
 * text from calculaTextos, while those made with caja or marca are given only a field name.
 * Editing is handed to a separate form.
 */
#include "recursos/widgets/emp_personal.h"

#include "foundation/date_utils.h"
#include "foundation/listas_fijas.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/edit_emp_personal.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/tablas/check_tabla.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace cardo {

namespace {

// Names resolved through lookupTablas in conectaLookups. A lookup used by a conDescripcion call in
// the constructor belongs here too, since calculaTextos reads its description from it.
const char *const kEmpPersonalLookups[] = {"cdsEstadoCivil", "cdsHabitacion", "cdsViveCon", "cdsTransporte",
                                           "cdsEstado",      "cdsMunicipios", "cdsColonia"};

} // namespace

EmpPersonal::EmpPersonal(DmRecursos &dm, QWidget *parent)
    : BaseEmpleado(dm, "Datos Personales", kDerecho, kAyuda, parent)
{
    setObjectName(clase());
    auto *horizontal = new QHBoxLayout(areaCliente());
    horizontal->setContentsMargins(12, 8, 12, 8);
    auto *izquierda = new QFormLayout();
    izquierda->setVerticalSpacing(4);
    auto *derecha = new QFormLayout();
    derecha->setVerticalSpacing(4);
    horizontal->addLayout(izquierda, 1);
    horizontal->addSpacing(16);
    horizontal->addLayout(derecha, 1);
    // Adds a row that shows a description instead of a code, and remembers the field, lookup and
    // box for calculaTextos. The two char pointers are stored as they are, so callers must pass
    // string literals or other text that outlives the widget.
    const auto conDescripcion = [this](QFormLayout *forma, const char *etiqueta, const char *campo,
                                       const char *lookup) {
        // The "Z" prefix tells the computed box from one bound to the field itself: CB_ESTADO
        // gives a box named ZCB_ESTADO.
        VelaTextBox *descripcion = cajaTexto((QByteArray("Z") + campo).constData());
        renglon(forma, etiqueta, descripcion);
        m_descripciones.push_back({campo, lookup, descripcion});
    };
    conDescripcion(izquierda, "Estado Civil:", "CB_EDO_CIV", "cdsEstadoCivil");
    renglon(izquierda, "Lugar y Año Matrimonio:", caja("CB_LA_MAT"));
    renglon(izquierda, "Lugar Nacimiento:", caja("CB_LUG_NAC"));
    renglon(izquierda, "Nacionalidad:", caja("CB_NACION"));
    renglon(izquierda, "Tiene Pasaporte:", marca("CB_PASAPOR"));
    renglon(izquierda, "Calle:", caja("CB_CALLE"));
    renglon(izquierda, "# Exterior:", caja("CB_NUM_EXT"));
    renglon(izquierda, "# Interior:", caja("CB_NUM_INT"));
    renglon(izquierda, "Colonia:", caja("CB_COLONIA"));
    renglon(izquierda, "Ciudad:", caja("CB_CIUDAD"));
    renglon(izquierda, "Código Postal:", caja("CB_CODPOST"));
    conDescripcion(izquierda, "Estado:", "CB_ESTADO", "cdsEstado");
    conDescripcion(izquierda, "Municipio:", "CB_MUNICIP", "cdsMunicipios");
    renglon(derecha, "Zona Ciudad:", caja("CB_ZONA"));
    renglon(derecha, "Teléfono:", caja("CB_TEL"));
    renglon(derecha, "Correo electrónico:", caja("CB_E_MAIL"));
    renglon(derecha, "Clínica:", caja("CB_CLINICA"));
    m_residencia = cajaTexto("ZResidencia");
    renglon(derecha, "Residencia:", m_residencia);
    conDescripcion(derecha, "Transporte:", "CB_MED_TRA", "cdsTransporte");
    conDescripcion(derecha, "Vive En:", "CB_VIVEEN", "cdsHabitacion");
    conDescripcion(derecha, "Vive Con:", "CB_VIVECON", "cdsViveCon");
    CheckTabla *discapacidad = marca("CB_DISCAPA");
    QLabel *discapacidadLbl = renglon(derecha, "Sufre una Discapacidad:", discapacidad);
    m_tipoDiscapacidad = cajaTexto("ZTipoDiscapacidad");
    renglon(derecha, "Tipo de Discapacidad:", m_tipoDiscapacidad);
    CheckTabla *indigena = marca("CB_INDIGE");
    QLabel *indigenaLbl = renglon(derecha, "Es Indígena:", indigena);
    // The labels are kept along with the check boxes so that showEvent hides whole rows and leaves
    // no caption without its value.
    m_sinMascaras = {discapacidad, discapacidadLbl, indigena, indigenaLbl};
}

// The global is read at each showing, so a changed setting takes effect the next time the page is
// shown. Visibility is settled before the base class handles the event.
void EmpPersonal::showEvent(QShowEvent *event)
{
    const bool visibles = !globalBooleano(kGlobalSinMascaras);
    for (QWidget *w : m_sinMascaras) {
        w->setVisible(visibles);
    }
    BaseEmpleado::showEvent(event);
}

void EmpPersonal::conectaLookups()
{
    for (const char *nombre : kEmpPersonalLookups) {
        conectaLookup(lookupTablas(nombre));
    }
}

// Refills all the computed boxes whichever field changed; the argument is ignored.
void EmpPersonal::calculaTextos(const Field *)
{
    for (const Descripcion &d : m_descripciones) {
        d.caja->setValue(descripcion(lookupTablas(d.lookup), d.campo));
    }
    // An employee without a residence date has no time of residence to show.
    const DateTime residencia = fecha("CB_FEC_RES");
    // Both end days count: a residence date of today gives 1 day, and one ten days ago gives 11.
    m_residencia->setValue(
        residencia.isEmpty()
            ? QString()
            : tiempoEnTexto(ServiciosEmpleado::actuales().hoyServicio() - residencia + 1, 2));
    // The type is shown only when the disability flag is "S"; with another value the box is
    // emptied, even if CB_TDISCAP still holds a number.
    m_tipoDiscapacidad->setValue(texto("CB_DISCAPA") == QStringLiteral("S")
                                     ? obtieneElemento(ListasFijas::lfDiscapacidadSTPS, entero("CB_TDISCAP"))
                                     : QString());
}

void EmpPersonal::modificar()
{
    abreEditEmpPersonal(dm());
}

} // namespace cardo
