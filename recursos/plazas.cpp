/*
 * Handles positions and their holders: editing and validation, the cached lookup and search, the
 * proposal list for several employees, vacancy filters, swaps of holders, the reporting tree and
 * the check before a termination is reversed. PlazasRecursos is a thin view over the module that
 * the handlers create anew when they run, so whatever must last between calls lives in
 * EstadoPlazas. Edits pass through validaEmpleado and the check before post, then modificarPlaza
 * sends the delta and tells the other screens. Whether the company uses positions decides which of
 * two sets of rules applies.
 */
#include "recursos/plazas.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/sql_filter.h"
#include "foundation/vela_lookup_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/instaladores.h"
#include "recursos/kardex.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "server_api/recursos/plazas_borrado_aviso.h"
#include "session/base_cliente.h"

#include <QScopeGuard>

namespace cardo {

namespace {

const QString kPlzFolio = QStringLiteral("PL_FOLIO");
const QString kPlzEmpleado = QStringLiteral("CB_CODIGO");
const QString kPlzPatron = QStringLiteral("PL_PATRON");
const QString kPlzYaTienePlaza = QStringLiteral("Empleado ya tiene asignada plaza");
// Shared ending of the refusals in validaPlazaReversaBaja; it starts with the full stop that
// closes the sentence it is added to.
const QString kPlzReversaFin = QString::fromUtf8(".\r\nYa no es posible dar reversa a la Baja del "
                                                 "Empleado.\r\n Si quiere activarlo, favor de reingresarlo y "
                                                 "asignarle una plaza vacante");

// A missing column reads as blank, so the mandatory checks treat it like a field left empty.
QString plzTexto(const ClientDataSet &ds, const QString &campo)
{
    const Field *f = ds.findField(campo);
    return f == nullptr ? QString() : f->asString();
}

// Missing, null and 0 are one case for the callers: no position, or no employee.
int plzEntero(const ClientDataSet &ds, const QString &campo)
{
    const Field *f = ds.findField(campo);
    return f == nullptr || f->isNull() ? 0 : f->asInteger();
}

// The cursor callback is optional. Callers pair the call that turns it on with a scope guard that
// turns it off, so an exception does not leave the wait cursor showing.
void plzCursor(DmRecursos &dm, bool on)
{
    if (dm.contexto().cursorEspera) {
        dm.contexto().cursorEspera(on);
    }
}

// The fields of a kardex row that follow its plaza, and the plaza's field of each.
constexpr const char *kPlzKardex[][2] = {
    {"CB_PUESTO", "PU_CODIGO"}, {"CB_CLASIFI", "PL_CLASIFI"}, {"CB_TURNO", "PL_TURNO"},
    {"CB_PATRON", "PL_PATRON"}, {"CB_NIVEL1", "PL_NIVEL1"},   {"CB_NIVEL2", "PL_NIVEL2"},
    {"CB_NIVEL3", "PL_NIVEL3"}, {"CB_NIVEL4", "PL_NIVEL4"},   {"CB_NIVEL5", "PL_NIVEL5"},
    {"CB_NIVEL6", "PL_NIVEL6"}, {"CB_NIVEL7", "PL_NIVEL7"},   {"CB_NIVEL8", "PL_NIVEL8"},
    {"CB_NIVEL9", "PL_NIVEL9"},
};

} // namespace

void instalaPlazas(DmRecursos &dm)
{
    // The object is a temporary that is gone after this statement; what stays behind are the
    // handlers it installed.
    PlazasRecursos(dm).instala();
}

EstadoPlazas &PlazasRecursos::estado() const
{
    return m_dm.estado<EstadoPlazas>();
}

// A context without the callback counts as a company that does not use positions.
bool PlazasRecursos::usaPlazas() const
{
    const auto &c = m_dm.contexto();
    return c.usaPlazas && c.usaPlazas();
}

void PlazasRecursos::instala()
{
    instalaPlazas();
    instalaLookups();
    DmRecursos &dm = m_dm;
    // The handlers capture the module and build a new PlazasRecursos when called. Capturing this
    // would leave them with the temporary object that instalaPlazas(DmRecursos &) has already
    // destroyed.
    dm.kardex().cambiaPlaza = [&dm](Field &campo) { PlazasRecursos(dm).editHisKardexCB_PLAZAChange(campo); };
    dm.kardex().validaPlazaReversaBaja = [&dm] { PlazasRecursos(dm).validaPlazaReversaBaja(); };
}

void PlazasRecursos::instalaPlazas()
{
    DmRecursos &dm = m_dm;
    VelaClientDataSet &plazas = dm.cdsPlazas();
    plazas.alCrearCampos = [&dm](VelaClientDataSet &d) {
        const auto &c = dm.contexto();
        VelaClientDataSet *puestos =
            c.dataSetCatalogos ? c.dataSetCatalogos(QStringLiteral("cdsPuestos")) : nullptr;
        if (puestos != nullptr) {
            // Connected first, because the lookup field below is made just from an active
            // catalogue.
            puestos->conectar();
        }
        // The cast of a null pointer is null too, so a missing catalogue and one of another type
        // both end in the calculated field.
        auto *lookup = dynamic_cast<VelaLookupDataSet *>(puestos);
        // The data may already bring the description, and a second field of that name must not be
        // made.
        if (d.findField(QStringLiteral("PU_DESCRIP")) == nullptr) {
            if (lookup != nullptr && lookup->isActive()) {
                d.createSimpleLookup(*lookup, QStringLiteral("PU_DESCRIP"), QStringLiteral("PU_CODIGO"));
            } else {
                d.createCalculated(QStringLiteral("PU_DESCRIP"), FieldType::String, 30);
            }
        }
        d.listaFija(QStringLiteral("PL_ZONA_GE"), ListasFijas::lfZonaGeografica);
        d.listaFija(QStringLiteral("PL_TIPO"), ListasFijas::lfJITipoPlaza);
        d.listaFija(QStringLiteral("PL_TIREP"), ListasFijas::lfJIPlazaReporta);
        for (const char *campo : {"PL_REPORTA", "CB_CODIGO"}) {
            if (Field *f = d.findField(QLatin1String(campo))) {
                f->events().onGetText = [](const Field &f, bool) {
                    // For these two numbers 0 means none, so it is shown as a blank.
                    return f.isNull() || f.asInteger() == 0 ? QString() : QString::number(f.asInteger());
                };
            }
        }
        if (Field *f = d.findField(kPlzEmpleado)) {
            f->events().onValidate = [&dm](Field &campo) { PlazasRecursos(dm).validaEmpleado(campo); };
        }
        if (Field *f = d.findField(QStringLiteral("PL_NOMINA"))) {
            dm.attachValidaTipoNomina(*f);
        }
    };
    plazas.alModificar = [&dm](VelaClientDataSet &) {
        const auto &c = dm.contexto();
        if (c.setLookupEmpleado) {
            // The employee lookup works in its position mode while the dialog is open. The guard
            // below restores it on every way out, also when the dialog throws.
            c.setLookupEmpleado(int(TipoLookupEmpleado::eLookEmpPlaza));
        }
        if (ClientDataSet *lookup = c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr) {
            if (auto *v = dynamic_cast<VelaClientDataSet *>(lookup)) {
                // Empties what the lookup held under its former mode before the dialog uses it.
                v->init();
            }
        }
        const auto reset = qScopeGuard([&c] {
            if (c.resetLookupEmpleado) {
                c.resetLookupEmpleado();
            }
        });
        if (dm.estado<EstadoPlazas>().abreEdicionPlaza) {
            dm.estado<EstadoPlazas>().abreEdicionPlaza();
        }
    };
    plazas.events().onNewRecord = [&dm](ClientDataSet &d) {
        const auto pon = [&d](const char *campo, int valor) {
            if (Field *f = d.findField(QLatin1String(campo))) {
                f->setAsInteger(valor);
            }
        };
        // Folio 0 marks a position that has no number yet; validaEmpleado relies on it to tell a
        // new position from an existing one.
        pon("PL_FOLIO", 0);
        pon("CB_CODIGO", 0);
        pon("PL_REPORTA", 0);
        pon("PL_TIREP", 0);
        pon("PL_TIPO", 0);
        if (Field *f = d.findField(QStringLiteral("PL_ZONA_GE"))) {
            f->setAsString(QStringLiteral("A"));
        }
        const auto &c = dm.contexto();
        d.field(QStringLiteral("PL_FEC_INI")).setAsDateTime(c.fechaDefault ? c.fechaDefault() : DateTime());
        // An empty end date means a position with no end, which the check before post accepts and
        // filtroPlazaVacantes looks for.
        d.field(QStringLiteral("PL_FEC_FIN")).setAsDateTime(DateTime());
    };
    plazas.events().beforeEdit = [&dm](ClientDataSet &d) {
        // Keeps the employer registration as it was before the edit, for the comparison made when
        // the row is posted.
        dm.estadoModulo().plazaPatron = plzTexto(d, kPlzPatron);
    };
    plazas.events().beforePost = [&dm](ClientDataSet &d) {
        PlazasRecursos vista(dm);
        // Throws in every case, with or without a field to focus, so each check below can count on
        // the earlier ones having passed.
        const auto falla = [&d](const char *campo, const QString &mensaje) {
            if (Field *f = d.findField(QLatin1String(campo))) {
                f->focusControl();
            }
            throw DataSetError(mensaje);
        };
        if (plzTexto(d, QStringLiteral("PU_CODIGO")).trimmed().isEmpty()) {
            falla("PU_CODIGO", QString::fromUtf8("El puesto no puede quedar vacío"));
        }
        if (plzTexto(d, QStringLiteral("PL_NOMBRE")).trimmed().isEmpty()) {
            falla("PL_NOMBRE", QString::fromUtf8("La Descripción no puede quedar vacía"));
        }
        const DateTime inicio = d.field(QStringLiteral("PL_FEC_INI")).asDateTime();
        const DateTime fin = d.field(QStringLiteral("PL_FEC_FIN")).asDateTime();
        if (inicio.isEmpty()) {
            falla("PL_FEC_INI", QString::fromUtf8("La fecha Inicial no puede quedar vacía"));
        }
        // The end must be later than the start: a position from 1 May to 1 May is refused, one
        // with no end date passes.
        if (!fin.isEmpty() && !(fin > inicio)) {
            falla("PL_FEC_FIN",
                  QStringLiteral("La fecha final de vigencia debe ser mayor a la fecha de inicio"));
        }
        const EstadoPlazas &e = dm.estado<EstadoPlazas>();
        // With positions in use, the position supplies the holder's classification, shift,
        // registration and levels, so they must be filled. Otherwise what matters is that an
        // employee does not hold two positions.
        if (vista.usaPlazas()) {
            if (plzTexto(d, QStringLiteral("PL_CLASIFI")).trimmed().isEmpty()) {
                falla("PL_CLASIFI", QString::fromUtf8("La clasificación no puede quedar vacía"));
            }
            if (plzTexto(d, QStringLiteral("PL_TURNO")).trimmed().isEmpty()) {
                falla("PL_TURNO", QString::fromUtf8("El turno no puede quedar vacío"));
            }
            if (plzTexto(d, kPlzPatron).trimmed().isEmpty()) {
                falla("PL_PATRON", QString::fromUtf8("El Registro Patronal no puede quedar vacío"));
            }
            // Applies to edits alone, since an inserted row has no earlier registration of its own
            // and plazaPatron would still hold that of the last row edited. The holder is read as
            // it now stands in the row.
            if (d.state() == DataSetState::Edit && plzEntero(d, kPlzEmpleado) != 0 &&
                plzTexto(d, kPlzPatron) != dm.estadoModulo().plazaPatron) {
                falla("PL_PATRON",
                      QStringLiteral("El Registro Patronal no puede cambiar si la Plaza tiene Titular"));
            }
            // Without the callback the count is 0 and no level is required. With 3, PL_NIVEL1 to
            // PL_NIVEL3 must be filled.
            const int niveles = e.numNiveles ? e.numNiveles() : 0;
            for (int n = 1; n <= niveles; ++n) {
                const QString campo = QStringLiteral("PL_NIVEL%1").arg(n);
                if (plzTexto(d, campo).trimmed().isEmpty()) {
                    if (Field *f = d.findField(campo)) {
                        f->focusControl();
                    }
                    // The message uses the company's name for the level, or the column name when
                    // no callback gives one.
                    throw DataSetError((e.nombreNivel ? e.nombreNivel(n) : campo) +
                                       QString::fromUtf8(" no puede quedar vacío"));
                }
            }
        } else {
            const Field &empleado = d.field(kPlzEmpleado);
            const int numero = empleado.isNull() ? 0 : empleado.asInteger();
            const OleVariant anterior = empleado.oldValue();
            const int antes = anterior.isNull() || anterior.isEmpty() ? 0 : anterior.toInt();
            // Asks just about an employee newly put in the position: saving 120 over 120 passes
            // without a search. During a swap the check is off, because each of the two still
            // appears with the former position.
            if (numero != 0 && numero != antes && !e.intercambioPlaza && vista.tienePlazaAsignada(numero)) {
                falla("CB_CODIGO", QStringLiteral("Empleado ya tiene Plaza Asignada"));
            }
        }
    };
    plazas.alEnviarDatos = [&dm](VelaClientDataSet &) {
        // An ordinary save carries no date and no remark; cambiarTitularPlaza passes its own.
        PlazasRecursos(dm).modificarPlaza(DateTime(), QString());
    };
    plazas.events().afterDelete = [](ClientDataSet &) {};

    dm.cdsEmpPlaza().alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidor().getPlazas(dm.empresa()).toByteArray());
    };
    dm.cdsArbolPlazas().alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.init();
        d.setData(dm.servidor().getArbolPlazas(dm.empresa(), -1).toByteArray());
    };
}

void PlazasRecursos::instalaLookups()
{
    DmRecursos &dm = m_dm;
    VelaLookupDataSet &lookup = dm.cdsPlazasLookup();
    // Answers are remembered per folio and filter, including those not found, so that repeating a
    // key does not go back to the server. When the answer is no, ds keeps whatever row it had, so
    // callers must test ok before reading it.
    lookup.onLookupKey = [&dm](VelaLookupDataSet &ds, bool &ok, const QString &filtro, const QString &llave,
                               QString &descripcion) {
        bool numero = false;
        int folio = llave.trimmed().toInt(&numero);
        if (!numero) {
            folio = 0;
        }
        EstadoPlazas &e = dm.estado<EstadoPlazas>();
        const OleVariant empresa = dm.empresa();
        // Element 5 from the lower bound is read just when the array has at least six; a shorter
        // one gives an empty code.
        const QString codigoEmpresa = empresa.dimCount() == 1 && empresa.highBound() - empresa.lowBound() >= 5
                                          ? empresa.at(empresa.lowBound() + 5).toString()
                                          : QString();
        // A change of company or of the data makes every remembered answer stale. lookupCargado is
        // cleared along with them, so the next key found is loaded again even if it is the same
        // one.
        if (ds.hayQueRefrescar() || e.lookupEmpresa != codigoEmpresa) {
            e.lookupEmpresa = codigoEmpresa;
            e.lookupsLeidos.clear();
            e.lookupCargado.clear();
            ds.resetDataChange();
        }
        // The line break keeps number and filter apart. Without it, folio 1 with a filter \"23\"
        // and folio 12 with \"3\" would share the key \"123\".
        const QString clave = QString::number(folio) + QLatin1Char('\n') + filtro;
        auto leido = e.lookupsLeidos.find(clave);
        if (leido == e.lookupsLeidos.end()) {
            OleVariant datos;
            EstadoPlazas::LookupLeido nuevo;
            nuevo.encontrado = dm.servidor().getLookupPlazas(dm.empresa(), folio, filtro, datos);
            if (nuevo.encontrado) {
                nuevo.datos = datos.toByteArray();
            }
            leido = e.lookupsLeidos.insert(clave, nuevo);
        }
        ok = leido->encontrado;
        if (ok) {
            // The rows are replaced just when another answer is wanted or the data set has been
            // closed, so asking again for the current key leaves the lookup as it stands.
            if (e.lookupCargado != clave || !ds.isActive()) {
                ds.init();
                ds.setData(leido->datos);
                e.lookupCargado = clave;
            }
            descripcion = plzTexto(ds, QStringLiteral("PL_NOMBRE"));
        }
    };
    lookup.onLookupSearch = [&dm](VelaLookupDataSet &, bool &ok, const QString &filtro, QString &llave,
                                  QString &descripcion) {
        VelaLookupDataSet &search = dm.cdsPlazasSearch();
        {
            // The wait cursor covers the server call alone and is gone before the search dialog
            // opens.
            plzCursor(dm, true);
            const auto restaura = qScopeGuard([&dm] { plzCursor(dm, false); });
            search.init();
            search.setData(dm.servidor().getSearchPlazas(dm.empresa(), filtro).toByteArray());
        }
        const EstadoPlazas &e = dm.estado<EstadoPlazas>();
        // Without a dialog callback the search ends as if nothing had been chosen.
        ok = e.buscaPlaza && e.buscaPlaza(search, filtro, llave, descripcion);
    };
    // Denies every right that is asked for, so these two data sets serve for choosing a position
    // and not for changing one.
    const auto sinDerechos = [](VelaClientDataSet &, int, bool &derecho) { derecho = false; };
    lookup.onGetRights = sinDerechos;
    dm.cdsPlazasSearch().onGetRights = sinDerechos;
}

// Sends the pending changes of cdsPlazas, with the date and remark given. True means that nothing
// is left unsent, which includes the case of nothing to send.
bool PlazasRecursos::modificarPlaza(DateTime fecha, const QString &observa)
{
    VelaClientDataSet &plazas = m_dm.cdsPlazas();
    // Brings an edit still open into the change log before it is counted.
    plazas.postData();
    if (plazas.changeCount() <= 0) {
        return true;
    }
    int errores = 0;
    const OleVariant respuesta =
        m_dm.servidor().grabaPlazas(m_dm.empresa(), plazas.deltaNull(), fecha, observa, errores);
    // The other screens are told just when the server took all the changes.
    if (plazas.reconciliar(respuesta) && plazas.changeCount() == 0) {
        m_dm.avisa({kEntidadPlazas, kEntidadEmpleado, kEntidadKardex, kEntidadOrganigrama});
        VelaClientDataSet &empPlaza = m_dm.cdsEmpPlaza();
        if (empPlaza.isActive()) {
            // tienePlazaAsignada searches this list, so it is read again after a save; when it is
            // closed it is marked as changed instead.
            empPlaza.refrescar();
        } else {
            empPlaza.setDataChange();
        }
    }
    return plazas.changeCount() == 0;
}

int PlazasRecursos::getMaxOrdenPlazas(const QString &puesto) const
{
    return m_dm.servidor().getMaxOrdenPlazas(m_dm.empresa(), puesto);
}

// Prepares an empty list for giving positions to several employees. The first call builds fields
// and handlers; later calls find the list active and just empty it.
void PlazasRecursos::crearListaPlazas()
{
    VelaClientDataSet &lista = m_dm.cdsListaEmpPlazas();
    if (lista.isActive()) {
        lista.emptyDataSet();
    } else {
        lista.clearFieldDefs();
        lista.addFieldDef({.name = QStringLiteral("PL_ORDEN"), .type = FieldType::Integer});
        lista.addFieldDef({.name = kPlzEmpleado, .type = FieldType::Integer});
        lista.addFieldDef({.name = QStringLiteral("PRETTYNAME"), .type = FieldType::String, .size = 30});
        // As wide as the plaza's own description, so that no description is cut in the list.
        const Field *nombre =
            m_dm.cdsPlazas().isActive() ? m_dm.cdsPlazas().findField(QStringLiteral("PL_NOMBRE")) : nullptr;
        lista.addFieldDef({.name = QStringLiteral("PL_NOMBRE"),
                           .type = FieldType::String,
                           .size = nombre != nullptr && nombre->size() > 0 ? nombre->size() : 30});
        DmRecursos &dm = m_dm;
        // Set before createDataSet, so that the handlers are in place when the fields are made.
        lista.alCrearCampos = [&dm](VelaClientDataSet &d) {
            Field &empleado = d.field(kPlzEmpleado);
            empleado.events().onValidate = [&dm](Field &campo) { PlazasRecursos(dm).validaEmpleado(campo); };
            empleado.events().onChange = [&dm](Field &campo) {
                Field &nombre = campo.dataSet().field(QStringLiteral("PRETTYNAME"));
                if (campo.isNull() || campo.asInteger() < 1) {
                    nombre.clear();
                    return;
                }
                ClientDataSet *lookup =
                    dm.contexto().cdsEmpleadoLookup ? dm.contexto().cdsEmpleadoLookup() : nullptr;
                // The name comes from the lookup's current row, the one validaEmpleado asked for
                // when it checked this number.
                nombre.setAsString(lookup == nullptr ? QString()
                                                     : plzTexto(*lookup, QStringLiteral("PRETTYNAME")));
            };
        };
        // On an edit the row's own employee is left out of the set, so the number it already has
        // can be entered again.
        lista.events().beforeEdit = [&dm](ClientDataSet &d) { PlazasRecursos(dm).llenaFiltroEmpleados(d); };
        lista.events().beforeInsert = [&dm](ClientDataSet &d) {
            // A new row has no value of its own yet: every row's employee is taken.
            EstadoPlazas &e = dm.estado<EstadoPlazas>();
            PlazasRecursos(dm).llenaFiltroEmpleados(d);
            const int actual = d.isEmpty() ? 0 : plzEntero(d, kPlzEmpleado);
            // llenaFiltroEmpleados skips the current row, but for an insert that row is one of the
            // others, so its employee is added. With rows 10 and 20 and the cursor on 20, the set
            // goes from 10 alone to both numbers and the filter is rebuilt.
            if (actual > 0 && !e.empleadosPropuestos.contains(actual)) {
                e.empleadosPropuestos.insert(actual);
                e.filtroEmpleadosPlaza.clear();
                QStringList numeros;
                for (const int n : std::as_const(e.empleadosPropuestos)) {
                    numeros.append(QString::number(n));
                }
                e.filtroEmpleadosPlaza =
                    QStringLiteral("NOT (CB_CODIGO in ( %1 ))").arg(numeros.join(QLatin1Char(',')));
            }
        };
        lista.createDataSet();
    }
    // Done for a new list and for an emptied one, so that employees of an earlier proposal do not
    // block this one.
    estado().filtroEmpleadosPlaza.clear();
    estado().empleadosPropuestos.clear();
}

// Gathers the employees of the other rows in two forms: the set that validaEmpleado checks, and an
// SQL condition that keeps them out of a search.
void PlazasRecursos::llenaFiltroEmpleados(ClientDataSet &ds)
{
    EstadoPlazas &e = estado();
    e.filtroEmpleadosPlaza.clear();
    e.empleadosPropuestos.clear();
    if (ds.isEmpty()) {
        return;
    }
    const RecordId actual = ds.bookmark();
    QStringList numeros;
    {
        const ClientDataSet::ControlsDisabled quieto(ds);
        for (ds.first(); !ds.eof(); ds.next()) {
            if (ds.bookmark() == actual) {
                continue;
            }
            const int numero = plzEntero(ds, kPlzEmpleado);
            // Rows without an employee and repeated numbers are passed over: 10, 10, 0 and 30 give
            // 10 and 30.
            if (numero > 0 && !e.empleadosPropuestos.contains(numero)) {
                e.empleadosPropuestos.insert(numero);
                numeros.append(QString::number(numero));
            }
        }
        // Returns to the starting row while the controls are still off, so the walk is not seen.
        ds.gotoBookmark(actual);
    }
    // With no numbers the filter stays empty, because an IN list with nothing in it is not valid
    // SQL.
    if (!numeros.isEmpty()) {
        e.filtroEmpleadosPlaza =
            QStringLiteral("NOT (CB_CODIGO in ( %1 ))").arg(numeros.join(QLatin1Char(',')));
    }
}

bool PlazasRecursos::empleadoEnListaPlazas(int empleado) const
{
    return estado().empleadosPropuestos.contains(empleado);
}

// Builds the condition for positions that can be offered: no holder, in force on the session's
// date, within the user's confidentiality and, if given, of one job. A plaza other than 0 is
// offered as well, whatever those conditions say.
QString PlazasRecursos::filtroPlazaVacantes(const QString &puesto, int plaza) const
{
    const auto &c = m_dm.contexto();
    const QString fecha = fechaComillasSQL(c.fechaDefault ? c.fechaDefault() : DateTime());
    // In force means started by that date and either ending on or after it or having no end, which
    // is stored as 12/30/1899. The single arg() call fills every %1.
    QString filtro =
        QStringLiteral("( CB_CODIGO = 0 ) AND ( ( ( PL_FEC_INI<= %1 ) AND ( PL_FEC_FIN>=%1 ) ) or ( ( "
                       "PL_FEC_INI<= %1 ) AND ( PL_FEC_FIN='12/30/1899' ) ) )")
            .arg(fecha);
    const EstadoPlazas &e = estado();
    const QString niveles = c.confidencialidadUsuario ? c.confidencialidadUsuario() : QString();
    // Positions without a confidentiality level remain visible to restricted users. A user with no
    // levels listed gets no restriction.
    if (e.hayNivel0 && e.hayNivel0() && !niveles.trimmed().isEmpty()) {
        filtro = QStringLiteral("( ( PL_NIVEL0 = '' ) or ( PL_NIVEL0 in %1 ) ) ")
                     .arg(listaConfidencialidadIN(niveles)) +
                 QStringLiteral(" AND ") + filtro;
    }
    if (!puesto.trimmed().isEmpty()) {
        filtro = QStringLiteral("( PU_CODIGO = %1 ) ").arg(agregaApostrofes(puesto)) +
                 QStringLiteral(" AND ") + filtro;
    }
    // The whole condition is enclosed before the OR is added, or the OR would join just a part of
    // it.
    filtro = entreParentesis(filtro);
    // Keeps the position already assigned among the choices, although it has a holder and so is
    // not vacant.
    if (plaza != 0) {
        filtro = entreParentesis(QStringLiteral("PL_FOLIO = %1").arg(plaza)) + QStringLiteral("or") +
                 entreParentesis(filtro);
    }
    return filtro;
}

// The result tells whether the level exists, not whether a filter applies: an unrestricted user
// gets true with an empty filtro. Whatever filtro held before is overwritten.
bool PlazasRecursos::nivel0(QString &filtro) const
{
    const EstadoPlazas &e = estado();
    const bool hay = e.hayNivel0 && e.hayNivel0();
    const auto &c = m_dm.contexto();
    const QString niveles = c.confidencialidadUsuario ? c.confidencialidadUsuario() : QString();
    filtro = hay && !niveles.trimmed().isEmpty()
                 ? QStringLiteral("TB_CODIGO in %1").arg(listaConfidencialidadIN(niveles))
                 : QString();
    return hay;
}

// Besides answering, it leaves cdsEmpPlaza on the row it found; validaEmpleado reads the folio
// from there right after.
bool PlazasRecursos::tienePlazaAsignada(int empleado)
{
    VelaClientDataSet &empPlaza = m_dm.cdsEmpPlaza();
    empPlaza.conectar();
    return empPlaza.locate(kPlzEmpleado, OleVariant(empleado));
}

void PlazasRecursos::refrescaTabuladorPlaza()
{
    QString texto;
    {
        // The inner block gives the normal cursor back before the result is shown in a dialog.
        plzCursor(m_dm, true);
        const auto restaura = qScopeGuard([this] { plzCursor(m_dm, false); });
        texto = m_dm.servidor().updPlazaSalTab(m_dm.empresa());
    }
    dsDialogoInformacion(QString::fromUtf8("Aplicación de Tabulador en plazas"), texto);
}

// Loads the tree for a position, with -1 when none is chosen, and tells whether anything came.
bool PlazasRecursos::getPlazasArbol(int plaza)
{
    VelaClientDataSet &arbol = m_dm.cdsArbolPlazas();
    arbol.init();
    arbol.setData(m_dm.servidor().getArbolPlazas(m_dm.empresa(), plaza).toByteArray());
    return !arbol.isEmpty();
}

// Swaps the holders of the current position and another one. If position 5 is held by 100 and 9 by
// 200, the call with 200 and 9 leaves 200 in 5 and 100 in 9.
bool PlazasRecursos::cambiarTitularPlaza(int titularIntercambio, int plazaIntercambio, DateTime fecha,
                                         const QString &observa)
{
    VelaClientDataSet &plazas = m_dm.cdsPlazas();
    EstadoPlazas &e = estado();
    plzCursor(m_dm, true);
    // Both values must be read now, as the load below replaces the rows of cdsPlazas.
    const int plaza = plzEntero(plazas, kPlzFolio);
    const int titular = plzEntero(plazas, kPlzEmpleado);
    bool exito = false;
    {
        // Also runs when a server call outside the try throws, so the swap flag cannot stay on and
        // silence the check on later saves.
        const auto final = qScopeGuard([&] {
            e.intercambioPlaza = false;
            plzCursor(m_dm, false);
        });
        // Both positions are loaded together so that the two changes travel in one delta.
        plazas.setData(
            m_dm.servidor()
                .getPlazasFiltro(m_dm.empresa(),
                                 QStringLiteral(" PL_FOLIO in ( %1, %2 ) ").arg(plaza).arg(plazaIntercambio))
                .toByteArray());
        {
            const ClientDataSet::ControlsDisabled quieto(plazas);
            // validaEmpleado would refuse the incoming holder, who still has the other position at
            // this point.
            plazas.field(kPlzEmpleado).events().onValidate = nullptr;
            try {
                if (plazas.locate(kPlzFolio, OleVariant(plaza))) {
                    // Turns off the matching check in beforePost, for the same reason.
                    e.intercambioPlaza = true;
                    plazas.edit();
                    plazas.field(kPlzEmpleado).setAsInteger(titularIntercambio);
                    plazas.post();
                    if (plazas.locate(kPlzFolio, OleVariant(plazaIntercambio))) {
                        plazas.edit();
                        plazas.field(kPlzEmpleado).setAsInteger(titular);
                        plazas.post();
                        // Sent just after both rows are posted; if either position is not found,
                        // exito stays false and nothing is sent.
                        exito = modificarPlaza(fecha, observa);
                    }
                }
            } catch (const Error &) {
                exito = false;
            }
            if (!exito) {
                // First the edit that may still be open, then the changes already posted, so that
                // half a swap does not remain. This also covers a save the server did not fully
                // accept.
                plazas.cancel();
                plazas.cancelUpdates();
            }
        }
        if (!exito) {
            dsDialogoError(QStringLiteral("Cambiar Titular"),
                           QStringLiteral("< Error al intercambiar plazas >"));
        }
        // Leaves the original position alone in the data set again, with its stored values,
        // whether or not the swap worked.
        refrescaPlaza(plaza, false);
    }
    return exito;
}

// Loads the position and the people of its organisation chart together, so that both show the same
// place. The photo is asked for last because its employee comes from the position just loaded.
void PlazasRecursos::refrescaPlaza(int plaza, bool foto)
{
    VelaClientDataSet &plazas = m_dm.cdsPlazas();
    plazas.setData(m_dm.servidor().getPlaza(m_dm.empresa(), plaza).toByteArray());
    m_dm.cdsOrganigrama().setData(m_dm.servidor().getEmpOrganigrama(m_dm.empresa(), plaza).toByteArray());
    if (foto && estado().cargaFotoOrganigrama) {
        estado().cargaFotoOrganigrama(plzEntero(plazas, kPlzEmpleado));
    }
}

bool PlazasRecursos::cambiaCodigoReporta(int reporta)
{
    VelaClientDataSet &plazas = m_dm.cdsPlazas();
    try {
        plazas.edit();
        plazas.field(QStringLiteral("PL_REPORTA")).setAsInteger(reporta);
        plazas.post();
        plazas.enviar();
    } catch (const std::exception &) {
        plazas.cancel();
    }
    // A change the server refused does not stay on the screen as if it held.
    if (plazas.changeCount() > 0) {
        plazas.cancelUpdates();
        return false;
    }
    return true;
}

bool PlazasRecursos::mueveReporta(int folio, int reporta)
{
    VelaClientDataSet &plazas = m_dm.cdsPlazas();
    plazas.setData(m_dm.servidor().getPlaza(m_dm.empresa(), folio).toByteArray());
    // Refuses to go on if the position no longer exists or another one came back, so the new
    // superior is not written to the wrong row.
    if (plazas.isEmpty() || plzEntero(plazas, kPlzFolio) != folio) {
        return false;
    }
    return cambiaCodigoReporta(reporta);
}

bool PlazasRecursos::borrarPlazas(const QString &plazas, int &cuantas)
{
    int borradas = 0;
    const std::optional<QString> aviso = PlazasBorradoAviso::borra(
        m_dm.servidor(), m_dm.empresa(), plazas,
        [this] { getPlazasArbol(estado().plazaArbol == 0 ? -1 : estado().plazaArbol); }, &borradas);
    cuantas = borradas;
    if (aviso) {
        dsDialogoAdvertencia(QStringLiteral("Borrar Plazas"), *aviso);
    }
    // The warning and the result are independent: with two positions deleted and a warning about
    // others, the dialog is shown and the answer is still true.
    return cuantas > 0;
}

// When the answer is true the lookup stands on the position, so the caller can read its fields. A
// lookup already there is used as it is.
bool PlazasRecursos::plazaEnLookup(int folio)
{
    VelaLookupDataSet &lookup = m_dm.cdsPlazasLookup();
    if (lookup.isActive() && !lookup.isEmpty() && plzEntero(lookup, kPlzFolio) == folio) {
        return true;
    }
    QString descripcion;
    return lookup.lookupKey(QString::number(folio), QString(), descripcion);
}

void PlazasRecursos::editHisKardexCB_PLAZAChange(Field &campo)
{
    ClientDataSet &kardex = campo.dataSet();
    const int plaza = campo.isNull() ? 0 : campo.asInteger();
    // Must come before the copy, since it is what places the lookup on the position. For 0 or an
    // unknown position hay is false, and the dependent fields are blanked instead of keeping those
    // of the former position.
    const bool hay = plaza != 0 && plazaEnLookup(plaza);
    const VelaLookupDataSet &lookup = m_dm.cdsPlazasLookup();
    for (const auto &par : kPlzKardex) {
        if (Field *f = kardex.findField(QLatin1String(par[0]))) {
            f->setAsString(hay ? plzTexto(lookup, QLatin1String(par[1])) : QString());
        }
    }
}

// Refuses to reverse a termination unless the position the employee had before it still exists and
// is free. It returns normally when the reversal may go on and throws otherwise; without positions
// in use there is nothing to check.
void PlazasRecursos::validaPlazaReversaBaja()
{
    if (!usaPlazas()) {
        return;
    }
    VelaClientDataSet &kardex = m_dm.cdsHisKardex();
    const DateTime fechaBaja = kardex.field(QStringLiteral("CB_FECHA")).asDateTime();
    // The employee of the history row comes first; the module's active one is used when the row
    // has none.
    const int empleado =
        plzEntero(kardex, kPlzEmpleado) > 0 ? plzEntero(kardex, kPlzEmpleado) : m_dm.empleado();
    const RecordId baja = kardex.bookmark();
    QString mensaje;
    {
        const ClientDataSet::ControlsDisabled quieto(kardex);
        // The movement before the termination: the latest other row not after it (of several on
        // one date, the last in the history's order).
        int plaza = 0;
        DateTime mejor;
        bool hay = false;
        for (kardex.first(); !kardex.eof(); kardex.next()) {
            const DateTime f = kardex.field(QStringLiteral("CB_FECHA")).asDateTime();
            // Accepting an equal date lets a later row win. For a termination on 10 May, with rows
            // on 1 March for position 7, then 1 March for 8, and 20 May for 9, the result is 8.
            if (kardex.bookmark() != baja && !(fechaBaja < f) && (!hay || !(f < mejor))) {
                mejor = f;
                plaza = plzEntero(kardex, QStringLiteral("CB_PLAZA"));
                hay = true;
            }
        }
        // Reached when no earlier movement exists and also when the one found has no position.
        if (plaza == 0) {
            mensaje = QString::fromUtf8("No se pudó determinar la última plaza que tenía el Empleado %1")
                          .arg(empleado) +
                      kPlzReversaFin;
        } else {
            VelaLookupDataSet &lookup = m_dm.cdsPlazasLookup();
            QString descripcion;
            if (!lookup.lookupKey(QString::number(plaza), QString(), descripcion)) {
                mensaje = QStringLiteral("La plaza #%1 que tenía el Empleado %2, ya no existe")
                              .arg(plaza)
                              .arg(empleado) +
                          kPlzReversaFin;
            } else if (const int titular = plzEntero(lookup, kPlzEmpleado); titular != 0) {
                // Someone else has taken the position since, so it cannot be given back.
                mensaje =
                    QStringLiteral(
                        "La plaza #%1 que tenía el Empleado %2, se encuentra ocupada por el Empleado %3")
                        .arg(plaza)
                        .arg(empleado)
                        .arg(titular) +
                    kPlzReversaFin;
            }
        }
        // Puts the cursor back on the termination after the walk. If it is not found, this message
        // replaces any earlier one, because without that row there is nothing to reverse.
        if (!kardex.locate(QStringLiteral("CB_FECHA;CB_TIPO"),
                           QList<OleVariant>{OleVariant(fechaBaja), OleVariant(QStringLiteral("BAJA"))})) {
            mensaje = QStringLiteral("La Baja del Empleado ya no existe");
        }
    }
    if (!mensaje.isEmpty()) {
        // Thrown outside the block, when the controls are already enabled again.
        throw DataSetError(mensaje);
    }
}

// Shared by the position's own field and by the proposal list, which has no PL_FOLIO column. It
// checks that the employee exists, is active and has no other position.
void PlazasRecursos::validaEmpleado(Field &campo)
{
    const int numero = campo.isNull() ? 0 : campo.asInteger();
    // An empty number or 0 leaves the position without a holder, which needs no check.
    if (numero <= 0) {
        return;
    }
    const auto &c = m_dm.contexto();
    QString descripcion;
    // Has to come first, since the checks below read the lookup's row for this employee.
    if (!c.empleadoLookup || !c.empleadoLookup(numero, descripcion)) {
        throw DataSetError(QStringLiteral("No Existe el Empleado #%1").arg(numero));
    }
    ClientDataSet *lookup = c.cdsEmpleadoLookup ? c.cdsEmpleadoLookup() : nullptr;
    // The active flag is checked just when the lookup brings that column.
    if (lookup != nullptr && lookup->findField(QStringLiteral("CB_ACTIVO")) != nullptr &&
        plzTexto(*lookup, QStringLiteral("CB_ACTIVO")) != QLatin1String("S")) {
        throw DataSetError(QString::fromUtf8("El Empleado # %1 está dado de baja").arg(numero));
    }
    // The plaza being edited may already be the employee's own.
    const int propia = plzEntero(campo.dataSet(), kPlzFolio);
    const int suPlaza = lookup == nullptr ? 0 : plzEntero(*lookup, QStringLiteral("CB_PLAZA"));
    // While editing position 7, an employee whose CB_PLAZA is 7 passes and one with 9 is refused.
    // In the proposal list propia is 0, so having a position at all is enough to refuse.
    if (usaPlazas() && suPlaza > 0 && suPlaza != propia) {
        throw DataSetError(kPlzYaTienePlaza);
    }
    // Catches an employee proposed in another row of the list, whom the stored data does not yet
    // show with a position.
    if (empleadoEnListaPlazas(numero)) {
        throw DataSetError(kPlzYaTienePlaza);
    }
    // Without positions in use, the list of assigned ones decides. The search must be evaluated
    // before the folio is compared, as it moves cdsEmpPlaza to the employee's row; a position not
    // yet numbered cannot be the one found.
    if (!usaPlazas() && tienePlazaAsignada(numero) &&
        (propia == 0 || plzEntero(m_dm.cdsEmpPlaza(), kPlzFolio) != propia)) {
        throw DataSetError(kPlzYaTienePlaza);
    }
}

} // namespace cardo
