/*
 * Drives the movement history of the active employee: reading it, adding, changing and deleting
 * movements, and rehiring. The actions set by instala open a dialog over the edit data set, where
 * a changed field fills in others, the post is checked and the send goes to the server. A
 * successful write raises the data module's refresh flag, and the action that opened the dialog
 * then uses that flag to find the written row and apply the effects listed for its type. The flag
 * agregandoKardex must be set before the edit data set is opened, since it decides which row is
 * fetched.
 */
#include "recursos/kardex.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/enumeraciones.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/silent_abort.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/formas_recursos.h"
#include "recursos/instaladores.h"
#include "recursos/servicios_recursos.h"
#include "recursos/tipos_kardex.h"
#include "recursos/usuarios_empleado.h"
#include "recursos/validacion_salario_minimo.h"
#include "server_api/recursos/api_cliente_recursos.h"

#include <QScopeGuard>

namespace cardo {

namespace {

const QString kKardexSi = QStringLiteral("S");
const QString kKardexNo = QStringLiteral("N");
// The special project of rehires: the settlement payroll of a termination.
constexpr int kProyectoRecontrataciones = 4;
constexpr int kKardexNivelDefault = 5;

QString kardexTexto(const ClientDataSet &ds, const char *campo)
{
    // A column missing from the data set reads like an empty one, here and in the two readers that
    // follow (empty date, 0). Callers need no null check, but they cannot tell the two cases
    // apart.
    const Field *f = ds.findField(QLatin1String(campo));
    return f == nullptr ? QString() : f->asString();
}

DateTime kardexFecha(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QLatin1String(campo));
    // The time of day is dropped so that dates can be compared and located by equality.
    return f == nullptr ? DateTime() : f->asDateTime().datePart();
}

int kardexEntero(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QLatin1String(campo));
    return f == nullptr ? 0 : f->asInteger();
}

// Writes a field that the row has; a row without it is left alone.
void kardexPon(ClientDataSet &ds, const char *campo, const OleVariant &valor)
{
    // Writing through setValue runs the field's onChange handler, so one call can rewrite other
    // fields as well. That is why the order of the calls matters in the routines that use it.
    if (Field *f = ds.findField(QLatin1String(campo))) {
        f->setValue(valor);
    }
}

bool kardexEs(const QString &tipo, const char *codigo)
{
    return tipo == QLatin1String(codigo);
}

} // namespace

// The hourglass for the duration of a scope.
struct KardexRecursos::Guardia final
{
    explicit Guardia(const KardexRecursos &k)
        : kardex(k)
    {
        kardex.cursor(true);
    }
    // Runs on a return and on an exception alike, so a server call that throws does not leave the
    // hourglass on.
    ~Guardia() { kardex.cursor(false); }
    Guardia(const Guardia &) = delete;
    Guardia &operator=(const Guardia &) = delete;
    const KardexRecursos &kardex;
};

KardexRecursos::KardexRecursos(DmRecursos &dm)
    : m_dm(dm)
{}

KardexRecursos::~KardexRecursos() = default;

void instalaKardex(DmRecursos &dm)
{
    dm.kardex().instala();
}

// ---- Small readers of the context ----------------------------------------------------------

VelaClientDataSet &KardexRecursos::his()
{
    return m_dm.cdsHisKardex();
}

VelaClientDataSet &KardexRecursos::edit()
{
    return m_dm.cdsEditHisKardex();
}

// A missing or closed employee data set gives nullptr, and textoEmpleado and fechaEmpleado then
// answer with an empty text or an empty date.
VelaClientDataSet *KardexRecursos::empleadoDs() const
{
    VelaClientDataSet *ds = m_dm.cdsDatosEmpleado();
    return ds != nullptr && ds->isActive() ? ds : nullptr;
}

QString KardexRecursos::textoEmpleado(const char *campo) const
{
    const VelaClientDataSet *ds = empleadoDs();
    return ds == nullptr ? QString() : kardexTexto(*ds, campo);
}

DateTime KardexRecursos::fechaEmpleado(const char *campo) const
{
    const VelaClientDataSet *ds = empleadoDs();
    return ds == nullptr ? DateTime() : kardexFecha(*ds, campo);
}

// A callback that the context does not supply denies the right. The readers of global values below
// follow the same rule and answer false or 0.
bool KardexRecursos::tieneDerecho(int indice, int bit) const
{
    const auto &c = m_dm.contexto();
    return c.tieneDerecho && c.tieneDerecho(indice, bit);
}

bool KardexRecursos::globalBooleano(int global) const
{
    const auto &c = m_dm.contexto();
    return c.globalBooleano && c.globalBooleano(global);
}

int KardexRecursos::globalEntero(int global) const
{
    const auto &c = m_dm.contexto();
    return c.globalEntero ? c.globalEntero(global) : 0;
}

bool KardexRecursos::recontrataciones() const
{
    const auto &c = m_dm.contexto();
    return c.proyectoEspecial && c.proyectoEspecial(kProyectoRecontrataciones);
}

void KardexRecursos::cursor(bool on) const
{
    if (m_dm.contexto().cursorEspera) {
        m_dm.contexto().cursorEspera(on);
    }
}

// ---- Data sets --------------------------------------------------------------------------------

void KardexRecursos::instala()
{
    instalaHisKardex();
    instalaEditHisKardex();
    instalaKarFija();
}

void KardexRecursos::instalaHisKardex()
{
    VelaClientDataSet &ds = his();
    ds.alAdquirirDatos = [this](VelaClientDataSet &d) {
        d.setData(m_dm.servidor().getHisKardex(m_dm.empresa(), m_dm.empleado()).toByteArray());
        // The index is built for the descending order alone; otherwise the rows stay as the packet
        // brings them. kardexBuscaUltimo depends on this order to know at which end of the list
        // the latest movement is.
        if (ordenKardex() == OrdenKardex::eokDescendente) {
            aplicaOrden(d, OrdenKardex::eokDescendente, QStringLiteral("CB_FECHA;CB_NIVEL"));
        }
    };
    ds.alCrearCampos = [](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("CB_FECHA"));
        d.maskNumerico(QStringLiteral("CB_SALARIO"), QStringLiteral("#,0.00;-#,0.00;#"));
        d.maskNumerico(QStringLiteral("CB_MONTO"), QStringLiteral("#,0.00;-#,0.00;#"));
    };
    ds.alAgregar = [this](VelaClientDataSet &) { agregaDesdeHisKardex(); };
    ds.alModificar = [this](VelaClientDataSet &) { modificaHisKardex(); };
    ds.alBorrar = [this](VelaClientDataSet &) { borraHisKardex(); };
    // These two handlers bracket deleteRecord: the linked vacation, permission or incapacity row
    // goes first and can abort the deletion, and the kardex row is sent afterwards.
    ds.events().beforeDelete = [this](ClientDataSet &d) { borraHistoriaLigada(d); };
    // The cast holds because the handler is attached to his(), which is a VelaClientDataSet.
    ds.events().afterDelete = [this](ClientDataSet &d) { enviaBorrado(static_cast<VelaClientDataSet &>(d)); };
}

void KardexRecursos::instalaEditHisKardex()
{
    VelaClientDataSet &ds = edit();
    ds.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const Guardia espera(*this);
        OleVariant datos;
        // While adding there is no selected movement to read, so an empty date and type are sent.
        // Otherwise the employee, date and type of the row selected in the history are the key, so
        // the flag has to be right before this data set is opened.
        if (m_dm.estadoModulo().agregandoKardex) {
            datos = m_dm.servidor().getEditHisKardex(m_dm.empresa(), m_dm.empleado(), DateTime(), QString());
        } else {
            VelaClientDataSet &h = his();
            datos = m_dm.servidor().getEditHisKardex(m_dm.empresa(), kardexEntero(h, "CB_CODIGO"),
                                                     kardexFecha(h, "CB_FECHA"), kardexTexto(h, "CB_TIPO"));
        }
        d.setData(datos.toByteArray());
    };
    ds.alCrearCampos = [this](VelaClientDataSet &d) { camposEditHisKardex(d); };
    // The defaults are written as the row is appended, before setNuevoKardex writes CB_TIPO. The
    // handler of that field can then replace them with the employee's own values.
    ds.events().onNewRecord = [this](ClientDataSet &d) {
        const auto &c = m_dm.contexto();
        kardexPon(d, "CB_CODIGO", m_dm.empleado());
        kardexPon(d, "CB_FECHA", c.fechaDefault ? c.fechaDefault() : DateTime());
        kardexPon(d, "CB_GLOBAL", kKardexNo);
        kardexPon(d, "CB_REINGRE", kKardexNo);
        kardexPon(d, "CB_AUTOSAL", kKardexNo);
        kardexPon(d, "CB_NIVEL", kKardexNivelDefault);
        kardexPon(d, "CB_STATUS", 0);
        kardexPon(d, "CB_NOMINA", c.periodoTipo ? c.periodoTipo() : 0);
        if (c.nordlake && c.nordlake()) {
            kardexPon(d, "CB_RANGO_S", 100);
        }
    };
    ds.events().beforeEdit = [this](ClientDataSet &d) {
        // Kept before the user types, so that revisaAntesDeGrabar can compare the employer
        // registration being saved with the one the row had.
        m_dm.estadoModulo().plazaPatron = kardexTexto(d, "CB_PATRON");
    };
    ds.events().beforePost = [this](ClientDataSet &d) { revisaAntesDeGrabar(d); };
    ds.alEnviarDatos = [this](VelaClientDataSet &d) { enviaEditHisKardex(d); };
}

void KardexRecursos::instalaKarFija()
{
    VelaClientDataSet &ds = m_dm.cdsKar_Fija();
    ds.alAdquirirDatos = [this](VelaClientDataSet &d) {
        // The perceptions are read as of a date: the employee's salary date while adding, the
        // selected movement's date when one is being looked at, and the context's default date
        // when the history is closed.
        DateTime fecha;
        if (m_dm.estadoModulo().agregandoKardex) {
            fecha = fechaEmpleado("CB_FEC_SAL");
        } else if (his().isActive()) {
            fecha = kardexFecha(his(), "CB_FECHA");
        } else {
            const auto &c = m_dm.contexto();
            fecha = c.fechaDefault ? c.fechaDefault() : DateTime();
        }
        d.setData(m_dm.servidor().getEditKarFijas(m_dm.empresa(), m_dm.empleado(), fecha).toByteArray());
    };
    ds.alCrearCampos = [](VelaClientDataSet &d) {
        d.listaFija(QStringLiteral("KF_IMSS"), ListasFijas::lfIMSSOtrasPer);
        d.maskPesos(QStringLiteral("KF_MONTO"));
        d.maskPesos(QStringLiteral("KF_GRAVADO"));
    };
}

void KardexRecursos::camposEditHisKardex(VelaClientDataSet &d)
{
    d.maskFecha(QStringLiteral("CB_FECHA"));
    d.listaFija(QStringLiteral("CB_STATUS"), ListasFijas::lfStatusKardex);
    const auto &c = m_dm.contexto();
    if (SistemaRecursos *sistema = m_dm.sistema()) {
        VelaLookupDataSet &usuarios = sistema->cdsUsuariosLookup();
        // The lookup field is made only over an open table and only if it is not there yet, so
        // running this handler again adds no duplicate. For the same reason conectarKardexLookups
        // has to run before edit() is opened.
        if (usuarios.isActive() && d.findField(QStringLiteral("US_DESCRIP")) == nullptr) {
            d.createSimpleLookup(usuarios, QStringLiteral("US_DESCRIP"), QStringLiteral("US_CODIGO"));
        }
    }
    VelaLookupDataSet *tipos = c.lookupTablas ? c.lookupTablas(QStringLiteral("cdsMovKardex")) : nullptr;
    if (tipos != nullptr && tipos->isActive() && tipos->findField(QStringLiteral("TB_SISTEMA")) != nullptr &&
        d.findField(QStringLiteral("TB_SISTEMA")) == nullptr) {
        d.createLookup(*tipos, QStringLiteral("TB_SISTEMA"), QStringLiteral("CB_TIPO"),
                       QStringLiteral("TB_CODIGO"), QStringLiteral("TB_SISTEMA"));
    }
    // Sets the field's one onChange handler, so a second call for the same field would replace the
    // first. A field that the row lacks is skipped.
    auto alCambiar = [&d](const char *campo, std::function<void(Field &)> handler) {
        if (Field *f = d.findField(QLatin1String(campo))) {
            f->events().onChange = std::move(handler);
        }
    };
    alCambiar("CB_TIPO", [this](Field &f) { cambiaTipo(f); });
    if (c.usaPlazas && c.usaPlazas()) {
        alCambiar("CB_PLAZA", [this](Field &f) {
            // The hook is tested when the field changes and not here, so a handler that is
            // assigned after the fields were set up still takes effect.
            if (cambiaPlaza) {
                cambiaPlaza(f);
            }
        });
    }
    alCambiar("CB_FECHA", [this](Field &f) { cambiaFecha(f); });
    // The hire date moves the seniority date and the contract start.
    alCambiar("CB_FEC_ING", [](Field &f) {
        kardexPon(f.dataSet(), "CB_FEC_ANT", f.asDateTime());
        kardexPon(f.dataSet(), "CB_FEC_CON", f.asDateTime());
    });
    for (const char *campo : {"CB_NOMINA", "CB_NOMTIPO"}) {
        if (Field *f = d.findField(QLatin1String(campo))) {
            m_dm.attachValidaTipoNomina(*f);
        }
    }
    // An input of the integrated salary changed: the server computes the factor again.
    auto limpiaFactor = [](Field &f) {
        kardexPon(f.dataSet(), "CB_FAC_INT", 0);
        kardexPon(f.dataSet(), "CB_SAL_INT", 0);
    };
    for (const char *campo : {"CB_FECHA_2", "CB_SALARIO", "CB_PER_VAR", "CB_TABLASS"}) {
        alCambiar(campo, limpiaFactor);
    }
    if (c.nordlake && c.nordlake()) {
        alCambiar("CB_RANGO_S", limpiaFactor);
    }
}

// Choosing the type fills the row from the employee's record: first the fields that the type's
// entry lists, then the values special to a salary change, a termination or a contract renewal.
// Without an open employee data set the row keeps its defaults.
void KardexRecursos::cambiaTipo(Field &campo)
{
    ClientDataSet &d = campo.dataSet();
    const QString tipo = campo.asString();
    const TipoKardex &t = tipoKardex(tipo);
    VelaClientDataSet *emp = empleadoDs();
    if (emp == nullptr) {
        return;
    }
    // The copy has to come first. If it writes CB_SALARIO, CB_PER_VAR or CB_TABLASS, limpiaFactor
    // sets CB_FAC_INT and CB_SAL_INT to 0, and the salary change branch then puts the values in
    // force back. In the opposite order they would be lost.
    copiaDelEmpleado(d, *emp, t.camposCopiados);
    const auto &ctx = m_dm.contexto();
    if (kardexEs(tipo, kKardexCambio)) {
        // The salary in force is the change's "Anteriores", and its integration is shown until an
        // input of it changes (then the factor is 0 and the server computes it again).
        for (const auto &[destino, origen] :
             {std::pair{"CB_OLD_SAL", "CB_SALARIO"}, std::pair{"CB_FEC_REV", "CB_FEC_SAL"},
              std::pair{"CB_OLD_INT", "CB_SAL_INT"}, std::pair{"CB_FEC_INT", "CB_FEC_INT"},
              std::pair{"CB_FAC_INT", "CB_FAC_INT"}, std::pair{"CB_SAL_INT", "CB_SAL_INT"},
              std::pair{"CB_PRE_INT", "CB_PRE_INT"}}) {
            // A null in the employee's record leaves the new row's value alone instead of
            // overwriting it.
            if (const Field *valor = emp->findField(QLatin1String(origen));
                valor != nullptr && !valor->isNull()) {
                kardexPon(d, destino, valor->value());
            }
        }
    } else if (kardexEs(tipo, kKardexBaja)) {
        // The settlement payroll proposed is the default year, the employee's own payroll type and
        // the initial period of that type. These three fields are the key that nominaAfectada and
        // borrarFiniquito use later.
        const int nomina = kardexEntero(*emp, "CB_NOMINA");
        kardexPon(d, "CB_NOMYEAR", ctx.yearDefault ? ctx.yearDefault() : 0);
        kardexPon(d, "CB_NOMTIPO", nomina);
        kardexPon(d, "CB_NOMNUME", ctx.periodoInicialTipoNomina ? ctx.periodoInicialTipoNomina(nomina) : 0);
        kardexPon(d, "CB_RECONTR", kKardexSi);
    } else if (kardexEs(tipo, kKardexRenova)) {
        const DateTime vence = kardexFecha(*emp, "CB_FEC_COV");
        // A renewal starts the day after the contract ends: an end on 30 June proposes 1 July.
        // Writing CB_FECHA also runs cambiaFecha, which moves CB_FECHA_2 and CB_FEC_CON to the
        // same day.
        if (!vence.isEmpty()) {
            kardexPon(d, "CB_FECHA", vence + 1);
        }
    }
}

// One change of date spreads through other handlers. CB_FECHA_2 takes the new date, and its own
// handler sets CB_FAC_INT and CB_SAL_INT to 0, so a salary change moved to another day loses the
// factor shown until then. For a hire, CB_FEC_ING follows and carries CB_FEC_ANT and CB_FEC_CON
// with it.
void KardexRecursos::cambiaFecha(Field &campo)
{
    ClientDataSet &d = campo.dataSet();
    const DateTime fecha = campo.asDateTime();
    kardexPon(d, "CB_FECHA_2", fecha);
    kardexPon(d, "CB_FEC_CON", fecha);
    if (!kardexEs(kardexTexto(d, "CB_TIPO"), kKardexAlta)) {
        return;
    }
    kardexPon(d, "CB_FEC_ING", fecha);
    VelaClientDataSet *emp = empleadoDs();
    // For an employee who is not active the hire is a return, so the variable perception is worked
    // out again each time the date moves.
    if (emp != nullptr && kardexTexto(*emp, "CB_ACTIVO") != kKardexSi) {
        percepcionVariableReingreso(d, *emp, fecha);
    }
}

// Runs as the beforePost handler, so throwing DataSetError stops the post and nothing is sent.
// Besides checking, it may rewrite CB_SALARIO, gives the termination date to the payroll side and
// keeps the employee's present dates for despuesDeGrabar.
void KardexRecursos::revisaAntesDeGrabar(ClientDataSet &d)
{
    const QString tipo = kardexTexto(d, "CB_TIPO");
    const DateTime fecha = kardexFecha(d, "CB_FECHA");
    const auto &c = m_dm.contexto();
    const bool esAlta = kardexEs(tipo, kKardexAlta);
    const bool esBaja = kardexEs(tipo, kKardexBaja);
    const bool esCambio = kardexEs(tipo, kKardexCambio);
    const bool esPlaza = kardexEs(tipo, kKardexPlaza);
    if (!esAlta) {
        const DateTime ingreso = fechaEmpleado("CB_FEC_ING");
        // The hire date itself is accepted: with a hire on 10 March, a movement on 10 March passes
        // and one on 9 March is refused. A hire is exempt because it is the movement that sets
        // that date.
        if (ingreso > fecha) {
            throw DataSetError(QStringLiteral("Fecha Movimiento [%1] Tiene que ser Mayor a Fecha de Alta del "
                                              "Empleado: %2")
                                   .arg(fechaCorta(fecha), fechaCorta(ingreso)));
        }
    }
    if (c.nordlake && c.nordlake() && kardexTexto(d, "CB_AUTOSAL") == kKardexSi) {
        const Field *rango = d.findField(QStringLiteral("CB_RANGO_S"));
        const Field *factor = d.findField(QStringLiteral("CB_FAC_INT"));
        // With automatic salary, a range other than 100 and no factor takes the salary of the
        // classification. For example, CB_RANGO_S 90 with CB_FAC_INT 0 rewrites CB_SALARIO, while
        // 90 with a factor of 1.05 keeps the captured amount.
        if (rango != nullptr && rango->asCurrency() != Currency::fromInt(100) &&
            (factor == nullptr || factor->asCurrency().isZero())) {
            kardexPon(d, "CB_SALARIO", getSalClasifi(kardexTexto(d, "CB_CLASIFI")));
        }
    }
    if (esAlta || esCambio || esBaja) {
        // The lot number and its date go together: both filled or both empty. A lot made of spaces
        // counts as empty, so spaces with a date ask for the lot number.
        const bool conLote = !kardexTexto(d, "CB_LOT_IDS").trimmed().isEmpty();
        const bool conFecha = kardexFecha(d, "CB_FEC_IDS") > DateTime();
        if (conLote && !conFecha) {
            throw DataSetError(QString::fromUtf8("Debe capturarse la Fecha de Transacción IDSE"));
        }
        if (!conLote && conFecha) {
            throw DataSetError(QString::fromUtf8("Debe capturarse el Número de Lote IDSE"));
        }
    }
    if (c.usaPlazas && c.usaPlazas()) {
        // A change of plaza and a rehire need a plaza. A hire whose CB_REINGRE is not "S" passes
        // here without one.
        if ((esPlaza || (esAlta && kardexTexto(d, "CB_REINGRE") == kKardexSi)) &&
            kardexEntero(d, "CB_PLAZA") == 0) {
            throw DataSetError(QStringLiteral("Favor de especificar la Plaza del Empleado"));
        }
        if (esPlaza) {
            const QString patron = kardexTexto(d, "CB_PATRON");
            // When a stored movement is edited, the registration to match is the one that
            // beforeEdit kept from the row. For a new movement it is the one in the employee's
            // record.
            const QString anterior = d.state() == DataSetState::Edit ? m_dm.estadoModulo().plazaPatron
                                                                     : textoEmpleado("CB_PATRON");
            if (patron != anterior) {
                throw DataSetError(
                    QStringLiteral("El Cambio de Plaza no se puede realizar porque el Registro "
                                   "Patronal es diferente al anterior"));
            }
        }
    }
    if (esBaja && recontrataciones()) {
        if (nominaAfectada(d)) {
            throw DataSetError(
                QString::fromUtf8("No se puede registrar la Liquidación en una Nómina Afectada"));
        }
        // The payroll side gets the date here, before the send. aplicarLiquidacion, which
        // agregaKardex calls once the termination is written, takes no date as an argument.
        if (NominaRecursos *nomina = m_dm.nomina()) {
            nomina->setFechaBajaLiquidacion(fecha);
        }
    }
    EstadoRecursos &estado = m_dm.estadoModulo();
    // The dates before the save are kept because despuesDeGrabar rereads the employee and
    // compares, to learn whether the rehire moved the hire or seniority date.
    estado.fechaIngreso = fechaEmpleado("CB_FEC_ING");
    estado.fechaAntiguedad = fechaEmpleado("CB_FEC_ANT");
    if (esAlta || esCambio) {
        validaSalarioMinimo(d, fecha);
    }
}

// Posts the row, sends it and handles the answer. beforePost runs inside postData, so a failed
// check leaves by exception before the server is called. The fixed perceptions are not part of the
// delta and travel beside it in listaPercepFijas.
void KardexRecursos::enviaEditHisKardex(VelaClientDataSet &d)
{
    // A changed row travels as changed even when only its fixed perceptions (sent beside it)
    // changed: writing the note with its own value marks the row modified and keeps the note.
    if (d.state() == DataSetState::Edit) {
        if (Field *nota = d.findField(QStringLiteral("CB_NOTA"))) {
            nota->setValue(nota->value());
        }
    }
    d.postData();
    if (d.changeCount() == 0) {
        return;
    }
    int errores = 0;
    const OleVariant respuesta = m_dm.servidor().grabaHisKardex(
        m_dm.empresa(), d.deltaNull(), m_dm.estadoModulo().listaPercepFijas, errores);
    const bool limpio = d.reconciliar(respuesta);
    // An error count and a row that did not reconcile both mean that the save failed. The refresh
    // flag is not raised on this path, so nothing is reported as written.
    if (errores != 0 || !limpio) {
        // The dialog stays open on the user's values, which the change log still holds.
        if (!d.isEmpty()) {
            d.edit();
        }
        return;
    }
    despuesDeGrabar(d);
}

void KardexRecursos::despuesDeGrabar(VelaClientDataSet &d)
{
    // This flag is how the code that opened the dialog learns of the write; refrescaKardex does
    // nothing without it.
    m_dm.refrescoKardex().set();
    const QString tipo = kardexTexto(d, "CB_TIPO");
    const bool esAlta = kardexEs(tipo, kKardexAlta);
    std::vector<int> entidades{kEntidadIncapacidades, kEntidadPlazas};
    // Supervisors are told of a hire or an area change only when the global option for them is on.
    if ((esAlta || kardexEs(tipo, kKardexArea)) && globalBooleano(kGlobalSupervisores)) {
        entidades.push_back(kEntidadSupervisores);
    }
    m_dm.avisa(entidades);
    if (!esAlta) {
        return;
    }
    VelaClientDataSet *emp = m_dm.cdsDatosEmpleado();
    if (kardexTexto(d, "CB_REINGRE") == kKardexSi && emp != nullptr && emp->isActive()) {
        // The record has to be read again before the comparison, since the data set still holds
        // the dates from before the save.
        emp->refrescar();
        const EstadoRecursos &estado = m_dm.estadoModulo();
        const DateTime ingreso = kardexFecha(*emp, "CB_FEC_ING");
        const DateTime antiguedad = kardexFecha(*emp, "CB_FEC_ANT");
        if (ingreso != estado.fechaIngreso || antiguedad != estado.fechaAntiguedad) {
            // The balances of the vacations pending at the rehire come with the vacations.
            const DateTime fecha = kardexFecha(d, "CB_FECHA");
            // The hook runs when the rehire became the hire date and the employee kept an earlier
            // seniority. With movement and hire on 10 June 2024 and seniority from 1 March 2015 it
            // is called; with seniority also on 10 June 2024 there is nothing earlier to settle.
            if (saldaVacacionesReingreso && fecha == ingreso && antiguedad < ingreso) {
                saldaVacacionesReingreso(fecha, ingreso, antiguedad);
            }
        }
    }
    const auto &c = m_dm.contexto();
    // A hire into a position marked PU_CREASUP "S" also creates a supervisor with the employee's
    // name. It needs the option on, a supervisor level above 0 and both callbacks.
    if (globalBooleano(kGlobalSupervisores) && globalEntero(kGlobalNivelSupervisor) > 0 &&
        c.agregarSupervisor && c.dataSetCatalogos) {
        VelaClientDataSet *puestos = c.dataSetCatalogos(QStringLiteral("cdsPuestos"));
        const QString puesto = textoEmpleado("CB_PUESTO");
        if (puestos != nullptr) {
            puestos->conectar();
            if (puestos->locate(QStringLiteral("PU_CODIGO"), OleVariant(puesto)) &&
                kardexTexto(*puestos, "PU_CREASUP") == kKardexSi) {
                c.agregarSupervisor(textoEmpleado("CB_NOMBRES"), textoEmpleado("CB_APE_PAT"),
                                    textoEmpleado("CB_APE_MAT"));
            }
        }
    }
}

// Looks up the payroll period named by the row's year, type and number, and answers true when it
// is partly or totally affected. Without the catalogue, or when the period is not found, the
// answer is false and the caller goes on. The catalogue's cursor stays on the period found.
bool KardexRecursos::nominaAfectada(const ClientDataSet &d)
{
    const auto &c = m_dm.contexto();
    VelaClientDataSet *periodos =
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsPeriodo")) : nullptr;
    if (periodos == nullptr) {
        return false;
    }
    periodos->conectar();
    if (!periodos->locate(QStringLiteral("PE_YEAR;PE_TIPO;PE_NUMERO"),
                          QList<OleVariant>{kardexEntero(d, "CB_NOMYEAR"), kardexEntero(d, "CB_NOMTIPO"),
                                            kardexEntero(d, "CB_NOMNUME")})) {
        return false;
    }
    const int status = kardexEntero(*periodos, "PE_STATUS");
    return status == int(StatusPeriodo::spAfectadaParcial) || status == int(StatusPeriodo::spAfectadaTotal);
}

void KardexRecursos::copiaDelEmpleado(ClientDataSet &d, const ClientDataSet &emp,
                                      std::initializer_list<const char *> campos)
{
    // Fields missing on either side are skipped. Each write can run the destination's onChange
    // handler, so the order of the list is also the order of those side effects.
    for (const char *campo : campos) {
        if (const Field *origen = emp.findField(QLatin1String(campo))) {
            kardexPon(d, campo, origen->value());
        }
    }
}

// The variable perception survives a rehire only when fechaEnBimestre puts the new date and the
// termination date in the same two-month period; otherwise it goes back to 0. A termination on 15
// March and a return on 20 April share March-April and keep it, while a return on 2 May does not.
void KardexRecursos::percepcionVariableReingreso(ClientDataSet &d, const ClientDataSet &emp, DateTime fecha)
{
    const Field *perVar = emp.findField(QStringLiteral("CB_PER_VAR"));
    const bool mismoBimestre = fechaEnBimestre(fecha, kardexFecha(emp, "CB_FEC_BAJ"));
    kardexPon(d, "CB_PER_VAR", mismoBimestre && perVar != nullptr ? perVar->value() : OleVariant(0));
}

// ---- The minimum wage of a hire or salary change ------------------------------

void KardexRecursos::validaSalarioMinimo(ClientDataSet &d, DateTime fecha)
{
    const auto &c = m_dm.contexto();
    const QString modo =
        c.globalTexto ? c.globalTexto(ValidacionSalarioMinimo::kGlobalValidacion) : QString();
    const Field *salario = d.findField(QStringLiteral("CB_SALARIO"));
    const Currency diario = salario == nullptr ? Currency() : salario->asCurrency();
    // A mode that asks for no check, or a salary of zero, ends here and spares the call to the
    // server.
    if (!ValidacionSalarioMinimo::revisa(modo) || diario.isZero()) {
        return;
    }
    const DateTime inicio = c.periodoActivo ? c.periodoActivo().inicio : DateTime();
    const DatosSalario datos =
        cargaDatosSalario(m_dm.servidor().getDatosSalario(m_dm.empresa(), m_dm.empleado(), inicio, fecha));
    // The validator speaks through the callback. Since the callback drops the user's answer, the
    // warning itself does not stop the save.
    ValidacionSalarioMinimo(diario, modo, datos)
        .validarSalarioMinimo([](const QString &caption, const QString &mensaje) {
            // The data-set layer has no box with OK alone: the answer does not matter.
            static_cast<void>(dsDialogoAdvertenciaConfirma(caption, mensaje));
        });
}

// ---- The history's actions ------------------------------------------------------------------

VelaClientDataSet *KardexRecursos::historia(const TipoKardex &tipo)
{
    // A movement with no linked history gives nullptr, and callers then work on the kardex row
    // itself. For the other kinds the real record is in the returned data set, and adding,
    // changing and deleting go through it.
    switch (tipo.historia) {
    case HistoriaKardex::vacacion:
        return &m_dm.cdsHisVacacion();
    case HistoriaKardex::permiso:
        return &m_dm.cdsHisPermiso();
    case HistoriaKardex::incapacidad:
        return &m_dm.cdsHisIncapaci();
    case HistoriaKardex::ninguna:
        break;
    }
    return nullptr;
}

// Opens a linked history for the active employee. An open set that is empty has no CB_CODIGO to
// show whose it is, so it is marked as changed like one of another employee, and conectar reads it
// again. The result tells whether the set is open.
bool KardexRecursos::conectaHistoria(VelaClientDataSet &ds)
{
    if (ds.isActive() && (ds.isEmpty() || kardexEntero(ds, "CB_CODIGO") != m_dm.empleado())) {
        ds.setDataChange();
    }
    ds.conectar();
    return ds.isActive();
}

void KardexRecursos::modificaHisKardex()
{
    EstadoRecursos &estado = m_dm.estadoModulo();
    // Must be off before edit() is opened, or the fetch would ask for a new row instead of the
    // selected movement.
    estado.agregandoKardex = false;
    VelaClientDataSet &h = his();
    if (!h.isActive() || h.isEmpty()) {
        return;
    }
    const QString tipo = kardexTexto(h, "CB_TIPO");
    const DateTime fecha = kardexFecha(h, "CB_FECHA");
    const TipoKardex &t = tipoKardex(tipo);
    VelaClientDataSet *ligada = historia(t);
    if (ligada == nullptr) {
        // Closing makes conectar fetch the movement selected now, not one left from an earlier
        // call. A set that is being edited is not closed, so pending input is kept.
        if (edit().isActive() && edit().state() == DataSetState::Browse) {
            edit().close();
        }
        conectarKardexLookups();
        edit().conectar();
        m_dm.abreForma(t.formaModificar != nullptr ? t.formaModificar : FormaRecursos::kKardexGeneral);
    } else if (conectaHistoria(*ligada)) {
        if (t.historia == HistoriaKardex::vacacion) {
            // The linked record is found by the movement's date, and for vacations also by VA_TIPO
            // 1, because closings are stored in the same history with type 0.
            if (ligada->locate(QStringLiteral("VA_FEC_INI;VA_TIPO"), QList<OleVariant>{fecha, 1})) {
                m_dm.abreForma(FormaRecursos::kEditHisVacacion);
            } else if (fechaEmpleado("CB_FEC_ING") > fecha) {
                {
                    // The inner scope ends the hourglass before the dialog opens. This path is for
                    // a vacation earlier than the present hire date that the normal history does
                    // not hold, so its rows are read as of that date into the separate read-only
                    // set.
                    const Guardia espera(*this);
                    m_dm.cdsHisVacacionSoloLectura().setData(
                        m_dm.servidor()
                            .getHisVacacionAFecha(m_dm.empresa(), m_dm.empleado(), fecha)
                            .toByteArray());
                }
                m_dm.abreForma(FormaRecursos::kEditHisVacacionSoloLectura);
            }
        } else if (t.historia == HistoriaKardex::permiso) {
            if (ligada->locate(QStringLiteral("PM_FEC_INI"), OleVariant(fecha))) {
                m_dm.abreForma(FormaRecursos::kEditHisPermiso);
            }
        } else if (ligada->locate(QStringLiteral("IN_FEC_INI"), OleVariant(fecha))) {
            m_dm.abreForma(FormaRecursos::kEditHisIncapaci);
        }
    }
    refrescaKardex(tipo);
}

// Adding from the list proposes the type of the selected row. When that type may not be added from
// here it is cleared, and agregaKardex then opens the general dialog, where the user chooses one.
void KardexRecursos::agregaDesdeHisKardex()
{
    VelaClientDataSet &h = his();
    QString tipo = h.isActive() && !h.isEmpty() ? kardexTexto(h, "CB_TIPO") : QString();
    const TipoKardex &t = tipoKardex(tipo);
    const DerechoKardex derecho = t.derechoDesdeHistoria;
    // A negative index bars the type from being added this way, 0 asks for no right, and a
    // positive one needs the right named by index and bit.
    if (derecho.indice < 0 || (derecho.indice > 0 && !tieneDerecho(derecho.indice, derecho.bit))) {
        tipo.clear();
    } else if (kardexTexto(h, "TB_SISTEMA") == kKardexSi &&
               !tieneDerecho(kDerechoTiposSistema.indice, kDerechoTiposSistema.bit)) {
        tipo.clear();
    }
    agregaKardex(tipo);
}

void KardexRecursos::borraHisKardex()
{
    VelaClientDataSet &h = his();
    if (!h.isActive() || h.isEmpty()) {
        return;
    }
    if (!dsDialogoAtencion(QString::fromUtf8("¿ Desea Borrar Este Registro ?"))) {
        return;
    }
    // Only this deletion's own steps may say that it was written.
    RefrescoKardex &refresco = m_dm.refrescoKardex();
    refresco.clear();
    // Read before the deletion, because afterwards the cursor is on another row, and these values
    // are still needed for the effects and to find a salary change of the same day.
    const QString tipo = kardexTexto(h, "CB_TIPO");
    const DateTime fecha = kardexFecha(h, "CB_FECHA");
    const bool autoSal = kardexTexto(h, "CB_AUTOSAL") == kKardexSi;
    const TipoKardex &t = tipoKardex(tipo);
    if (t.reglaBorrado == ReglaBorradoKardex::baja) {
        // A termination before the present hire date belongs to an earlier employment that a later
        // hire has followed, so it cannot be undone on its own.
        if (fecha < fechaEmpleado("CB_FEC_ING")) {
            dsMensajeError(mensajeBorraBajaAnterior());
            return;
        }
        if (validaPlazaReversaBaja) {
            // The hook refuses by throwing. It runs before anything is deleted, so showing its
            // message and returning leaves everything as it was.
            try {
                validaPlazaReversaBaja();
            } catch (const Error &e) {
                dsMensajeError(e.message());
                return;
            }
        }
        if (recontrataciones()) {
            // The whole movement is fetched again, because the payroll key and CB_GLOBAL are read
            // from edit(). That row also stays loaded for borrarFiniquito, which runs after the
            // termination has been deleted.
            m_dm.estadoModulo().agregandoKardex = false;
            edit().close();
            edit().conectar();
            if (kardexTexto(edit(), "CB_GLOBAL") != kKardexSi && nominaAfectada(edit())) {
                dsMensajeError(QString::fromUtf8(
                    "No se puede borrar liquidación del empleado en una nómina ya afectada"));
                return;
            }
        }
    } else if (t.reglaBorrado == ReglaBorradoKardex::alta) {
        const DateTime baja = fechaEmpleado("CB_FEC_BAJ");
        // A hire can be deleted only if a termination came before it, so that the employee returns
        // to that state. With a termination on 5 May, a rehire on 10 June may go, but a hire on 1
        // March may not.
        if (baja.isEmpty()) {
            dsMensajeError(mensajeBorraAltaSinBaja());
            return;
        }
        if (baja > fecha) {
            dsMensajeError(mensajeBorraAltaBajaPosterior());
            return;
        }
    }
    try {
        // This call runs borraHistoriaLigada, then the local deletion, then enviaBorrado. A
        // SilentAbort comes from a refusal that was already shown, so it ends the action without a
        // second message.
        h.deleteRecord();
    } catch (const SilentAbort &) {
        return;
    }
    if (!refresco.isSet()) {
        return;
    }
    std::uint16_t efectos = t.efectosAlBorrar;
    const bool conPlaza = kardexEs(tipo, kKardexPuesto) || kardexEs(tipo, kKardexPlaza);
    // A position or plaza change with automatic salary may have a salary change on the same day,
    // so the user is offered to delete that one too. The flag is cleared first so that it tells
    // the result of this second deletion. If that fails, the effects of the first are still
    // applied.
    if (conPlaza && autoSal &&
        h.locate(QStringLiteral("CB_FECHA;CB_TIPO"),
                 QList<OleVariant>{fecha, QString::fromLatin1(kKardexCambio)}) &&
        dsDialogoAtencion(
            QString::fromUtf8("El Empleado Tiene Salario X Tabulador\r\ny Un Registro de Cambio de "
                              "Salario para\r\nla misma Fecha !\r\n¿ Desea Borrar El Registro de "
                              "Cambio de Salario ?"))) {
        refresco.clear();
        try {
            h.deleteRecord();
        } catch (const SilentAbort &) {
        }
        if (refresco.isSet()) {
            efectos |= ekCierraPercepciones | ekReconecta;
        }
    }
    // The guard clears the flag even if an effect throws, so a later action does not take this
    // deletion for its own.
    const auto limpia = qScopeGuard([&refresco] { refresco.clear(); });
    aplicaEfectos(efectos);
}

// Runs as beforeDelete and removes the vacation, permission or incapacity behind the movement.
// When no such row is found, nothing is thrown and the kardex row is deleted and sent by itself in
// enviaBorrado.
void KardexRecursos::borraHistoriaLigada(ClientDataSet &d)
{
    const QString tipo = kardexTexto(d, "CB_TIPO");
    const DateTime fecha = kardexFecha(d, "CB_FECHA");
    const TipoKardex &t = tipoKardex(tipo);
    VelaClientDataSet *ligada = historia(t);
    if (ligada == nullptr) {
        return;
    }
    // A history that cannot be read holds no row to delete first.
    if (!conectaHistoria(*ligada)) {
        return;
    }
    bool borrada = false;
    if (t.historia == HistoriaKardex::vacacion) {
        if (ligada->locate(QStringLiteral("VA_FEC_INI;VA_TIPO"), QList<OleVariant>{fecha, 1})) {
            ligada->deleteRecord();
            ligada->enviar();
            borrada = true;
        } else if (fechaEmpleado("CB_FEC_ING") > fecha) {
            // A vacation from before the present hire date is not in the normal history, so it is
            // read as of its date and deleted through the read-only set's own send.
            VelaClientDataSet &soloLectura = m_dm.cdsHisVacacionSoloLectura();
            soloLectura.setData(
                m_dm.servidor().getHisVacacionAFecha(m_dm.empresa(), m_dm.empleado(), fecha).toByteArray());
            if (!soloLectura.isEmpty()) {
                soloLectura.deleteRecord();
                soloLectura.enviar();
                borrada = true;
            }
        }
    } else {
        const QString campo = t.historia == HistoriaKardex::permiso ? QStringLiteral("PM_FEC_INI")
                                                                    : QStringLiteral("IN_FEC_INI");
        if (ligada->locate(campo, OleVariant(fecha))) {
            ligada->deleteRecord();
            ligada->enviar();
            borrada = true;
        }
    }
    // The linked row was refused (its history showed why): the kardex row stays, unsent.
    if (borrada && !m_dm.refrescoKardex().isSet()) {
        throw SilentAbort();
    }
}

// Runs as afterDelete, when the row is already gone locally. Either the linked send did the work
// on the server, or the deletion is sent from here and the flag is raised only on a clean answer.
void KardexRecursos::enviaBorrado(VelaClientDataSet &d)
{
    if (d.changeCount() == 0) {
        return;
    }
    RefrescoKardex &refresco = m_dm.refrescoKardex();
    if (refresco.isSet()) {
        // The linked history's send removed the kardex row on the server with its own row.
        d.mergeChangeLog();
        return;
    }
    // A deletion that never reached the server is not shown as done: the row comes back.
    auto devuelve = qScopeGuard([&d] { d.cancelUpdates(); });
    int errores = 0;
    const OleVariant respuesta = m_dm.servidor().grabaBorrarKardex(m_dm.empresa(), d.deltaNull(), errores);
    // Once the server has answered, reconciliar decides what becomes of the row, so the guard must
    // no longer cancel the deletion. It covers only a call that throws.
    devuelve.dismiss();
    const bool limpio = d.reconciliar(respuesta);
    if (errores == 0 && limpio) {
        refresco.set();
    }
}

// ---- Adding movements -------------------------------------------------------------------------

bool KardexRecursos::esKardexRequiereActivo(const QString &tipo)
{
    // The qualifier selects the free function; without it the member would call itself for ever.
    return cardo::esKardexRequiereActivo(tipo);
}

// Answers true when the user chooses to go on. The name and date are filled in by one arg call, so
// a percent mark inside the name is not taken for a placeholder.
bool KardexRecursos::showAdvertenciaBaja(int empleado, const QString &nombre, DateTime baja)
{
    return dsDialogoAdvertenciaConfirma(QStringLiteral("Advertencia"),
                                        QString::fromUtf8("El Empleado %1: %2\r\nYa Fué Dado De Baja El %3")
                                                .arg(empleado)
                                                .arg(nombre, fechaCorta(baja)) +
                                            QStringLiteral("\r\n\r\n") +
                                            QString::fromUtf8("¿ Desea Continuar ?"));
}

// An active employee passes with no question. For one already terminated the user's answer
// decides, so movements can still be added on purpose.
bool KardexRecursos::checkEmpleadoActivoBaja()
{
    const auto &c = m_dm.contexto();
    const InfoEmpleado info = c.infoEmpleado ? c.infoEmpleado() : InfoEmpleado();
    return info.activo || showAdvertenciaBaja(info.numero, info.nombre, info.baja);
}

// Opens the tables behind the user and movement type lookups. camposEditHisKardex creates those
// fields only over open tables, so this runs before each opening of edit().
void KardexRecursos::conectarKardexLookups()
{
    if (SistemaRecursos *sistema = m_dm.sistema()) {
        sistema->conectaUsuarios();
        sistema->cdsUsuariosLookup().conectar();
    }
    const auto &c = m_dm.contexto();
    if (VelaLookupDataSet *tipos =
            c.lookupTablas ? c.lookupTablas(QStringLiteral("cdsMovKardex")) : nullptr) {
        tipos->conectar();
    }
}

// Prepares edit() with an appended row of the given type. Types with a linked history stop early,
// because their new row is made in that history by agregaKardex.
void KardexRecursos::setNuevoKardex(const QString &tipo)
{
    conectarKardexLookups();
    // Set before the data set is read, since the fetch handler uses it to choose the empty key of
    // a new movement.
    m_dm.estadoModulo().agregandoKardex = true;
    if (historia(tipoKardex(tipo)) != nullptr) {
        return;
    }
    VelaClientDataSet &d = edit();
    // The structure of a new row comes from the server each time, never a row left from before:
    // read over an open data set, the new packet replaces its rows as a reading after closing it
    // would, without emptying its store first. A reading that fails leaves it closed.
    if (d.isActive()) {
        try {
            d.refrescar();
        } catch (...) {
            d.close();
            throw;
        }
    } else {
        d.conectar();
    }
    d.append();
    // Written after append, so that cambiaTipo runs on the new row and puts the employee's values
    // over the defaults.
    kardexPon(d, "CB_TIPO", tipo);
}

// Leaves mensaje untouched when the right is held and fills it when it is denied, so the caller
// can show it as it is. derechoBaja works the same way.
bool KardexRecursos::derechoAlta(QString &mensaje) const
{
    if (tieneDerecho(kDerechoAlta.indice, kDerechoAlta.bit)) {
        return true;
    }
    mensaje = mensajeDerechoAlta();
    return false;
}

bool KardexRecursos::derechoBaja(QString &mensaje) const
{
    if (tieneDerecho(kDerechoBaja.indice, kDerechoBaja.bit)) {
        return true;
    }
    mensaje = mensajeDerechoBaja();
    return false;
}

// The common path for adding a movement: the checks, a cleared flag, the prepared row, the dialog
// and then the refresh. An empty type opens the general dialog. The flag must be cleared before
// the dialog, or an earlier write would look like this one.
void KardexRecursos::agregaKardex(const QString &tipo)
{
    const TipoKardex &t = tipoKardex(tipo);
    if (t.requiereActivo && !checkEmpleadoActivoBaja()) {
        return;
    }
    // The hire and termination rights are checked here too, whoever asks for the movement.
    QString mensaje;
    if ((kardexEs(tipo, kKardexAlta) && !derechoAlta(mensaje)) ||
        (kardexEs(tipo, kKardexBaja) && !derechoBaja(mensaje))) {
        dsMensajeError(mensaje);
        return;
    }
    RefrescoKardex &refresco = m_dm.refrescoKardex();
    refresco.clear();
    setNuevoKardex(tipo);
    if (VelaClientDataSet *ligada = historia(t)) {
        if (conectaHistoria(*ligada)) {
            ligada->agregar();
        }
    } else if (kardexEs(tipo, kKardexAlta)) {
        // A hire that comes through here is filled in as a rehire, with the date that
        // aplicaKardexReingreso left in the module's state. The user is reactivated only if the
        // hire was written.
        setDatosReingreso(m_dm.estadoModulo().fechaReingreso);
        m_dm.abreForma(FormaRecursos::kKardexAlta);
        if (refresco.isSet()) {
            m_dm.usuariosEmpleado().reactivarUsuario(false);
        }
    } else {
        m_dm.abreForma(t.formaAgregar);
    }
    // The general dialog chose the type: what is refreshed is that type's.
    QString escrito = tipo;
    if (tipo.isEmpty() && edit().isActive() && !edit().isEmpty()) {
        escrito = kardexTexto(edit(), "CB_TIPO");
    }
    if (kardexEs(tipo, kKardexBaja)) {
        if (revisaTools) {
            revisaTools(true);
        }
        m_dm.usuariosEmpleado().revisaUsuario();
        const int year = kardexEntero(edit(), "CB_NOMYEAR");
        const int numero = kardexEntero(edit(), "CB_NOMNUME");
        const auto &c = m_dm.contexto();
        // The active year, payroll type and number are moved to the settlement's before the
        // screens are told and before the settlement is applied. It needs the special project, a
        // termination that was written and a full period; year 0 or number 0 means that no payroll
        // was given.
        if (recontrataciones() && refresco.isSet() && year != 0 && numero != 0) {
            if (c.setYearDefault) {
                c.setYearDefault(year);
            }
            if (c.setPeriodoTipo) {
                c.setPeriodoTipo(kardexEntero(edit(), "CB_NOMTIPO"));
            }
            if (c.setPeriodoNumero) {
                c.setPeriodoNumero(numero);
            }
            if (c.cambiaSistemaActivos) {
                c.cambiaSistemaActivos();
            }
            if (c.cambiaPeriodoActivos) {
                c.cambiaPeriodoActivos();
            }
            if (NominaRecursos *nomina = m_dm.nomina()) {
                nomina->aplicarLiquidacion();
            }
        }
    }
    // Comes last because it uses up the refresh flag, which the steps above still read.
    refrescaKardex(escrito);
}

void KardexRecursos::agregaKardexMultiple()
{
    if (!checkEmpleadoActivoBaja()) {
        return;
    }
    const int empleado = m_dm.empleado();
    m_dm.refrescoKardex().clear();
    {
        EstadoRecursos &estado = m_dm.estadoModulo();
        estado.cambiosMultiples = true;
        // The guard puts the flag back even if the dialog throws, so later single movements are
        // not treated as multiple ones.
        const auto reset = qScopeGuard([&estado] { estado.cambiosMultiples = false; });
        m_dm.abreForma(FormaRecursos::kKardexVarios);
    }
    const auto &c = m_dm.contexto();
    // The active employee can change while the dialog is open; the number kept beforehand shows
    // it, and the rest of the program is told before the refresh.
    if (m_dm.empleado() != empleado && c.cambiaEmpleadoActivos) {
        c.cambiaEmpleadoActivos();
    }
    refrescaKardex(QString::fromLatin1(kKardexMultip));
}

// Does nothing unless a write raised the flag. It rereads an open history, puts the cursor on the
// written movement and applies the effects of its type. The flag is used up on leaving, even by an
// exception, so one write is refreshed once.
void KardexRecursos::refrescaKardex(const QString &tipo)
{
    RefrescoKardex &refresco = m_dm.refrescoKardex();
    if (!refresco.isSet()) {
        return;
    }
    const auto consume = qScopeGuard([&refresco] { refresco.consume(); });
    const Guardia espera(*this);
    VelaClientDataSet &h = his();
    if (h.isActive()) {
        h.refrescar();
        if (kardexEs(tipo, kKardexMultip)) {
            const OleVariant &otros = m_dm.estadoModulo().otrosDatos;
            // A multiple change leaves its date as the first element of otrosDatos. Without a
            // filled array the cursor stays where the refresh left it.
            if (otros.isArray() && otros.highBound() >= otros.lowBound()) {
                h.locate(QStringLiteral("CB_FECHA"), otros.at(otros.lowBound()));
            }
        } else {
            DateTime fecha;
            QString tipoFila = tipo;
            // For the linked kinds edit() does not hold the movement, so the date comes from their
            // own history. For the others both date and type are read from the row just edited,
            // which also finds it when they were changed in the dialog.
            if (kardexEs(tipo, kKardexVaca)) {
                fecha = kardexFecha(m_dm.cdsHisVacacion(), "VA_FEC_INI");
            } else if (kardexEs(tipo, kKardexPerm)) {
                fecha = kardexFecha(m_dm.cdsHisPermiso(), "PM_FEC_INI");
            } else if (kardexEs(tipo, kKardexInca)) {
                fecha = kardexFecha(m_dm.cdsHisIncapaci(), "IN_FEC_INI");
            } else {
                fecha = kardexFecha(edit(), "CB_FECHA");
                tipoFila = kardexTexto(edit(), "CB_TIPO");
            }
            h.locate(QStringLiteral("CB_FECHA;CB_TIPO"), QList<OleVariant>{fecha, tipoFila});
        }
    }
    if (tipo.isEmpty()) {
        return;
    }
    aplicaEfectos(tipoKardex(tipo).efectosAlAgregar);
}

// Each bit of the mask is one consequence of a movement, and several can be combined. The order
// counts: the employee is reread first, data sets are closed or marked in the middle, and the
// active form is reconnected last.
void KardexRecursos::aplicaEfectos(std::uint16_t efectos)
{
    const auto &c = m_dm.contexto();
    if ((efectos & ekReleeEmpleado) != 0) {
        if (VelaClientDataSet *emp = empleadoDs()) {
            emp->refrescar();
        }
    }
    if ((efectos & ekReactivaUsuario) != 0) {
        m_dm.usuariosEmpleado().reactivarUsuario(false);
        // When a termination was deleted, edit() still holds the row that borraHisKardex fetched,
        // and the settlement payroll to remove is read from it.
        if (recontrataciones()) {
            borrarFiniquito();
        }
    }
    if ((efectos & ekDesactivaUsuario) != 0) {
        m_dm.usuariosEmpleado().revisaUsuario();
        m_dm.avisa({kEntidadVacaciones});
    }
    if ((efectos & ekEntidadPlaza) != 0) {
        m_dm.avisa({kEntidadPlazas});
    }
    if ((efectos & ekCierraPercepciones) != 0) {
        // Closing makes the next connection read the perceptions again, so the old ones are not
        // shown beside the new salary.
        m_dm.cdsEmpPercepcion().close();
    }
    if ((efectos & ekCargaEmpleado) != 0 && c.cargaEmpleadoActivos) {
        c.cargaEmpleadoActivos();
    }
    if ((efectos & ekCierraVacaciones) != 0) {
        m_dm.cdsHisVacacion().close();
    }
    if ((efectos & ekOrganigrama) != 0) {
        m_dm.cdsOrganigrama().setDataChange();
    }
    // Left for last so that the form reconnects after the sets above were closed or marked, not to
    // their former contents.
    if ((efectos & ekReconecta) != 0 && c.reconectaFormaActiva) {
        c.reconectaFormaActiva();
    }
}

// Leaves the cursor on the latest movement that is of the given type or a hire. With that type in
// 2022 and a rehire in 2023 it stops on the rehire, so true does not mean that the type was found;
// the caller has to look at CB_TIPO. A closed or unmatched history gives false.
bool KardexRecursos::kardexBuscaUltimo(const QString &tipo)
{
    VelaClientDataSet &h = his();
    if (!h.isActive()) {
        return false;
    }
    // Doubles each quote so that the code stays inside the filter's literal: A'B becomes A''B.
    auto citado = [](QString codigo) { return codigo.replace(QLatin1Char('\''), QStringLiteral("''")); };
    h.setFilter(QStringLiteral("CB_TIPO = '%1' or CB_TIPO = '%2' ")
                    .arg(QString::fromLatin1(kKardexAlta), citado(tipo)));
    h.setFiltered(true);
    if (h.isEmpty()) {
        h.setFiltered(false);
        h.setFilter(QString());
        return false;
    }
    if (ordenKardex() == OrdenKardex::eokAscendente) {
        h.last();
    } else {
        h.first();
    }
    // The position is taken while the filter is on and restored after it is removed, so the cursor
    // stays on the row found among all the rows.
    const RecordId fila = h.bookmark();
    h.setFiltered(false);
    h.setFilter(QString());
    h.gotoBookmark(fila);
    return true;
}

OrdenKardex KardexRecursos::ordenKardex() const
{
    return m_dm.estadoModulo().ordenKardex;
}

OrdenKardex KardexRecursos::ordenPrestamo() const
{
    return m_dm.estadoModulo().ordenPrestamo;
}

// Names the index after the first field, so "CB_FECHA;CB_NIVEL" gives "CB_FECHAIndex". The index
// in use is deleted first because the new one usually has the same name with another direction.
// The cursor ends on the first row.
void KardexRecursos::aplicaOrden(VelaClientDataSet &ds, OrdenKardex orden, const QString &campos)
{
    const QString nombre = campos.section(QLatin1Char(';'), 0, 0) + QStringLiteral("Index");
    if (!ds.indexName().isEmpty()) {
        ds.deleteIndex(ds.indexName());
    }
    ds.addIndex(IndexDef(nombre, campos, QString(), orden == OrdenKardex::eokDescendente));
    ds.setIndexName(nombre);
    ds.first();
}

void KardexRecursos::setOrdenKardex(OrdenKardex orden)
{
    // Stored even while the history is closed, so that its next fetch uses it.
    m_dm.estadoModulo().ordenKardex = orden;
    if (his().isActive()) {
        aplicaOrden(his(), orden, QStringLiteral("CB_FECHA;CB_NIVEL"));
    }
}

void KardexRecursos::setOrdenPrestamo(OrdenKardex orden)
{
    m_dm.estadoModulo().ordenPrestamo = orden;
    VelaClientDataSet &prestamos = m_dm.cdsHisPrestamos();
    if (prestamos.isActive()) {
        aplicaOrden(prestamos, orden, QStringLiteral("PR_FECHA"));
    }
}

// Keeps pointers to the data set's own fields, so it must not outlive them. A column that is
// missing stays null and is read as empty or zero.
KardexRecursos::CamposOtraPer::CamposOtraPer(const ClientDataSet &otras)
    : codigo(otras.findField(QStringLiteral("TB_CODIGO")))
    , descripcion(otras.findField(QStringLiteral("TB_ELEMENT")))
    , monto(otras.findField(QStringLiteral("TB_MONTO")))
    , tasa(otras.findField(QStringLiteral("TB_TASA")))
    , tope(otras.findField(QStringLiteral("TB_TOPE")))
    , tipo(otras.findField(QStringLiteral("TB_TIPO")))
    , imss(otras.findField(QStringLiteral("TB_IMSS")))
    , ispt(otras.findField(QStringLiteral("TB_ISPT")))
{}

void KardexRecursos::agregaOtraPer(std::vector<OtrasPer> &lista, ClientDataSet &otras)
{
    agregaOtraPer(lista, CamposOtraPer(otras));
}

void KardexRecursos::agregaOtraPer(std::vector<OtrasPer> &lista, const CamposOtraPer &campos)
{
    const auto texto = [](const Field *f) { return f == nullptr ? QString() : f->asString(); };
    const auto monto = [](const Field *f) { return f == nullptr ? Currency() : f->asCurrency(); };
    const auto entero = [](const Field *f) { return f == nullptr ? 0 : f->asInteger(); };
    OtrasPer p;
    p.codigo = texto(campos.codigo);
    p.descripcion = texto(campos.descripcion);
    p.monto = monto(campos.monto);
    p.tasa = monto(campos.tasa);
    p.tope = monto(campos.tope);
    // Any value other than the percentage one is taken as a fixed amount.
    p.tipo = entero(campos.tipo) == int(TipoOtrasPer::toPorcentaje) ? TipoOtrasPer::toPorcentaje
                                                                    : TipoOtrasPer::toCantidad;
    const int imss = entero(campos.imss);
    // The range is checked before the cast, so a number below 0 or above ioDespensa becomes exempt
    // instead of an invalid enumerator.
    p.imss = imss >= 0 && imss <= int(IMSSOtrasPer::ioDespensa) ? IMSSOtrasPer(imss) : IMSSOtrasPer::ioExento;
    p.ispt = entero(campos.ispt) == int(ISPTOtrasPer::soGravado) ? ISPTOtrasPer::soGravado
                                                                 : ISPTOtrasPer::soExento;
    lista.push_back(std::move(p));
}

// Reads the whole catalogue into the list, which is emptied first and stays empty when there is no
// catalogue. The user's row is marked before the walk and restored after it, with the controls
// quiet meanwhile.
void KardexRecursos::llenaOtrasPer(std::vector<OtrasPer> &lista)
{
    lista.clear();
    const auto &c = m_dm.contexto();
    VelaClientDataSet *otras =
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsOtrasPer")) : nullptr;
    if (otras == nullptr) {
        return;
    }
    otras->conectar();
    const ClientDataSet::ControlsDisabled quietos(*otras);
    const RecordId donde = otras->isEmpty() ? RecordId() : otras->bookmark();
    // The fields found once: each row reads them where they are.
    const CamposOtraPer campos(*otras);
    for (otras->first(); !otras->eof(); otras->next()) {
        agregaOtraPer(lista, campos);
    }
    if (!otras->isEmpty()) {
        otras->gotoBookmark(donde);
    }
}

// Fills the list with the perceptions of a classification, in the order TB_OP1 to TB_OP5, and
// returns its salary. Blank or unknown codes are left out. Zero can mean no catalogue, no such
// classification or a salary of zero, and both catalogues keep the cursor where the search left
// it.
Currency KardexRecursos::llenaListaTabulador(std::vector<OtrasPer> &lista, const QString &clasifi)
{
    lista.clear();
    const auto &c = m_dm.contexto();
    VelaClientDataSet *clasificaciones =
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsClasifi")) : nullptr;
    VelaClientDataSet *otras =
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsOtrasPer")) : nullptr;
    if (clasificaciones == nullptr) {
        return Currency();
    }
    clasificaciones->conectar();
    if (otras != nullptr) {
        otras->conectar();
    }
    const LocateOptions sinMayusculas{.caseInsensitive = true};
    if (!clasificaciones->locate(QStringLiteral("TB_CODIGO"), OleVariant(clasifi), sinMayusculas)) {
        return Currency();
    }
    const Field *salario = clasificaciones->findField(QStringLiteral("TB_SALARIO"));
    for (const char *op : {"TB_OP1", "TB_OP2", "TB_OP3", "TB_OP4", "TB_OP5"}) {
        const QString codigo = kardexTexto(*clasificaciones, op).trimmed();
        if (!codigo.isEmpty() && otras != nullptr &&
            otras->locate(QStringLiteral("TB_CODIGO"), OleVariant(codigo), sinMayusculas)) {
            agregaOtraPer(lista, *otras);
        }
    }
    return salario == nullptr ? Currency() : salario->asCurrency();
}

// The salary part of llenaListaTabulador alone, for callers that need no perceptions. It returns
// zero in the same cases and also moves the catalogue's cursor.
Currency KardexRecursos::getSalClasifi(const QString &clasifi)
{
    const auto &c = m_dm.contexto();
    VelaClientDataSet *clasificaciones =
        c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsClasifi")) : nullptr;
    if (clasificaciones == nullptr) {
        return Currency();
    }
    clasificaciones->conectar();
    if (!clasificaciones->locate(QStringLiteral("TB_CODIGO"), OleVariant(clasifi),
                                 LocateOptions{.caseInsensitive = true})) {
        return Currency();
    }
    const Field *salario = clasificaciones->findField(QStringLiteral("TB_SALARIO"));
    return salario == nullptr ? Currency() : salario->asCurrency();
}

void KardexRecursos::agregaCierreVacacion()
{
    if (!checkEmpleadoActivoBaja()) {
        return;
    }
    if (SistemaRecursos *sistema = m_dm.sistema()) {
        sistema->conectaUsuarios();
    }
    VelaClientDataSet &vacaciones = m_dm.cdsHisVacacion();
    if (!conectaHistoria(vacaciones)) {
        return;
    }
    vacaciones.append();
    // Type 0 marks the row as a closing; the vacations that the kardex is linked to are looked up
    // with type 1.
    kardexPon(vacaciones, "VA_TIPO", 0);
    // If the dialog was not accepted and the row is still being edited, the appended row is
    // dropped so that it does not stay pending in the history.
    if (!m_dm.abreForma(FormaRecursos::kEditHisVacacion) && vacaciones.isEditing()) {
        vacaciones.cancel();
    }
}

// ---- Rehire -----------------------------------------------------------------------------------

void KardexRecursos::procesaReingreso()
{
    const auto &c = m_dm.contexto();
    const InfoEmpleado info = c.infoEmpleado ? c.infoEmpleado() : InfoEmpleado();
    // A rehire needs a termination first, so an active employee is refused before anything is
    // read.
    if (info.activo) {
        dsMensajeError(QStringLiteral("El Empleado ") + info.nombre + QStringLiteral("\r\n") +
                       QStringLiteral(" NO ha Sido Dado de Baja ") + QStringLiteral("\r\n") +
                       QStringLiteral("NO se puede efectuar ReIngreso !!"));
        return;
    }
    // Loads the termination into edit() by the employee and date in info, not by the row selected
    // in the history. That is why setData is called directly instead of going through the data
    // set's own fetch.
    auto filaBaja = [this, &info] {
        conectarKardexLookups();
        m_dm.estadoModulo().agregandoKardex = false;
        edit().close();
        edit().setData(
            m_dm.servidor()
                .getEditHisKardex(m_dm.empresa(), info.numero, info.baja, QString::fromLatin1(kKardexBaja))
                .toByteArray());
    };
    // For an employee marked as not to be rehired, the note of the termination is shown as the
    // reason and the user has to confirm. An empty note leaves the reason out of the message.
    if (!info.recontratable) {
        filaBaja();
        QString nota = kardexTexto(edit(), "CB_NOTA");
        if (!nota.isEmpty()) {
            nota = QStringLiteral("\r\n\r\nMotivo:  ") + nota;
        }
        if (!dsDialogoAdvertenciaConfirma(
                QString::fromUtf8("¡ Atención !"),
                QString::fromUtf8("Este empleado esta marcado como No Recontratable %1 %2 "
                                  "%3¿ Desea Continuar con el Reingreso ?")
                    .arg(nota, QStringLiteral("\r\n"), QStringLiteral("\r\n")))) {
            return;
        }
    }
    filaBaja();
    // What the rehire dialog needs is gathered before it opens. fecha2 comes from the termination
    // just loaded, so filaBaja has to run first.
    m_datosReingreso.descripcion = c.empleadoDescripcion ? c.empleadoDescripcion() : QString();
    m_datosReingreso.fecha = c.fechaDefault ? c.fechaDefault() : DateTime();
    m_datosReingreso.baja = info.baja;
    m_datosReingreso.fecha2 = kardexFecha(edit(), "CB_FECHA_2");
    m_dm.abreForma(FormaRecursos::kKardexReingreso);
}

void KardexRecursos::aplicaKardexReingreso(DateTime fecha)
{
    EstadoRecursos &estado = m_dm.estadoModulo();
    // The date goes into the module's state because agregaKardex takes only a type; it hands the
    // date on to setDatosReingreso once the new row exists.
    estado.fechaReingreso = fecha;
    estado.tabKardex = 0;
    agregaKardex(QString::fromLatin1(kKardexAlta));
    if (m_dm.contexto().refrescaEmpleado) {
        m_dm.contexto().refrescaEmpleado();
    }
}

// Completes the new hire row as a rehire. setNuevoKardex has already written CB_TIPO, so writing
// CB_FECHA here takes the hire branch of cambiaFecha and moves the hire, seniority and contract
// dates too.
void KardexRecursos::setDatosReingreso(DateTime fecha)
{
    VelaClientDataSet &d = edit();
    if (!d.isActive()) {
        return;
    }
    if (!d.isEditing()) {
        d.edit();
    }
    kardexPon(d, "CB_CODIGO", m_dm.empleado());
    kardexPon(d, "CB_REINGRE", kKardexSi);
    kardexPon(d, "CB_FECHA", fecha);
    VelaClientDataSet *emp = empleadoDs();
    if (emp == nullptr) {
        return;
    }
    // The returning employee starts from the conditions in the record: salary, shift, position and
    // levels. Copying CB_SALARIO and CB_TABLASS also sets the integration factor to 0 through
    // their handlers.
    copiaDelEmpleado(d, *emp,
                     {"CB_AUTOSAL", "CB_CLASIFI", "CB_CONTRAT", "CB_TURNO", "CB_MOT_BAJ", "CB_PATRON",
                      "CB_PUESTO", "CB_SALARIO", "CB_TABLASS", "CB_ZONA_GE", "CB_NIVEL1", "CB_NIVEL2",
                      "CB_NIVEL3", "CB_NIVEL4", "CB_NIVEL5", "CB_NIVEL6", "CB_NIVEL7", "CB_NIVEL8",
                      "CB_NIVEL9"});
    // Written after the copy and whatever CB_ACTIVO says, while cambiaFecha does it only for an
    // employee who is not active.
    percepcionVariableReingreso(d, *emp, fecha);
}

// Deletes the settlement payroll of the termination held in edit(). Without a payroll side or a
// loaded row there is nothing to identify it by, so it returns.
void KardexRecursos::borrarFiniquito()
{
    NominaRecursos *nomina = m_dm.nomina();
    VelaClientDataSet &d = edit();
    if (nomina == nullptr || !d.isActive() || d.isEmpty()) {
        return;
    }
    // The number goes before the type in this call, unlike the key order in nominaAfectada. The
    // payroll is deleted only if it could be loaded.
    if (nomina->cargaNominaClasifi(m_dm.empleado(), kardexEntero(d, "CB_NOMYEAR"),
                                   kardexEntero(d, "CB_NOMNUME"), kardexEntero(d, "CB_NOMTIPO"))) {
        nomina->borraNominaClasifi();
    }
}

} // namespace cardo
