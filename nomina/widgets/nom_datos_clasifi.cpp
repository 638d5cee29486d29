/*
 * Builds a tabbed, read-only view of one payroll record and decides which actions on it are
 * allowed. The constructor turns a table of pages and field names into controls on the form's data
 * source, which conectaDatos then points at the module's cdsDatosClasifi. From there the source's
 * signals drive the calendar button, whose state and click both read the shift through turno().
 * The permission checks ask the base first, then the record or the period's status, and leave the
 * reason for a refusal in mensaje.
 */
#include "nomina/widgets/nom_datos_clasifi.h"

#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "nomina/dm_nomina.h"
#include "nomina/nomina_numeros.h"
#include "nomina/widgets/panel_datos_nomina.h"
#include "ui/data/data_source.h"

#include <algorithm>

#include <QFormLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

namespace {

using Campos = std::vector<std::pair<const char *, const char *>>;

const char *const kNomClasifiCaption = "Nómina: Clasificación";

// One entry per tab, in display order. An empty field list tells the constructor to build the
// organisation levels instead of fixed fields. The entry with the shift must stay first, because
// the calendar button goes on the first page added.
const std::pair<const char *, Campos> kNomClasifiPestanias[] = {
    {"Clasificación",
     {{"CB_TURNO", "Turno:"},
      {"TURNO", ""},
      {"CB_PUESTO", "Puesto:"},
      {"CB_CLASIFI", "Clasificación:"},
      {"CB_PATRON", "Registro Patronal:"},
      {"CB_TABLASS", "Tabla de Prestaciones:"},
      {"CB_ZONA_GE", "Zona Geográfica:"},
      {"NO_OBSERVA", "Observaciones:"},
      {"US_CODIGO", "Modificó:"},
      {"NO_STATUS", "Status:"},
      {"NO_LIQUIDA", "Tipo Liquidación:"},
      {"NO_PAGO", "Método de Pago:"},
      {"NO_FUERA", "Pago por Fuera:"},
      {"CB_BAN_ELE", "Banca Electrónica:"},
      {"CB_CTA_GAS", "Tarjeta de Gasolina:"},
      {"CB_CTA_VAL", "Tarjeta de Despensa:"},
      {"NO_TIMBRO", "Status de timbrado:"},
      {"CB_SALARIO", "Salario:"},
      {"CB_SAL_INT", "Integrado:"},
      {"NO_JORNADA", "Jornada:"}}},
    {"Niveles", {}},
    {"Pagos y Folios",
     {{"NO_FOLIO_1", "Folio 1:"},
      {"NO_FOLIO_2", "Folio 2:"},
      {"NO_FOLIO_3", "Folio 3:"},
      {"NO_FOLIO_4", "Folio 4:"},
      {"NO_FOLIO_5", "Folio 5:"},
      {"NO_FEC_PAG", "Pagado:"},
      {"NO_USR_PAG", "Capturó:"}}},
    {"Timbrado",
     {{"NO_TIMBRO", "Estatus de Timbrado:"},
      {"NO_FACUUID", "Folio UUID:"},
      {"NO_TIM_CHK", "Debe timbrarse:"}}},
    {"Bitácora", {{"NO_NOTAS", "Notas:"}, {"US_FEC_MOD", "Modificado:"}, {"US_CODIGO", "Modificó:"}}},
};

} // namespace

NomDatosClasifi::NomDatosClasifi(DmNomina &dm, QWidget *parent)
    : BaseConsulta(parent)
    , m_dm(dm)
{
    setObjectName(clase());
    setWindowTitle(QString::fromUtf8(kNomClasifiCaption));
    setIndexDerechos(NominaNumeros::kDerechoClasifi);
    setContextoAyuda(this, NominaNumeros::kAyudaClasifi);
    setTiposValorActivo(TipoEstado::stEmpleado, TipoEstado::stPeriodo);
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *pestanias = new QTabWidget(areaCliente());
    pestanias->setObjectName(QStringLiteral("Pestanias"));
    pestanias->setTabPosition(QTabWidget::South);
    for (const auto &[titulo, campos] : kNomClasifiPestanias) {
        QWidget *pagina = nullptr;
        if (campos.empty()) {
            // The levels in use, each under its name, with the description of its code.
            pagina = new QWidget(pestanias);
            agregaNivelesNomina(m_dm, dataSource(), new QFormLayout(pagina), true);
        } else {
            // The 20 fields of the first page pass 2 here; the 7 of Pagos y Folios and the 3 each
            // of Timbrado and Bitácora pass 1.
            pagina = creaPestaniaCampos(dataSource(), campos, campos.size() > 8 ? 2 : 1, pestanias);
        }
        pestanias->addTab(pagina, QString::fromUtf8(titulo));
        // The count is 1 only just after the first page goes in, so the button is created once.
        // The code after the loop uses m_calendario without a null check and so needs at least one
        // entry in the table.
        if (pestanias->count() == 1) {
            m_calendario = new QPushButton(QStringLiteral("Mostrar Calendario del Turno"), pagina);
            m_calendario->setObjectName(QStringLiteral("bbMostrarCalendario"));
            m_calendario->setToolTip(QStringLiteral("Mostrar Calendario del Turno"));
            if (auto *rejilla = qobject_cast<QGridLayout *>(pagina->layout())) {
                rejilla->addWidget(m_calendario, 0, 4);
            }
        }
    }
    vertical->addWidget(pestanias);
    connect(m_calendario, &QPushButton::clicked, this, [this] {
        if (m_dm.contexto().mostrarCalendarioTurno) {
            m_dm.contexto().mostrarCalendarioTurno(turno());
        }
    });
    // Without a shift there is no calendar to ask for. The state follows both edits of the record
    // and a swap of the data set, and is set once by hand because neither signal has fired yet.
    const auto habilita = [this] { m_calendario->setEnabled(!turno().isEmpty()); };
    connect(dataSource(), &DataSource::dataChanged, this, habilita);
    connect(dataSource(), &DataSource::dataSetReplaced, this, habilita);
    habilita();
    resize(820, 460);
}

// Qt itself would drop these connections only in the QObject destructor, too late to keep habilita
// from running on a partly destroyed form.
NomDatosClasifi::~NomDatosClasifi()
{
    // The base takes the data set away from the source after this part of the screen is gone.
    disconnect(dataSource(), nullptr, this, nullptr);
}

void NomDatosClasifi::conectaDatos()
{
    m_dm.cdsDatosClasifi().conectar();
    // Detaching first makes a repeated call go through a real change, from null to the data set,
    // instead of setting the pointer already held.
    dataSource()->setDataSet(nullptr);
    dataSource()->setDataSet(&m_dm.cdsDatosClasifi());
}

QString NomDatosClasifi::turno() const
{
    const ClientDataSet &ds = m_dm.cdsDatosClasifi();
    // A closed data set, one without rows and a missing field all end as an empty string, which
    // keeps the calendar button disabled.
    const Field *f = ds.isActive() && !ds.isEmpty() ? ds.findField(QStringLiteral("CB_TURNO")) : nullptr;
    return f != nullptr ? f->asString().trimmed() : QString();
}

void NomDatosClasifi::refrescaDatos()
{
    m_dm.cdsDatosClasifi().refrescar();
}

bool NomDatosClasifi::noHayDatos() const
{
    // A closed data set does not count as empty, so puedeAgregar refuses until the data set has
    // been opened.
    return m_dm.cdsDatosClasifi().isActive() && m_dm.cdsDatosClasifi().isEmpty();
}

bool NomDatosClasifi::puedeAgregar(QString &mensaje) const
{
    if (!BaseConsulta::puedeAgregar(mensaje)) {
        return false;
    }
    if (!noHayDatos()) {
        mensaje = QStringLiteral("Este Empleado Ya Tiene Nómina En Este Período");
        return false;
    }
    // The comparison relies on the order of StatusPeriodo: a partly posted period and every status
    // after it refuse.
    if (m_dm.periodo().status >= StatusPeriodo::spAfectadaParcial) {
        mensaje = QStringLiteral("No Se Puede Agregar A Una Nómina Ya Afectada");
        return false;
    }
    return true;
}

bool NomDatosClasifi::puedeBorrar(QString &mensaje) const
{
    if (!BaseConsulta::puedeBorrar(mensaje)) {
        return false;
    }
    if (m_dm.periodo().status >= StatusPeriodo::spAfectadaParcial) {
        mensaje = QStringLiteral("No Se Puede Borrar Una Nómina Ya Afectada");
        return false;
    }
    return true;
}

bool NomDatosClasifi::puedeModificar(QString &mensaje) const
{
    if (!BaseConsulta::puedeModificar(mensaje)) {
        return false;
    }
    // Unlike adding and deleting, modifying looks at the record's own stamping and not at the
    // period's status, so posting alone does not block it here. Without a record the value is
    // taken as 0, which passes.
    const int timbro = m_dm.cdsDatosClasifi().isActive() && !m_dm.cdsDatosClasifi().isEmpty()
                           ? m_dm.cdsDatosClasifi().field(QStringLiteral("NO_TIMBRO")).asInteger()
                           : 0;
    if (timbro == 1 || timbro == 2) {
        mensaje = QStringLiteral("No Se Puede Modificar Una Nómina Ya Afectada");
        return false;
    }
    return true;
}

void NomDatosClasifi::agregar()
{
    m_dm.cdsDatosClasifi().agregar();
}

void NomDatosClasifi::borrar()
{
    m_dm.cdsDatosClasifi().borrar();
}

void NomDatosClasifi::modificar()
{
    m_dm.cdsDatosClasifi().modificar();
}

} // namespace cardo
