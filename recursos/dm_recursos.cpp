/*
 * Owns the data sets of the employee records module and gives each its name, index and standard
 * events from the descriptor table. Session values and forms are reached through the callbacks of
 * m_contexto, many of which may be absent and are tested before use. Changes are announced through
 * avisaCambio, and notifyDataChange turns a notice into data sets marked stale. The tools history
 * is also handled here, from its fetch to a save that can be sent again once the user accepts a
 * warning.
 */
#include "recursos/dm_recursos.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "foundation/text_utils.h"
#include "recursos/consultas_empleado.h"
#include "recursos/dias_asistencia.h"
#include "recursos/empleado_graba.h"
#include "recursos/identificadores_empleado.h"
#include "recursos/instaladores.h"
#include "recursos/kardex.h"
#include "recursos/servicios_recursos.h"
#include "recursos/usuarios_empleado.h"
#include "foundation/data_set_error.h"
#include "foundation/date_format.h"
#include "foundation/field.h"
#include "foundation/reconcile_messages.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/vela_params.h"
#include "server_api/recursos/api_cliente_recursos.h"

#include <algorithm>
#include <optional>

namespace cardo {

namespace {

const QString kRecursosActivo = QStringLiteral("S");

QString recursosFecha(const Field &f)
{
    return formatDateTime(QStringLiteral("dd/mmm/yy"), f.asDateTime());
}

// This and the two helpers below read a refused row for an error message. They use findField, so a
// column that the row lacks gives an empty text or 0 and the message can still be shown.
QString recursosTexto(ClientDataSet &row, const char *campo)
{
    const Field *f = row.findField(QLatin1String(campo));
    return f == nullptr ? QString() : f->asString();
}

int recursosEntero(ClientDataSet &row, const char *campo)
{
    const Field *f = row.findField(QLatin1String(campo));
    return f == nullptr ? 0 : f->asInteger();
}

QString recursosFechaDe(ClientDataSet &row, const char *campo)
{
    const Field *f = row.findField(QLatin1String(campo));
    return f == nullptr ? QString() : recursosFecha(*f);
}

} // namespace

DmRecursos::DmRecursos(ContextoRecursos contexto)
    : m_contexto(std::move(contexto))
{
    // Position i in the table is also the position in m_dataSets. The search by name indexes with
    // the descriptor's rds instead, so the table has to stay in the order of Rds; a row out of
    // place would make that search return another data set.
    for (std::size_t i = 0; i < m_dataSets.size(); ++i) {
        const DescriptorRecursos &d = kDescriptoresRecursos[i];
        if (d.tipo == TipoRecursos::Lookup) {
            m_dataSets[i] = std::make_unique<VelaLookupDataSet>();
        } else {
            m_dataSets[i] = std::make_unique<VelaClientDataSet>();
        }
        // The descriptor's events are set before any installer runs, which lets an installer
        // replace them, as instalaHisTools does with onReconcileError.
        instala(*m_dataSets[i], d);
    }
    // The helpers and then the installers receive this object while it is still being built. They
    // come after the loop because they reach for data sets, which have to exist by then.
    m_kardex = std::make_unique<KardexRecursos>(*this);
    m_grabaEmpleado = std::make_unique<GrabaEmpleadoRecursos>(*this);
    m_usuariosEmpleado = std::make_unique<UsuariosEmpleado>(*this);
    m_consultas = std::make_unique<ConsultasEmpleado>(*this);
    m_identificadores = std::make_unique<IdentificadoresEmpleado>(*this);
    int cuantos = 0;
    const InstaladorRecursos *instaladores = instaladoresRecursos(cuantos);
    for (int i = 0; i < cuantos; ++i) {
        instaladores[i](*this);
    }
}

DmRecursos::~DmRecursos()
{
    // Lookup fields point into data sets of other modules, which may go first.
    for (auto &ds : m_dataSets) {
        ds->close();
    }
}

APIClienteRecursos &DmRecursos::servidor() const
{
    return APIClienteRecursos::getSingleton();
}

// Without a callback to open forms the answer is false, the same as for a form that was not
// accepted.
bool DmRecursos::abreForma(const char *forma) const
{
    return m_contexto.abreForma && m_contexto.abreForma(QString::fromLatin1(forma));
}

void DmRecursos::avisa(const std::vector<int> &entidades) const
{
    if (avisaCambio) {
        avisaCambio(entidades);
    }
}

VelaLookupDataSet &DmRecursos::lookupDe(Rds rds)
{
    if (descriptorRecursos(rds).tipo != TipoRecursos::Lookup) {
        throw Error(QStringLiteral("%1 no es un catálogo de búsqueda")
                        .arg(QString::fromLatin1(descriptorRecursos(rds).dataSet)));
    }
    // The cast holds because the constructor made a VelaLookupDataSet for exactly the descriptors
    // of type Lookup, which the test above has just confirmed.
    return static_cast<VelaLookupDataSet &>(dataSet(rds));
}

VelaClientDataSet *DmRecursos::dataSet(const QString &nombre)
{
    // The Latin-1 copy is a temporary that lives until the end of this statement, long enough for
    // the search; the string_view must not be kept beyond it.
    const DescriptorRecursos *d = descriptorRecursos(std::string_view(nombre.toLatin1().constData()));
    return d == nullptr ? nullptr : m_dataSets[std::size_t(d->rds)].get();
}

// Finds the data set by its address, not by its name, and gives nullptr for one that this module
// does not own.
const DescriptorRecursos *DmRecursos::descriptor(const VelaClientDataSet &ds) const
{
    for (std::size_t i = 0; i < m_dataSets.size(); ++i) {
        if (m_dataSets[i].get() == &ds) {
            return &kDescriptoresRecursos[i];
        }
    }
    return nullptr;
}

// Gives nullptr when the context has no callback for the record, so callers have to test the
// result, as copiaCandidato does.
VelaClientDataSet *DmRecursos::cdsDatosEmpleado() const
{
    return m_contexto.cdsEmpleado ? m_contexto.cdsEmpleado() : nullptr;
}

// Takes ownership and frees the object set before, as the two setters below also do; references to
// the earlier one are not valid afterwards.
void DmRecursos::setNomina(std::unique_ptr<NominaRecursos> nomina)
{
    m_nomina = std::move(nomina);
}

void DmRecursos::setSistema(std::unique_ptr<SistemaRecursos> sistema)
{
    m_sistema = std::move(sistema);
}

void DmRecursos::setDiasAsistencia(std::unique_ptr<DiasAsistencia> dias)
{
    m_diasAsistencia = std::move(dias);
}

void DmRecursos::instala(VelaClientDataSet &ds, const DescriptorRecursos &d)
{
    ds.setName(QString::fromLatin1(d.dataSet));
    ds.setOwnerName(QStringLiteral("dmRecursos"));
    // An empty index text in the descriptor leaves the data set's order alone.
    if (*d.indice != '\0') {
        ds.setIndexFieldNames(QString::fromLatin1(d.indice));
    }
    if (d.tipo == TipoRecursos::Lookup) {
        auto &l = static_cast<VelaLookupDataSet &>(ds);
        l.setLookupName(QString::fromUtf8(d.lookupName));
        l.setLookupKeyField(QString::fromLatin1(d.campoLlave));
        l.setLookupDescriptionField(QString::fromLatin1(d.campoDescripcion));
    }
    if (d.reconciliaStd) {
        ds.events().onReconcileError = &DmRecursos::cdsReconcileError;
    }
    if (d.historialAlGrabar) {
        ds.events().afterPost = [this](ClientDataSet &c) {
            cdsHistorialAfterPost(static_cast<VelaClientDataSet &>(c));
        };
    }
    // Deleting goes through the same save as posting, since the deletion is part of the delta that
    // is sent.
    if (d.historialAlBorrar) {
        ds.events().afterDelete = [this](ClientDataSet &c) {
            cdsHistorialAfterPost(static_cast<VelaClientDataSet &>(c));
        };
    }
    if (d.confirmaBorrar) {
        ds.alBorrar = &DmRecursos::cdsAlBorrar;
    }
}

void instalaHerramientas(DmRecursos &dm)
{
    dm.instalaHisTools();
}

VelaLookupDataSet *DmRecursos::lookupConectado(const char *nombre) const
{
    const ContextoRecursos &c = contexto();
    const QString n = QString::fromLatin1(nombre);
    // The lookup tables are asked first and the catalogues only when those have nothing. A
    // catalogue data set that is not a lookup becomes nullptr through dynamic_cast, so the result
    // can be null; when it is not, it has been connected.
    VelaLookupDataSet *tabla = c.lookupTablas ? c.lookupTablas(n) : nullptr;
    if (tabla == nullptr && c.dataSetCatalogos) {
        tabla = dynamic_cast<VelaLookupDataSet *>(c.dataSetCatalogos(n));
    }
    if (tabla != nullptr) {
        tabla->conectar();
    }
    return tabla;
}

void DmRecursos::setToolsLookup(VelaLookupDataSet *tools)
{
    if (tools == m_tools) {
        return;
    }
    // The TO_DESCRIP field of the history is built from m_tools when its fields are created. An
    // open history is therefore closed and marked stale, so that the next connection builds the
    // field over the new catalogue. Setting the same catalogue again costs nothing.
    m_tools = tools;
    VelaClientDataSet &hisTools = cdsHisTools();
    if (hisTools.isActive()) {
        hisTools.close();
    }
    hisTools.setDataChange();
}

void DmRecursos::instalaHisTools()
{
    VelaClientDataSet &ds = cdsHisTools();
    ds.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const int empleado = m_contexto.empleado ? m_contexto.empleado() : 0;
        const OleVariant datos = servidor().getHisTools(m_contexto.empresa(), empleado);
        d.setData(datos.toByteArray());
        // The server judges duplicate deliveries: its refusal comes back through reconcile.
        d.setUniqueKeyFields(QString());
        // Remembered only after the data arrived, so that conectaHisTools can tell whose history
        // is loaded. A fetch that throws leaves the earlier number.
        m_empleadoHisTools = empleado;
    };
    ds.alCrearCampos = [this](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("KT_FEC_INI"));
        d.maskFecha(QStringLiteral("KT_FEC_FIN"));
        // Which of the two kinds of column is made depends on the catalogue being open at this
        // moment, which is why conectaHisTools connects it before the history.
        if (m_tools != nullptr && m_tools->isActive()) {
            d.createSimpleLookup(*m_tools, QStringLiteral("TO_DESCRIP"), QStringLiteral("TO_CODIGO"));
        } else {
            // No catalogue yet: the column is there, empty.
            d.createCalculated(QStringLiteral("TO_DESCRIP"), FieldType::String, 30);
        }
    };
    ds.alModificar = [this](VelaClientDataSet &) {
        if (abreEdicionHisTools) {
            abreEdicionHisTools();
        }
    };
    ds.alEnviarDatos = [this](VelaClientDataSet &d) { enviaTools(d); };
    ds.events().onNewRecord = [this](ClientDataSet &d) {
        d.field(QStringLiteral("CB_CODIGO")).setAsInteger(m_contexto.empleado ? m_contexto.empleado() : 0);
        d.field(QStringLiteral("KT_FEC_INI"))
            .setAsDateTime(m_contexto.fechaDefault ? m_contexto.fechaDefault() : DateTime());
        // The proposed tool is the one on which the catalogue currently stands; with no open
        // catalogue or an empty one the code is left for the user.
        if (m_tools != nullptr && m_tools->isActive() && !m_tools->isEmpty()) {
            d.field(QStringLiteral("TO_CODIGO"))
                .setAsString(m_tools->field(m_tools->lookupKeyField()).asString());
        }
        d.field(QStringLiteral("KT_ACTIVO")).setAsString(kRecursosActivo);
        d.field(QStringLiteral("KT_REFEREN")).setAsString(QString());
    };
    ds.events().beforePost = [this](ClientDataSet &d) {
        if (d.field(QStringLiteral("CB_CODIGO")).asInteger() < 1) {
            throw DataSetError(QString::fromUtf8("No puede quedar vacio el Número de Empleado"));
        }
        // Runs on each post, so a return date and reason typed earlier are dropped when the tool
        // is set back to active, and no active row carries them to the server.
        if (d.field(QStringLiteral("KT_ACTIVO")).asString() == kRecursosActivo) {
            d.field(QStringLiteral("KT_FEC_FIN")).clear();
            // An active tool has no reason of return: a null one stays null.
            Field &motivo = d.field(QStringLiteral("KT_MOT_FIN"));
            if (!motivo.asString().isEmpty()) {
                motivo.clear();
            }
        }
        // A reference left blank is the empty reference of the tool's key, never a missing one.
        Field &referencia = d.field(QStringLiteral("KT_REFEREN"));
        if (referencia.isNull()) {
            referencia.setAsString(QString());
        }
        d.field(QStringLiteral("US_CODIGO")).setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
    };
    ds.events().afterDelete = [](ClientDataSet &c) {
        auto &d = static_cast<VelaClientDataSet &>(c);
        // A deletion made while a send is under way does not start a second send inside the first.
        if (!d.enviando()) {
            d.enviar();
        }
    };
    ds.events().onReconcileError = [this](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
        // A refused deletion is cancelled, and other refused changes abort, unless the user
        // accepts the warning in reconciliaTools.
        const ReconcileAction accion = reconciliaTools(
            row, error, kind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Abort);
        if (accion == ReconcileAction::Abort) {
            // Tells enviaTools to stop: a warning accepted for an earlier row had set ocIgnorar,
            // and without this reset the delta would be sent again in spite of this abort.
            m_operacion = OperacionConflicto::ocReportar;
        }
        return accion;
    };
}

void DmRecursos::conectaHisTools()
{
    if (m_tools != nullptr) {
        m_tools->conectar();
    }
    const int empleado = m_contexto.empleado ? m_contexto.empleado() : 0;
    VelaClientDataSet &hisTools = cdsHisTools();
    // An open history of another employee is marked stale first, so that connecting reads again.
    // For the same employee the loaded rows are not marked.
    if (hisTools.isActive() && empleado != m_empleadoHisTools) {
        hisTools.setDataChange();
    }
    hisTools.conectar();
}

namespace {

// Which data sets a change notice marks stale: any of the entities (-1: none), or the kind of
// active value (siEstado; stNinguno for none).
struct AvisoCambioRecursos
{
    // Fixed at two places, with -1 for an unused one. A data set that depends on more entities
    // gets a further row, as PlazasLookup does.
    std::array<int, 2> entidades;
    TipoEstado siEstado;
    std::vector<Rds> dataSets;
};

// Rows add up and do not exclude each other. Entity 33 marks HisKardex through one row and
// PlazasLookup through another, and a change of state to stEmpleado applies both of the first two
// rows.
const AvisoCambioRecursos kAvisosCambioRecursos[] = {
    {{10, -1}, TipoEstado::stEmpleado, {Rds::EmpPercepcion, Rds::HisVacacion}},
    {{-1, -1},
     TipoEstado::stEmpleado,
     {Rds::EmpAntesCur,     Rds::EmpAntesPto,        Rds::EmpFoto,
      Rds::IdentFoto,       Rds::EmpParientes,       Rds::HisIncapaci,
      Rds::HisAcumulados,   Rds::HisCursos,          Rds::HisPagosIMSS,
      Rds::HisCursosProg,   Rds::HisNominas,         Rds::HisPermiso,
      Rds::HisPrestamos,    Rds::HisAhorros,         Rds::HisKardex,
      Rds::HisTools,        Rds::KarCertificaciones, Rds::HisCreInfonavit,
      Rds::HisCerProg,      Rds::Documento,          Rds::HisPensionesAlimenticias,
      Rds::HisSGM,          Rds::HisCompeten,        Rds::HisCompEvalua,
      Rds::PlanCapacitacion}},
    {{28, -1}, TipoEstado::stNinguno, {Rds::EmpFoto, Rds::IdentFoto}},
    {{70, -1}, TipoEstado::stNinguno, {Rds::HisVacacion, Rds::HisKardex}},
    {{266, -1}, TipoEstado::stNinguno, {Rds::PlanVacacion, Rds::HisVacacion, Rds::HisKardex}},
    {{29, -1}, TipoEstado::stNinguno, {Rds::HisIncapaci}},
    {{1, 11}, TipoEstado::stSistema, {Rds::HisAcumulados}},
    {{32, -1}, TipoEstado::stNinguno, {Rds::HisCursos}},
    {{34, -1}, TipoEstado::stNinguno, {Rds::HisPagosIMSS}},
    {{95, -1}, TipoEstado::stNinguno, {Rds::HisCursosProg}},
    {{50, -1}, TipoEstado::stSistema, {Rds::HisNominas}},
    {{55, -1}, TipoEstado::stNinguno, {Rds::HisPermiso}},
    {{57, -1}, TipoEstado::stNinguno, {Rds::HisPrestamos}},
    {{2, -1}, TipoEstado::stNinguno, {Rds::HisAhorros}},
    {{83, 33}, TipoEstado::stNinguno, {Rds::HisKardex}},
    {{158, -1}, TipoEstado::stNinguno, {Rds::HisTools}},
    {{211, -1}, TipoEstado::stNinguno, {Rds::Sesion}},
    {{253, -1}, TipoEstado::stNinguno, {Rds::Reserva}},
    {{263, -1}, TipoEstado::stNinguno, {Rds::KarCertificaciones}},
    {{344, -1}, TipoEstado::stNinguno, {Rds::HisPensionesAlimenticias}},
    {{355, -1}, TipoEstado::stNinguno, {Rds::HisSGM}},
    {{377, -1}, TipoEstado::stNinguno, {Rds::HisCompeten}},
    {{379, -1}, TipoEstado::stNinguno, {Rds::PlanCapacitacion}},
    // The plazas' lookup keeps what it read (see PlazasRecursos::instalaLookups) until the plazas,
    // their holders or the kardex change.
    {{271, 10}, TipoEstado::stNinguno, {Rds::PlazasLookup}},
    {{33, 50}, TipoEstado::stNinguno, {Rds::PlazasLookup}},
};

} // namespace

void DmRecursos::notifyDataChange(const std::vector<int> &entidades, TipoEstado estado)
{
    const auto contiene = [&entidades](int entidad) {
        return std::find(entidades.begin(), entidades.end(), entidad) != entidades.end();
    };
    for (const AvisoCambioRecursos &aviso : kAvisosCambioRecursos) {
        // Rows with stNinguno are kept out of the state test, since a notice that carries
        // stNinguno would otherwise match them all and mark nearly everything stale.
        bool aplica = aviso.siEstado != TipoEstado::stNinguno && estado == aviso.siEstado;
        for (const int entidad : aviso.entidades) {
            // The test for negative numbers keeps the filler -1 from matching a -1 in the notice.
            aplica = aplica || (entidad >= 0 && contiene(entidad));
        }
        if (aplica) {
            for (const Rds rds : aviso.dataSets) {
                // This only marks; nothing is read from the server here, and marking the same data
                // set through two rows does no harm.
                dataSet(rds).setDataChange();
            }
        }
    }
}

ReconcileAction DmRecursos::cdsReconcileError(ClientDataSet &row, UpdateKind kind,
                                              const ReconcileError &error)
{
    return reconciliaErrorGeneral(row, kind, error);
}

void DmRecursos::cdsAlBorrar(VelaClientDataSet &ds)
{
    // Declining the question leaves the row and the server untouched; accepting deletes first, so
    // that enviar finds the deletion.
    if (dsDialogoAtencion(QString::fromUtf8("¿ Desea Borrar Este Registro ?"))) {
        ds.deleteRecord();
        ds.enviar();
    }
}

void DmRecursos::cdsHistorialAfterPost(VelaClientDataSet &ds)
{
    // A post or delete that leaves no pending change makes no server call.
    if (ds.changeCount() == 0) {
        return;
    }
    const DescriptorRecursos *d = descriptor(ds);
    // The descriptor's tag is what tells grabaHistorial which history the delta belongs to, so a
    // data set of another module or one without a positive tag is an Error and is not sent.
    if (d == nullptr || d->tag <= 0) {
        throw Error(QStringLiteral("%1 no se graba como historial").arg(ds.name()));
    }
    int errores = 0;
    ds.reconciliar(servidor().grabaHistorial(empresa(), d->tag, ds.deltaNull(), errores));
}

void DmRecursos::cdsGridCB_CODIGOValidate(Field &campo) const
{
    const int numero = campo.asInteger();
    // Numbers below 1 are refused without asking the lookup. When the context has no lookup
    // callback each number is refused as not existing, since none can be confirmed.
    if (numero < 1) {
        throw DataSetError(QString::fromUtf8("Número de Empleado Debe Ser Mayor a Cero"));
    }
    QString descripcion;
    if (!m_contexto.empleadoLookup || !m_contexto.empleadoLookup(numero, descripcion)) {
        throw DataSetError(QStringLiteral("No Existe el Empleado #%1").arg(numero));
    }
}

void DmRecursos::validaTipoNomina(Field &campo) const
{
    // Acts only on a newly entered value, so a payroll type already in the record is not judged
    // again.
    if (!campo.hasNewValue()) {
        return;
    }
    VelaLookupDataSet *tipos = m_contexto.cdsTPeriodos ? m_contexto.cdsTPeriodos() : nullptr;
    QString nivelesTipo;
    // The type is looked up by locate, which moves the current row of the shared catalogue. If the
    // catalogue is absent or closed, or the type is not in it, nivelesTipo stays empty and
    // listasSeIntersectan decides with that.
    if (tipos != nullptr && tipos->isActive() &&
        tipos->locate(QStringLiteral("TP_TIPO"), OleVariant(campo.asInteger()))) {
        const QString campoNivel = tipos->lookupConfidenField().isEmpty() ? QStringLiteral("TP_NIVEL0")
                                                                          : tipos->lookupConfidenField();
        const Field *nivel = tipos->findField(campoNivel);
        nivelesTipo = nivel == nullptr ? QString() : nivel->asString();
    }
    const QString nivelesUsuario =
        m_contexto.confidencialidadUsuario ? m_contexto.confidencialidadUsuario() : QString();
    // One level in common is enough: if the type has levels A and B and the user has B and C, the
    // value is accepted.
    if (listasSeIntersectan(nivelesTipo, nivelesUsuario)) {
        return;
    }
    // The focus goes back to the field before the exception leaves, so the user lands on the value
    // to correct. The type of the active period chooses only the wording, as both branches throw.
    campo.focusControl();
    const DatosPeriodo periodo = m_contexto.periodoActivo ? m_contexto.periodoActivo() : DatosPeriodo();
    if (periodo.tipo == -1) {
        throw DataSetError(QStringLiteral("El tipo de nómina es invalido."));
    }
    throw DataSetError(QStringLiteral("No es posible asignar el tipo de nómina: '%1' ")
                           .arg(obtieneElemento(ListasFijas::lfTipoPeriodo, campo.asInteger())));
}

void DmRecursos::attachValidaTipoNomina(Field &campo) const
{
    // The earlier handler is copied and runs first, and an exception from it stops this check.
    // Attaching twice to one field would make the check run twice. The field must not outlive this
    // object, which the lambda points to.
    auto previo = campo.events().onValidate;
    campo.events().onValidate = [this, previo](Field &f) {
        if (previo) {
            previo(f);
        }
        validaTipoNomina(f);
    };
}

ReconcileAction DmRecursos::reconciliaTools(ClientDataSet &row, const ReconcileError &error,
                                            ReconcileAction accion)
{
    // The text of the server's message is what tells a warning from an error here. Accepting sets
    // ocIgnorar and keeps the row pending through Correct; declining returns the caller's action
    // without a second dialog.
    if (error.message.contains(QLatin1String("Prestada"))) {
        if (dsDialogoAdvertenciaConfirma(QStringLiteral("Advertencia"),
                                         error.message + QStringLiteral("\r\n\r\n") +
                                             QString::fromUtf8("¿ Desea Continuar ?"))) {
            m_operacion = OperacionConflicto::ocIgnorar;
            return ReconcileAction::Correct;
        }
        return accion;
    }
    QString mensaje;
    // Refusals other than a duplicate key get the general message. For a duplicate key the table
    // name in the text picks the wording: KAR_TOOL is a tool already delivered, PCAR_ABO a charge,
    // and the rest a loan.
    if (!esErrorLlavePrimaria(error.message)) {
        mensaje = mensajeErrorReconcilia(error);
    } else if (error.message.contains(QLatin1String("KAR_TOOL"))) {
        // The number fills %1 first; the three texts are then placed in one arg call, so a percent
        // sign inside a tool code or reference is not taken for a place to fill.
        mensaje = QString::fromUtf8("¡ Esta Herramienta ya fué Entregada !\r\nEmpleado: %1\r\nHerramienta: "
                                    "%2\r\nFecha: %3\r\nReferencia: %4")
                      .arg(recursosEntero(row, "CB_CODIGO"))
                      .arg(recursosTexto(row, "TO_CODIGO"), recursosFechaDe(row, "KT_FEC_INI"),
                           recursosTexto(row, "KT_REFEREN"));
    } else {
        const QString que = error.message.contains(QLatin1String("PCAR_ABO")) ? QStringLiteral("Cargo")
                                                                              : QString::fromUtf8("Préstamo");
        mensaje = QString::fromUtf8("¡ Error al Registrar %1!\r\nEmpleado: %2\r\nHerramienta: %3\r\nFecha "
                                    "Devolución: %4\r\nMot. Devolución: %5")
                      .arg(que)
                      .arg(recursosEntero(row, "CB_CODIGO"))
                      .arg(recursosTexto(row, "TO_CODIGO"), recursosFechaDe(row, "KT_FEC_FIN"),
                           recursosTexto(row, "KT_MOT_FIN"));
    }
    dsDialogoError(QStringLiteral("Error"), mensaje);
    return accion;
}

void DmRecursos::enviaTools(VelaClientDataSet &ds)
{
    // Posting comes before the count, because a row still in edit would otherwise be missing from
    // the changes and the save could end here with nothing sent.
    ds.postData();
    if (ds.changeCount() == 0) {
        return;
    }
    // Reset for each save, so that a warning accepted in an earlier one does not carry over into
    // this one.
    m_operacion = OperacionConflicto::ocReportar;
    // Counts the answers that the callback has applied. With two sends and one of them handled
    // there, 1 < 2 holds and the second answer is applied below; with equal counts it is not
    // applied twice.
    int reconciliados = 0;
    const ReconcileOutcome outcome = servidor().grabaGridTools(
        m_contexto.empresa(), VelaParams(), ds.deltaNull(),
        [this, &ds, &reconciliados](const OleVariant &reconcile, int) -> std::optional<OleVariant> {
            ++reconciliados;
            // Returning nullopt ends the sending: either all was accepted or the user did not
            // choose to go on. Otherwise the rows still pending are sent again. The order matters,
            // since reconciliar is what runs onReconcileError and so sets m_operacion before it is
            // tested.
            if (ds.reconciliar(reconcile) || m_operacion == OperacionConflicto::ocReportar) {
                return std::nullopt;
            }
            return ds.deltaNull();
        });
    // The last answer that no choice took (all accepted, or the same refusal twice) is applied here.
    if (reconciliados < outcome.sends) {
        ds.reconciliar(outcome.reconcile);
    }
    if (avisaCambio) {
        avisaCambio({kEntidadTools, kEntidadPrestamos});
    }
}

} // namespace cardo
