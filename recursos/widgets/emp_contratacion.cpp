/*
 * Shows the employee's contract data: dates, codes with their descriptions, and seniority. The
 * constructor builds the rows, and renglonCodigo records for each code its field, its description
 * box and a function that finds its lookup. calculaTextos later walks that list to fill the
 * descriptions, so the lookups must be connected by then through conectaLookups and conectaDatos.
 * Edits go through a dialog and on to the kardex.
 */
#include "recursos/widgets/emp_contratacion.h"

#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/atrapa_error.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/edit_contrata_dlg.h"
#include "recursos/widgets/formas_empleado.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_db_text_box.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardo {

namespace {

const char *const kEmpContratacionCaption = "Contratación";
const char *const kEmpContratacionCalendario = "Mostrar Calendario del Turno";
// The catalogs that conectaLookups connects. A new code row that uses another catalog needs its
// name here as well.
const char *const kEmpContratacionCatalogos[] = {"cdsContratos", "cdsPuestos", "cdsClasifi", "cdsTurnos",
                                                 "cdsRPatron"};

} // namespace

EmpContratacion::EmpContratacion(DmRecursos &dm, QWidget *parent)
    : BaseEmpleado(dm, kEmpContratacionCaption, kDerecho, kAyuda, parent)
{
    setObjectName(clase());
    auto *vertical = new QVBoxLayout(areaCliente());
    vertical->setContentsMargins(12, 8, 12, 8);
    auto *forma = new QFormLayout();
    forma->setVerticalSpacing(4);
    vertical->addLayout(forma);
    // Returns a function instead of the data set, so the lookup is resolved each time a
    // description is needed and not while the form is being built.
    const auto catalogo = [this](const char *nombre) {
        return [this, nombre] { return lookupCatalogos(nombre); };
    };
    renglon(forma, "Ingreso:", caja("CB_FEC_ING"));
    renglonCodigo(forma, "Tipo de Contrato:", "CB_CONTRAT", catalogo("cdsContratos"));
    renglon(forma, "Inicio de Contrato:", caja("CB_FEC_CON"));
    renglon(forma, "Vencimiento:", caja("CB_FEC_COV"));
    renglonCodigo(forma, "Puesto:", "CB_PUESTO", catalogo("cdsPuestos"));
    renglonCodigo(forma, "Clasificación:", "CB_CLASIFI", catalogo("cdsClasifi"));
    renglonCodigo(forma, "Turno:", "CB_TURNO", catalogo("cdsTurnos"));
    m_calendario = new QPushButton(QStringLiteral("..."), areaCliente());
    m_calendario->setObjectName(QStringLiteral("bbMostrarCalendario"));
    m_calendario->setToolTip(QString::fromUtf8(kEmpContratacionCalendario));
    m_calendario->setFixedWidth(32);
    // Puts the button at the end of the last row added, which must be the shift row; a row added
    // between the two would receive the button instead.
    if (auto *fila = qobject_cast<QHBoxLayout *>(
            forma->itemAt(forma->rowCount() - 1, QFormLayout::FieldRole)->layout())) {
        fila->addWidget(m_calendario);
    }
    auto *antiguedad = new QHBoxLayout();
    antiguedad->addWidget(caja("CB_FEC_ANT"));
    m_antiguedad = cajaTexto("ZAntiguedad");
    antiguedad->addWidget(m_antiguedad, 1);
    forma->addRow(QString::fromUtf8("Antigüedad desde:"), antiguedad);
    renglonCodigo(forma, "Registro Patronal:", "CB_PATRON", catalogo("cdsRPatron"));
    // The constructor's parameter dm hides the method of the same name, and this function outlives
    // the parameter, so it goes through this->dm().
    renglonCodigo(forma, "Plaza:", "CB_PLAZA", [this] { return &this->dm().cdsPlazasLookup(); });
    renglonCodigo(forma, "Tipo de Nómina:", "CB_NOMINA", [this] {
        const ContextoRecursos &c = this->dm().contexto();
        return c.cdsTPeriodos ? c.cdsTPeriodos() : nullptr;
    });
    vertical->addStretch(1);

    connect(m_calendario, &QPushButton::clicked, this, enSlot(this, [this] {
                const ServiciosEmpleado &s = ServiciosEmpleado::actuales();
                if (s.muestraCalendarioTurno) {
                    s.muestraCalendarioTurno(texto("CB_TURNO").trimmed());
                }
            }));
}

// Adds one row with caption, code and description, and registers it for calculaTextos. For
// CB_PUESTO the description box is named "ZCB_PUESTO" and the label "CB_PUESTOlbl".
void EmpContratacion::renglonCodigo(QFormLayout *forma, const char *etiqueta, const char *campo,
                                    std::function<VelaLookupDataSet *()> lookup)
{
    auto *fila = new QHBoxLayout();
    VelaDBTextBox *codigo = caja(campo);
    codigo->setFixedWidth(70);
    fila->addWidget(codigo);
    VelaTextBox *descripcion = cajaTexto((QByteArray("Z") + campo).constData());
    fila->addWidget(descripcion, 1);
    auto *l = new QLabel(QString::fromUtf8(etiqueta), areaCliente());
    l->setObjectName(QString::fromLatin1(campo) + QStringLiteral("lbl"));
    forma->addRow(l, fila);
    m_descripciones.push_back({campo, descripcion, std::move(lookup)});
}

void EmpContratacion::conectaLookups()
{
    for (const char *nombre : kEmpContratacionCatalogos) {
        conectaLookup(lookupCatalogos(nombre));
    }
}

// The pay period set comes from a context callback and not from the named catalogs, so it is
// connected here, after the base class has connected its data.
void EmpContratacion::conectaDatos()
{
    BaseEmpleado::conectaDatos();
    const ContextoRecursos &c = dm().contexto();
    conectaLookup(c.cdsTPeriodos ? c.cdsTPeriodos() : nullptr);
}

// Fills all the derived texts again, whichever field changed.
void EmpContratacion::calculaTextos(const Field *)
{
    for (const Descripcion &d : m_descripciones) {
        // Plaza 0 is no plaza: there is nothing to look up.
        const bool sinCodigo = qstrcmp(d.campo, "CB_PLAZA") == 0 && entero("CB_PLAZA") == 0;
        d.caja->setValue(sinCodigo ? QString() : descripcion(d.lookup(), d.campo));
    }
    const DateTime antiguedad = fecha("CB_FEC_ANT");
    // Seniority runs up to today for an active employee and up to the termination date for the
    // others.
    const DateTime fin = texto("CB_ACTIVO") == QStringLiteral("S")
                             ? ServiciosEmpleado::actuales().hoyServicio()
                             : fecha("CB_FEC_BAJ");
    // The + 1 counts both the first and the last day: from March 1 to March 10 the difference is 9
    // and the result 10 days. Without a starting date the box stays empty.
    m_antiguedad->setValue(antiguedad.isEmpty() ? QString() : tiempoEnTexto(fin - antiguedad + 1, 2));
    // The button needs both a shift code and a registered calendar service. If the service is
    // absent, the tooltip says so in place of the usual text.
    const bool conCalendario = !texto("CB_TURNO").trimmed().isEmpty();
    m_calendario->setEnabled(conCalendario &&
                             ServiciosEmpleado::actuales().muestraCalendarioTurno != nullptr);
    m_calendario->setToolTip(ServiciosEmpleado::actuales().muestraCalendarioTurno
                                 ? QString::fromUtf8(kEmpContratacionCalendario)
                                 : ServiciosEmpleado::textoNoImplementada());
}

// Unlike a fixed movement, the type comes from the dialog, since it depends on what was edited
// there. Closing it without OK changes nothing.
void EmpContratacion::modificar()
{
    EditContrataDlg &dlg = formaEmpleado<EditContrataDlg>(dm());
    if (ejecutaModal(dlg) == mrOk) {
        aplicaEleccionKardex(dm(), dlg.operacionElegida(), dlg.getTipoMov(), 0);
    }
}

} // namespace cardo
