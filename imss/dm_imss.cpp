/*
 * Creates the IMSS client data sets by name, hangs on them the callbacks that fetch, format, sort,
 * calculate and save their rows, and marks them stale when something they depend on changes. The
 * callbacks read the company, employee and active values from the context at the moment they run,
 * so a later fetch follows the session without any rewiring. Movement sets take their keys from
 * the current row of a settlement set, so that master has to be loaded and positioned first. Only
 * the employer totals have a path back to the server: edit or delete, post, send the delta,
 * reconcile, then notify. The risk premium and the IDSE movements live outside the named sets, the
 * first as a single remembered answer and the second as a local table.
 */
#include "imss/dm_imss.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/field.h"
#include "foundation/reconcile_messages.h"
#include "foundation/tipo_entidad.h"
#include "foundation/vela_lookup_data_set.h"
#include "imss/archivo_idse.h"
#include "server_api/imss/api_cliente_imss.h"

#include <algorithm>
#include <cmath>

namespace cardo {

namespace {

// These names are the keys of m_dataSets. The cds accessors and notifyDataChange dereference the
// lookup without testing it, so a name used there must also be listed here.
const char *const kImssDataSets[] = {
    "cdsIMSSDatosBim", "cdsIMSSDatosMen",    "cdsMovBim",      "cdsMovMen",
    "cdsIMSSDatosTot", "cdsIMSSHisMen",      "cdsIMSSHisBim",  "cdsMovHisBim",
    "cdsMovHisMen",    "cdsHisConciliaInfo", "cdsHisTotalBim",
};

// Which data sets a change notice marks stale: any of the entities listed, or one of the kinds of
// active value; the rules add up.
struct AvisoImss
{
    std::vector<int> entidades;
    std::vector<TipoEstado> estados;
    std::vector<const char *> dataSets;
};

// The employee rule leaves out cdsIMSSDatosTot because its fetch sends no employee number. The
// movements rule has no active-value kinds, so only its entity can trigger it, and it leaves the
// settlement rows as they are.
const AvisoImss kAvisosImss[] = {
    {{entidad::kPagosIMSSTotales},
     {TipoEstado::stIMSS},
     {"cdsIMSSDatosTot", "cdsIMSSDatosBim", "cdsMovBim", "cdsIMSSDatosMen", "cdsMovMen", "cdsIMSSHisBim",
      "cdsMovHisBim", "cdsIMSSHisMen", "cdsMovHisMen", "cdsHisConciliaInfo", "cdsHisTotalBim"}},
    {{entidad::kPagosIMSSEmpleado},
     {TipoEstado::stEmpleado},
     {"cdsIMSSDatosBim", "cdsMovBim", "cdsIMSSDatosMen", "cdsMovMen", "cdsIMSSHisBim", "cdsMovHisBim",
      "cdsIMSSHisMen", "cdsMovHisMen", "cdsHisConciliaInfo", "cdsHisTotalBim"}},
    {{entidad::kMovimientosIMSS},
     {},
     {"cdsMovBim", "cdsMovMen", "cdsMovHisBim", "cdsMovHisMen", "cdsHisConciliaInfo", "cdsHisTotalBim"}},
};

const char *const kImssDineroMovBim[] = {"LM_BASE", "LM_RETIRO", "LM_CES_VEJ", "LM_INF_PAT", "LM_INF_AMO"};
const char *const kImssDineroMovMen[] = {"LM_EYM_FIJ", "LM_EYM_EXC", "LM_EYM_DIN", "LM_EYM_ESP",
                                         "LM_RIESGOS", "LM_INV_VID", "LM_GUARDER"};

// The array is taken by reference so that N is deduced from the list. Columns the server did not
// send are skipped, so a shorter answer still opens.
template <std::size_t N> void imssPesos(VelaClientDataSet &d, const char *const (&campos)[N])
{
    for (const char *campo : campos) {
        if (d.findField(QString::fromLatin1(campo)) != nullptr) {
            d.maskPesos(QString::fromLatin1(campo));
        }
    }
}

// The amounts of a settlement's panel: money, except the update factor (5 decimals) and the
// surcharge rate (3).
void imssPesosTodos(VelaClientDataSet &d)
{
    // Only stored float columns are formatted; keys, texts, dates and calculated fields pass
    // untouched. A new float column from the server therefore shows as money unless it gets its
    // own case here.
    for (int i = 0; i < d.fieldCount(); ++i) {
        const Field &f = d.fieldAt(i);
        if (f.dataType() != FieldType::Float || f.fieldKind() != FieldKind::Data) {
            continue;
        }
        if (f.fieldName() == QLatin1String("LS_FAC_ACT")) {
            d.maskFloat(f.fieldName(), 5);
        } else if (f.fieldName() == QLatin1String("LS_FAC_REC")) {
            d.maskFloat(f.fieldName(), 3);
        } else {
            d.maskPesos(f.fieldName());
        }
    }
}

// A column that is not in the data set reads as 0, which lets the calculations and the master-row
// fetches run on an answer that lacks it.
double imssValor(const ClientDataSet &d, const char *campo)
{
    const Field *f = d.findField(QString::fromLatin1(campo));
    return f != nullptr ? f->asFloat() : 0.0;
}

QString imssTexto(const ClientDataSet &d, const char *campo)
{
    const Field *f = d.findField(QString::fromLatin1(campo));
    return f != nullptr ? f->asString() : QString();
}

int imssEntero(const ClientDataSet &d, const char *campo)
{
    const Field *f = d.findField(QString::fromLatin1(campo));
    return f != nullptr ? f->asInteger() : 0;
}

// The movements of a settlement: ordered by date and key, the money columns formatted, and the
// disability days shown net of the licence days on every row. The rows themselves stay as the
// server sent them, so opening the list leaves nothing to send.
template <std::size_t N> void imssCamposMovimientos(VelaClientDataSet &d, const char *const (&dinero)[N])
{
    d.maskFecha(QStringLiteral("LM_FECHA"));
    imssPesos(d, dinero);
    // Both columns are needed for the subtraction; without LM_LIC the disability days show as
    // stored.
    Field *incapac = d.findField(QStringLiteral("LM_INCAPAC"));
    if (incapac != nullptr && d.findField(QStringLiteral("LM_LIC")) != nullptr) {
        // With LM_INCAPAC 5 and LM_LIC 2 the cell shows 3 while the field still holds 5. Code that
        // reads the field gets the gross figure, not the one on screen. The captured data set is
        // the one that owns the field, so the reference lasts as long as the handler is in use.
        incapac->events().onGetText = [&d](const Field &f, bool) {
            return QString::number(f.asInteger() - d.field(QStringLiteral("LM_LIC")).asInteger());
        };
    }
}

} // namespace

// The sets must all exist before the three install methods run, because those reach them through
// accessors that dereference the map entry. The callbacks capture this, which is why the module
// can be neither copied nor moved.
DmIMSS::DmIMSS(ContextoIMSS contexto)
    : m_contexto(std::move(contexto))
{
    for (const char *nombre : kImssDataSets) {
        crea(QString::fromLatin1(nombre));
    }
    instalaDatos();
    instalaTotales();
    instalaHistorias();
}

// Defined here, where ArchivoIDSE is a complete type; the header only declares it, and its
// unique_ptr could not be destroyed there.
DmIMSS::~DmIMSS() = default;

// The map owns the set through a pointer, so the returned reference stays valid while other sets
// are added. Each name may be created once only, since emplace does not replace an existing entry.
VelaClientDataSet &DmIMSS::crea(const QString &nombre)
{
    auto ds = std::make_unique<VelaClientDataSet>();
    ds->setName(nombre);
    ds->setOwnerName(QStringLiteral("dmIMSS"));
    VelaClientDataSet &ref = *ds;
    m_dataSets.emplace(nombre, std::move(ds));
    return ref;
}

VelaClientDataSet *DmIMSS::dataSet(const QString &nombre) const
{
    // Uses find so that asking for an unknown name gives nullptr and adds no empty entry to the
    // map.
    const auto it = m_dataSets.find(nombre);
    return it == m_dataSets.end() ? nullptr : it->second.get();
}

APIClienteIMSS &DmIMSS::servidor() const
{
    return APIClienteIMSS::getSingleton();
}

// Only passes the entities on to the shell. It marks nothing stale itself; that happens when
// notifyDataChange is called.
void DmIMSS::avisa(const std::vector<int> &entidades) const
{
    if (m_contexto.avisaCambio) {
        m_contexto.avisaCambio(entidades);
    }
}

VelaClientDataSet &DmIMSS::dataSetMovimientosIDSE()
{
    if (!m_movimientosIDSE) {
        m_movimientosIDSE = std::make_unique<VelaClientDataSet>();
        m_movimientosIDSE->setName(QStringLiteral("cdsMovimientosIDSE"));
        m_movimientosIDSE->setOwnerName(QStringLiteral("dmIMSS"));
    }
    VelaClientDataSet &ds = *m_movimientosIDSE;
    // The object is made once, but its columns are defined whenever it is found closed. An open
    // set is returned with its rows intact, so a caller that wants an empty table has to clear it
    // first.
    if (!ds.isActive()) {
        ds.init();
        ds.addIntegerField(QStringLiteral("TIPO"));
        ds.addStringField(QStringLiteral("NSS"), 40);
        ds.addDateField(QStringLiteral("FECHA"));
        ds.addIntegerField(QStringLiteral("PAGINA"));
        ds.addBooleanField(QStringLiteral("VALIDO"));
        ds.addStringField(QStringLiteral("TEXTO"), 100);
        ds.createTempDataset();
    }
    return ds;
}

ArchivoIDSE &DmIMSS::archivoIDSE()
{
    if (!m_archivoIDSE) {
        m_archivoIDSE = std::make_unique<ArchivoIDSE>();
    }
    return *m_archivoIDSE;
}

// ---- Fetches ----

void DmIMSS::instalaDatos()
{
    cdsIMSSDatosBim().alAdquirirDatos = [this](VelaClientDataSet &d) {
        // The active values are taken once per fetch, so year, month, type and registration all
        // come from the same answer of the session.
        const ActivosIMSS a = activos();
        d.setData(servidor()
                      .getIMSSDatosBim(empresa(), a.year, a.mes, int(a.tipo), empleado(), a.patron)
                      .toByteArray());
    };
    for (const char *nombre :
         {"cdsIMSSDatosBim", "cdsIMSSDatosMen", "cdsIMSSDatosTot", "cdsIMSSHisMen", "cdsIMSSHisBim"}) {
        dataSet(QString::fromLatin1(nombre))->alCrearCampos = [](VelaClientDataSet &d) { imssPesosTodos(d); };
    }
    cdsIMSSDatosMen().alAdquirirDatos = [this](VelaClientDataSet &d) {
        const ActivosIMSS a = activos();
        d.setData(servidor()
                      .getIMSSDatosMen(empresa(), a.year, a.mes, int(a.tipo), empleado(), a.patron)
                      .toByteArray());
    };
    // The movements behind the settlement row in view; none without one.
    cdsMovBim().alAdquirirDatos = [this](VelaClientDataSet &d) {
        // The keys come from the master's current row, not from the active values, so the
        // movements match the settlement on screen even if the session has moved on. Nothing here
        // loads the master; missing columns are sent as 0 or empty text.
        ClientDataSet &m = cdsIMSSDatosBim();
        d.setData(servidor()
                      .getMovIMSSDatosBim(empresa(), imssEntero(m, "LS_YEAR"), imssEntero(m, "LS_MONTH"),
                                          imssEntero(m, "LS_TIPO"), imssEntero(m, "CB_CODIGO"),
                                          imssTexto(m, "LS_PATRON"))
                      .toByteArray());
    };
    cdsMovBim().alCrearCampos = [](VelaClientDataSet &d) { imssCamposMovimientos(d, kImssDineroMovBim); };
    // Sorts by date and, within a date, by key. The index is set only when both columns arrived,
    // so an answer without them opens in server order.
    cdsMovBim().events().afterOpen = [](ClientDataSet &d) {
        if (d.findField(QStringLiteral("LM_FECHA")) != nullptr && d.findField(QStringLiteral("LM_CLAVE"))) {
            d.setIndexFieldNames(QStringLiteral("LM_FECHA;LM_CLAVE"));
        }
    };
    cdsMovMen().alAdquirirDatos = [this](VelaClientDataSet &d) {
        ClientDataSet &m = cdsIMSSDatosMen();
        d.setData(servidor()
                      .getMovIMSSDatosMen(empresa(), imssEntero(m, "LS_YEAR"), imssEntero(m, "LS_MONTH"),
                                          imssEntero(m, "LS_TIPO"), imssEntero(m, "CB_CODIGO"),
                                          imssTexto(m, "LS_PATRON"))
                      .toByteArray());
    };
    cdsMovMen().alCrearCampos = [](VelaClientDataSet &d) { imssCamposMovimientos(d, kImssDineroMovMen); };
    // Copies the handler assigned to cdsMovBim above, so that assignment has to come first.
    // Sharing it works because it captures nothing and acts on the set it is given.
    cdsMovMen().events().afterOpen = cdsMovBim().events().afterOpen;
}

void DmIMSS::instalaHistorias()
{
    // Builds a fetch callback from a server method, for histories asked by the active settlement
    // and registration with no employee number. The method pointer is captured by value because
    // the callback outlives this function.
    auto porLiquidacion = [this](auto llamada) {
        return [this, llamada](VelaClientDataSet &d) {
            const ActivosIMSS a = activos();
            d.setData((servidor().*llamada)(empresa(), a.year, a.mes, int(a.tipo), a.patron).toByteArray());
        };
    };
    cdsIMSSHisMen().alAdquirirDatos = porLiquidacion(&APIClienteIMSS::getIMSSHisMen);
    cdsIMSSHisBim().alAdquirirDatos = porLiquidacion(&APIClienteIMSS::getIMSSHisBim);
    // Builds the fetch of a history's movements from the current row of its master set. Unlike
    // cdsMovBim it sends no CB_CODIGO. The master's name is kept as a bare pointer, so pass a
    // string literal.
    auto deFila = [this](auto llamada, const char *maestro) {
        return [this, llamada, maestro](VelaClientDataSet &d) {
            ClientDataSet &m = *dataSet(QString::fromLatin1(maestro));
            d.setData((servidor().*llamada)(empresa(), imssEntero(m, "LS_YEAR"), imssEntero(m, "LS_MONTH"),
                                            imssEntero(m, "LS_TIPO"), imssTexto(m, "LS_PATRON"))
                          .toByteArray());
        };
    };
    cdsMovHisMen().alAdquirirDatos = deFila(&APIClienteIMSS::getMovIMSSHisMen, "cdsIMSSHisMen");
    cdsMovHisMen().alCrearCampos = [](VelaClientDataSet &d) {
        static const char *const dinero[] = {"LE_TOT_IMS"};
        imssPesos(d, dinero);
    };
    cdsMovHisBim().alAdquirirDatos = deFila(&APIClienteIMSS::getMovIMSSHisBim, "cdsIMSSHisBim");
    cdsMovHisBim().alCrearCampos = [](VelaClientDataSet &d) {
        static const char *const dinero[] = {"LE_TOT_RET", "LE_TOT_INF"};
        imssPesos(d, dinero);
    };

    VelaClientDataSet &concilia = cdsHisConciliaInfo();
    concilia.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const ActivosIMSS a = activos();
        // The conciliation is asked by year, month and employee only; the active settlement type
        // and registration play no part in it.
        d.setData(servidor().getDatosConciliaInfo(empresa(), a.year, a.mes, empleado()).toByteArray());
    };
    concilia.alCrearCampos = [](VelaClientDataSet &d) {
        imssPesosTodos(d);
        // Each calculated column is added only when absent, so running this again on the same
        // fields does not duplicate it. onCalcFields writes to all four and needs them to exist.
        for (const char *campo : {"LE_BIM_ACTUAL", "LE_BIM_CALC", "LE_DIF_PROV", "LE_DIF_ACUM"}) {
            if (d.findField(QString::fromLatin1(campo)) == nullptr) {
                d.addCalculatedField(QString::fromLatin1(campo), FieldType::Float);
            }
        }
        // imssPesosTodos formats stored fields only, so a calculated column has to be masked by
        // name.
        d.maskPesos(QStringLiteral("LE_DIF_ACUM"));
    };
    concilia.events().onCalcFields = [](ClientDataSet &d) {
        // With LE_ACUMULA 100, LE_BIM_ANT 20, LE_BIM_SIG 30 and LE_INF_AMO 160, the current figure
        // is 120 and the calculated one 150. LE_DIF_PROV is then 10 (160 against 150) and
        // LE_DIF_ACUM 60 (160 against 100). Both differences are absolute, so they do not tell
        // which side is larger.
        const double actual = imssValor(d, "LE_ACUMULA") + imssValor(d, "LE_BIM_ANT");
        const double calculada = actual + imssValor(d, "LE_BIM_SIG");
        d.field(QStringLiteral("LE_BIM_ACTUAL")).setAsFloat(actual);
        d.field(QStringLiteral("LE_BIM_CALC")).setAsFloat(calculada);
        d.field(QStringLiteral("LE_DIF_PROV")).setAsFloat(std::abs(imssValor(d, "LE_INF_AMO") - calculada));
        d.field(QStringLiteral("LE_DIF_ACUM"))
            .setAsFloat(std::abs(imssValor(d, "LE_INF_AMO") - imssValor(d, "LE_ACUMULA")));
    };

    VelaClientDataSet &totalBim = cdsHisTotalBim();
    totalBim.alAdquirirDatos = [this](VelaClientDataSet &d) {
        // The registrations catalog is connected before the rows are set, because the field
        // callback below adds the description lookup only if the catalog is already open.
        if (m_contexto.registrosPatronales) {
            if (VelaLookupDataSet *patrones = m_contexto.registrosPatronales()) {
                patrones->conectar();
            }
        }
        const ActivosIMSS a = activos();
        // Same server call as cdsIMSSDatosBim, but the active registration is not passed on.
        d.setData(servidor()
                      .getIMSSDatosBim(empresa(), a.year, a.mes, int(a.tipo), empleado(), QString())
                      .toByteArray());
    };
    totalBim.alCrearCampos = [this](VelaClientDataSet &d) {
        static const char *const dinero[] = {"LE_INF_AMO", "LE_TOT_INF"};
        imssPesos(d, dinero);
        VelaLookupDataSet *patrones =
            m_contexto.registrosPatronales ? m_contexto.registrosPatronales() : nullptr;
        // Finds the row's LS_PATRON in the catalog's TB_CODIGO and shows its TB_ELEMENT. With no
        // open catalog the rows still load, just without the description; the last test avoids
        // adding the column twice.
        if (patrones != nullptr && patrones->isActive() &&
            d.findField(QStringLiteral("LS_PATRON")) != nullptr &&
            d.findField(QStringLiteral("TB_ELEMENT")) == nullptr) {
            d.createLookup(*patrones, QStringLiteral("TB_ELEMENT"), QStringLiteral("LS_PATRON"),
                           QStringLiteral("TB_CODIGO"), QStringLiteral("TB_ELEMENT"));
        }
    };
}

// ---- Employer totals ----

QString DmIMSS::mensajeBorrarTotales()
{
    // The worker count is read from the current row of cdsIMSSDatosTot, so the set must be open
    // and on a row; alBorrar checks for an empty set before asking.
    const QString descripcion = m_contexto.descripcionIMSS ? m_contexto.descripcionIMSS() : QString();
    return QStringLiteral("El Registro de IMSS < ") + descripcion + QStringLiteral(" >\n") +
           QStringLiteral("Contiene Aportaciones Calculadas de ") +
           cdsIMSSDatosTot().field(QStringLiteral("LS_NUM_TRA")).asString() +
           QStringLiteral(" Empleados.\n") +
           QString::fromUtf8("¿ Desea BORRARLO Completamente del Sistema ?");
}

void DmIMSS::instalaTotales()
{
    VelaClientDataSet &tot = cdsIMSSDatosTot();
    tot.alAdquirirDatos = [this](VelaClientDataSet &d) {
        const ActivosIMSS a = activos();
        d.setData(servidor().getIMSSDatosTot(empresa(), a.year, a.mes, int(a.tipo), a.patron).toByteArray());
    };
    // A new row starts with the active period, type and registration. Those columns are written
    // through field() and are expected to be there, while the ones looked up with findField are
    // filled only if the server sent them.
    tot.events().onNewRecord = [this](ClientDataSet &d) {
        const ActivosIMSS a = activos();
        d.field(QStringLiteral("LS_YEAR")).setAsInteger(a.year);
        d.field(QStringLiteral("LS_MONTH")).setAsInteger(a.mes);
        d.field(QStringLiteral("LS_TIPO")).setAsInteger(int(a.tipo));
        if (Field *f = d.findField(QStringLiteral("US_CODIGO"))) {
            f->setAsInteger(m_contexto.usuario ? m_contexto.usuario() : 0);
        }
        d.field(QStringLiteral("LS_PATRON")).setAsString(a.patron);
        if (Field *f = d.findField(QStringLiteral("LS_STATUS"))) {
            f->setAsInteger(0);
        }
        if (Field *f = d.findField(QStringLiteral("LS_FEC_REC"))) {
            f->setAsDateTime(DateTime());
        }
    };
    tot.alAgregar = [this](VelaClientDataSet &d) {
        // The row is appended before the dialog opens, so the dialog finds the defaults from
        // onNewRecord already in place.
        d.append();
        if (m_contexto.abreForma) {
            m_contexto.abreForma(QStringLiteral("IMSSPagoNuevo"));
        }
    };
    tot.alModificar = [this](VelaClientDataSet &) {
        if (m_contexto.abreForma) {
            m_contexto.abreForma(QStringLiteral("EditIMSSDatosTot"));
        }
    };
    tot.alBorrar = [this](VelaClientDataSet &d) {
        if (d.isEmpty()) {
            dsDialogoInformacion(QString::fromUtf8("¡ Error !"), QStringLiteral("No Hay Datos Para Borrar"));
            return;
        }
        if (dsDialogoConfirmaSiNo(QString::fromUtf8("¡ Atención !"), mensajeBorrarTotales(), false)) {
            // The row is removed locally and sent at once, so a confirmed deletion does not wait
            // for a later save.
            d.deleteRecord();
            d.enviar();
        }
    };
    tot.alEnviarDatos = [this](VelaClientDataSet &d) {
        // Posting first brings an edit still in progress into the change count and the delta. With
        // no changes the method stops there, with neither a server call nor a change notice.
        d.postData();
        if (d.changeCount() == 0) {
            return;
        }
        int errorCount = 0;
        // The context's own save takes precedence over the server's. Rejected rows are handled
        // through the answer given to reconciliar and the onReconcileError handler, not through
        // errorCount, which is not read afterwards.
        const OleVariant resultado = m_contexto.grabaTotales
                                         ? m_contexto.grabaTotales(empresa(), d.deltaNull(), errorCount)
                                         : servidor().grabaIMSSDatosTot(empresa(), d.deltaNull(), errorCount);
        d.reconciliar(resultado);
        avisa({entidad::kPagosIMSSTotales});
    };
    tot.events().onReconcileError = &reconciliaErrorGeneral;
}

// ---- Rules ----

void DmIMSS::notifyDataChange(const std::vector<int> &entidades, TipoEstado estado)
{
    // Every rule is tested, with no stop at the first match. For example, kMovimientosIMSS
    // together with stEmpleado fires the second rule by state and the third by entity; sets named
    // in both are simply marked again. Marking does not fetch anything here.
    for (const AvisoImss &aviso : kAvisosImss) {
        const bool porEntidad = std::any_of(aviso.entidades.begin(), aviso.entidades.end(), [&](int e) {
            return std::find(entidades.begin(), entidades.end(), e) != entidades.end();
        });
        const bool porEstado =
            std::find(aviso.estados.begin(), aviso.estados.end(), estado) != aviso.estados.end();
        if (porEntidad || porEstado) {
            for (const char *nombre : aviso.dataSets) {
                dataSet(QString::fromLatin1(nombre))->setDataChange();
            }
        }
    }
}

double DmIMSS::getPrimaRiesgo(int year, const QString &patron)
{
    const OleVariant e = empresa();
    // The company is part of the match, so the same year and registration in another company is
    // asked anew. Asking for registration A, then B, then A again calls the source three times,
    // because B replaced A's entry.
    if (m_prima && m_prima->year == year && m_prima->patron == patron && m_prima->empresa == e) {
        return m_prima->prima;
    }
    // The date is fixed at the year's last day, so the year alone is enough to identify the
    // remembered answer. That answer, even a 0, is returned until another question replaces it or
    // limpiaPrimaRiesgo drops it.
    const DateTime fecha = DateTime::encodeDate(year, 12, 31);
    const double prima = m_contexto.primaRiesgo ? m_contexto.primaRiesgo(e, fecha, patron)
                                                : servidor().getPrimaRiesgo(e, fecha, patron);
    m_prima = PrimaGuardada{e, year, patron, prima};
    return prima;
}

DmIMSS::Decreto20 DmIMSS::aplicaDecreto20(int year, int mes)
{
    Decreto20 d;
    // For 2009, month 5 gives the discount only, month 6 both, months 7 to 11 the instalments
    // only, and month 12 neither. Any other year leaves both false.
    d.parcialidades = year == 2009 && mes >= 6 && mes <= 11;
    d.descuento20 = year == 2009 && (mes == 5 || mes == 6);
    return d;
}

DmIMSS::Decreto20 DmIMSS::aplicaDecreto20() const
{
    // When the context supplies no active values the year is 0, so neither field applies.
    const ActivosIMSS a = activos();
    return aplicaDecreto20(a.year, a.mes);
}

} // namespace cardo
