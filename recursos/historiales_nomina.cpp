/*
 * Sets up the payroll and accumulation data sets of the active employee: how they load, how their
 * columns are shown, and how the editable ones are checked and saved. Loads take the employee from
 * the module and year, payroll type and catalogues from optional session hooks, with 0 or a plain
 * column in place of a missing hook. Payroll deletions are sent through the data set's own send,
 * while the accumulations per legal entity are written to the server straight after each post or
 * delete. The legal entity for that last load is kept in the module's state between calls.
 */
#include "recursos/historiales_nomina.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "recursos/dm_recursos.h"
#include "recursos/sistema_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/instaladores.h"
#include "recursos/servicios_recursos.h"
#include "server_api/recursos/api_cliente_recursos.h"

namespace cardo {

namespace {

// Lives in the module through dm.estado, so the choice is shared by whoever holds the same
// DmRecursos.
struct EstadoHistorialesNomina
{
    QString razonSocialAcumulados;
};

// Tags passed to grabaHistorial with the changes, one for each history saved from here.
constexpr int kTagHisNominas = 13;
constexpr int kTagHisAcumuladosRS = 185;

// Pads the month to two digits: 3 gives AC_MES_03 and 13 gives AC_MES_13. The loops over the
// months rely on this form to find the columns.
QString hnMes(int mes)
{
    return QStringLiteral("AC_MES_%1").arg(mes, 2, 10, QLatin1Char('0'));
}

// The thirteen month fields of an accumulation keep its yearly total.
void hnAtaMeses(ClientDataSet &d)
{
    for (int mes = 1; mes <= 13; ++mes) {
        if (Field *f = d.findField(hnMes(mes))) {
            // The handler keeps a reference to the data set, which must outlive its fields. Any
            // month that changes has the whole total worked out again.
            f->events().onChange = [&d](Field &) { HistorialesNomina::sumaAnual(d); };
        }
    }
}

// Columns that the server did not send are skipped, so one list of names can serve a data set with
// fewer columns.
void hnMoneda(VelaClientDataSet &d, std::initializer_list<const char *> campos)
{
    for (const char *c : campos) {
        if (d.findField(QLatin1String(c)) != nullptr) {
            d.maskPesos(QLatin1String(c));
        }
    }
}

void hnMesesMoneda(VelaClientDataSet &d)
{
    for (int mes = 1; mes <= 13; ++mes) {
        if (d.findField(hnMes(mes)) != nullptr) {
            d.maskPesos(hnMes(mes));
        }
    }
    if (d.findField(QStringLiteral("AC_ANUAL")) != nullptr) {
        d.maskPesos(QStringLiteral("AC_ANUAL"));
    }
}

void hnConceptos(DmRecursos &dm, VelaClientDataSet &d)
{
    // The catalogue is used only if the hook exists, the data set is loaded and it has the
    // description column. Otherwise CO_DESCRIP is created as a calculated column, so that screens
    // bound to it still find the field.
    VelaClientDataSet *conceptos = dm.contexto().dataSetCatalogos
                                       ? dm.contexto().dataSetCatalogos(QStringLiteral("cdsConceptos"))
                                       : nullptr;
    if (conceptos != nullptr && conceptos->isActive() && conceptos->findField(QStringLiteral("CO_DESCRIP"))) {
        d.createLookup(*conceptos, QStringLiteral("CO_DESCRIP"), QStringLiteral("CO_NUMERO"),
                       QStringLiteral("CO_NUMERO"), QStringLiteral("CO_DESCRIP"));
    } else {
        d.createCalculated(QStringLiteral("CO_DESCRIP"), FieldType::String, 30);
    }
}

void hnGraba(DmRecursos &dm, VelaClientDataSet &d, int tag)
{
    // An edit still open is posted first; otherwise changeCount could miss it and the save would
    // be skipped.
    d.postData();
    if (d.changeCount() == 0) {
        return;
    }
    int errores = 0;
    // Rows refused by the server are dealt with by reconciliar, which receives the result of the
    // call; the error count is not read here.
    d.reconciliar(dm.servidor().grabaHistorial(dm.empresa(), tag, d.deltaNull(), errores));
}

// Gives a new accumulation its year and employee and turns null amounts into 0. Months that
// already hold a value are left as they are, and columns that are absent are passed over.
void hnNuevoAcumulado(DmRecursos &dm, ClientDataSet &d)
{
    const ContextoRecursos &c = dm.contexto();
    if (Field *year = d.findField(QStringLiteral("AC_YEAR"))) {
        year->setAsInteger(c.yearDefault ? c.yearDefault() : 0);
    }
    if (Field *empleado = d.findField(QStringLiteral("CB_CODIGO"))) {
        empleado->setAsInteger(dm.empleado());
    }
    for (int mes = 1; mes <= 13; ++mes) {
        if (Field *f = d.findField(hnMes(mes)); f != nullptr && f->isNull()) {
            f->setAsFloat(0);
        }
    }
    if (Field *f = d.findField(QStringLiteral("AC_ANUAL")); f != nullptr && f->isNull()) {
        f->setAsFloat(0);
    }
}

} // namespace

void HistorialesNomina::setRazonSocialAcumulados(DmRecursos &dm, const QString &razonSocial)
{
    // Only stores the choice. cdsHisAcumuladosRS reads it on its next load, so rows already
    // fetched stay those of the former legal entity until then.
    dm.estado<EstadoHistorialesNomina>().razonSocialAcumulados = razonSocial;
}

QString HistorialesNomina::razonSocialAcumulados(DmRecursos &dm)
{
    return dm.estado<EstadoHistorialesNomina>().razonSocialAcumulados;
}

QString HistorialesNomina::textoMesIMSS(int mes)
{
    // Zero and negative months never reach nombreMes; numbers above 12 do, and the text for them
    // is its own.
    return mes > 0 ? nombreMes(mes) : QString();
}

QString HistorialesNomina::textoUsuarioPago(DmRecursos &dm, int usuario)
{
    // A zero means no paying user and skips the name lookup. User 7 named Ana would show as
    // "7=Ana".
    if (usuario == 0) {
        return QStringLiteral(" ");
    }
    return QStringLiteral("%1=%2").arg(usuario).arg(nombreUsuario(dm, usuario));
}

// Adds the months afresh instead of applying a difference, so the total can't drift after repeated
// edits. With 100 in AC_MES_01, 50 in AC_MES_13 and 0 elsewhere, AC_ANUAL becomes 150. The result
// is written to the current row, and months without a column add nothing.
void HistorialesNomina::sumaAnual(ClientDataSet &ds)
{
    double total = 0;
    for (int mes = 1; mes <= 13; ++mes) {
        if (const Field *f = ds.findField(hnMes(mes))) {
            total += f->asFloat();
        }
    }
    if (Field *anual = ds.findField(QStringLiteral("AC_ANUAL"))) {
        anual->setAsFloat(total);
    }
}

ReconcileAction HistorialesNomina::reconciliaAcumuladosRS(ClientDataSet &, UpdateKind kind,
                                                          const ReconcileError &error)
{
    // Adds only the text for a key that already exists; the choice of action is left to the shared
    // helper. Being static, the method can be installed directly as the event handler.
    return reconciliaErrorYaExiste(kind, error, QString::fromUtf8("¡ Código Ya Existe !"));
}

// The handlers hold the module by reference and read employee, year and hooks when they run, not
// now. A later change of employee is therefore picked up by the next load without installing
// again.
void instalaHistorialesNomina(DmRecursos &dm)
{
    VelaClientDataSet &percepciones = dm.cdsEmpPercepcion();
    percepciones.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        VelaClientDataSet *empleado = dm.cdsDatosEmpleado();
        QString tipo;
        DateTime fecha;
        // Revision type and leaving date come from the open employee record. If it is closed or
        // lacks a column, the request goes out with an empty type or a default date.
        if (empleado != nullptr && empleado->isActive()) {
            if (const Field *f = empleado->findField(QStringLiteral("CB_TIP_REV"))) {
                tipo = f->asString();
            }
            if (const Field *f = empleado->findField(QStringLiteral("CB_FEC_SAL"))) {
                fecha = f->asDateTime();
            }
        }
        d.setData(dm.servidor().getEmpPercepcion(dm.empresa(), dm.empleado(), tipo, fecha).toByteArray());
    };
    percepciones.alCrearCampos = [](VelaClientDataSet &d) { hnMoneda(d, {"KF_MONTO", "KF_GRAVADO"}); };

    VelaClientDataSet &imss = dm.cdsHisPagosIMSS();
    imss.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        d.setData(dm.servidor().getHisPagosIMSS(dm.empresa(), dm.empleado()).toByteArray());
    };
    imss.alCrearCampos = [](VelaClientDataSet &d) {
        if (d.findField(QStringLiteral("LS_TIPO")) != nullptr) {
            d.listaFija(QStringLiteral("LS_TIPO"), ListasFijas::lfTipoLiqIMSS);
        }
        hnMoneda(d, {"LE_TOT_IMS", "LE_TOT_RET", "LE_TOT_INF"});
        if (Field *mes = d.findField(QStringLiteral("LS_MONTH"))) {
            // The month is a number shown as a name, so it is aligned as text.
            mes->setAlignment(FieldAlignment::Left);
            mes->events().onGetText = [](const Field &f, bool) {
                return HistorialesNomina::textoMesIMSS(f.asInteger());
            };
        }
    };

    VelaClientDataSet &nominas = dm.cdsHisNominas();
    nominas.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        const ContextoRecursos &c = dm.contexto();
        // Without a hook the year or payroll type is sent as 0.
        d.setData(dm.servidor()
                      .getHisNominas(dm.empresa(), dm.empleado(), c.yearDefault ? c.yearDefault() : 0,
                                     c.periodoTipo ? c.periodoTipo() : 0)
                      .toByteArray());
    };
    nominas.alCrearCampos = [&dm](VelaClientDataSet &d) {
        if (d.findField(QStringLiteral("PE_TIPO")) != nullptr) {
            d.listaFija(QStringLiteral("PE_TIPO"), ListasFijas::lfTipoNomina);
        }
        hnMoneda(d, {"NO_HORAS", "NO_EXTRAS", "NO_PERCEPC", "NO_DEDUCCI", "NO_NETO"});
        if (d.findField(QStringLiteral("NO_FEC_PAG")) != nullptr) {
            d.maskFecha(QStringLiteral("NO_FEC_PAG"));
        }
        if (Field *usuario = d.findField(QStringLiteral("NO_USR_PAG"))) {
            // Changes the displayed text only; the field keeps the user's number.
            usuario->events().onGetText = [&dm](const Field &f, bool) {
                return HistorialesNomina::textoUsuarioPago(dm, f.asInteger());
            };
            usuario->setAlignment(FieldAlignment::Left);
        }
    };
    nominas.alModificar = [&dm](VelaClientDataSet &) { dm.abreForma(FormaRecursos::kEditHisNominas); };
    nominas.events().afterDelete = [](ClientDataSet &c) {
        // The cast holds because this event is installed on a VelaClientDataSet.
        auto &d = static_cast<VelaClientDataSet &>(c);
        // A deletion is sent at once, except while a send is already running, which would
        // otherwise start a second one inside the first.
        if (!d.enviando()) {
            d.enviar();
        }
    };
    nominas.alEnviarDatos = [&dm](VelaClientDataSet &d) { hnGraba(dm, d, kTagHisNominas); };

    VelaClientDataSet &acumulados = dm.cdsHisAcumulados();
    acumulados.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        const ContextoRecursos &c = dm.contexto();
        d.setData(dm.servidor()
                      .getHisAcumulados(dm.empresa(), dm.empleado(), c.yearDefault ? c.yearDefault() : 0)
                      .toByteArray());
    };
    // Money masks, the running total and the concept description are set as the fields are
    // created, since the handlers hang on the fields themselves.
    acumulados.alCrearCampos = [&dm](VelaClientDataSet &d) {
        hnMesesMoneda(d);
        hnAtaMeses(d);
        hnConceptos(dm, d);
    };
    acumulados.events().onNewRecord = [&dm](ClientDataSet &d) { hnNuevoAcumulado(dm, d); };
    acumulados.alModificar = [&dm](VelaClientDataSet &) { dm.abreForma(FormaRecursos::kEditHisAcumulados); };

    VelaClientDataSet &porRazon = dm.cdsHisAcumuladosRS();
    porRazon.alAdquirirDatos = [&dm](VelaClientDataSet &d) {
        const ContextoRecursos &c = dm.contexto();
        // The stored legal entity goes along as a filter; an empty one is passed as it is.
        d.setData(dm.servidor()
                      .getHisAcumuladosRS(dm.empresa(), dm.empleado(), c.yearDefault ? c.yearDefault() : 0,
                                          HistorialesNomina::razonSocialAcumulados(dm))
                      .toByteArray());
        // The server judges a repeated concept and legal entity: its refusal comes back through
        // the reconcile.
        d.setUniqueKeyFields(QString());
    };
    porRazon.alCrearCampos = [&dm](VelaClientDataSet &d) {
        hnMesesMoneda(d);
        hnAtaMeses(d);
        hnConceptos(dm, d);
        VelaClientDataSet *razones = dm.contexto().dataSetCatalogos
                                         ? dm.contexto().dataSetCatalogos(QStringLiteral("cdsRSocial"))
                                         : nullptr;
        // Same rule as for the concepts: a lookup when the catalogue is usable, else a calculated
        // RS_NOMBRE of 50 characters.
        if (razones != nullptr && razones->isActive() && razones->findField(QStringLiteral("RS_NOMBRE"))) {
            d.createLookup(*razones, QStringLiteral("RS_NOMBRE"), QStringLiteral("RS_CODIGO"),
                           QStringLiteral("RS_CODIGO"), QStringLiteral("RS_NOMBRE"));
        } else {
            d.createCalculated(QStringLiteral("RS_NOMBRE"), FieldType::String, 50);
        }
    };
    porRazon.events().onNewRecord = [&dm](ClientDataSet &d) { hnNuevoAcumulado(dm, d); };
    // Legal entity first, then concept: with both missing, only the first is reported and focused.
    // An entity made of blanks counts as missing, and so does concept 0. The throw comes before
    // the post, so afterPost never sends an incomplete row.
    porRazon.events().beforePost = [](ClientDataSet &d) {
        Field &razon = d.field(QStringLiteral("RS_CODIGO"));
        if (razon.asString().trimmed().isEmpty()) {
            razon.focusControl();
            throw DataSetError(QString::fromUtf8("Capturar Razón Social"));
        }
        Field &concepto = d.field(QStringLiteral("CO_NUMERO"));
        if (concepto.asInteger() == 0) {
            concepto.focusControl();
            throw DataSetError(QStringLiteral("Capturar Concepto"));
        }
    };
    // Called after a post or a delete, when no edit is pending, so it goes straight to the change
    // count. An action that leaves no changes makes no server call.
    const auto grabaPorRazon = [&dm](ClientDataSet &c) {
        auto &d = static_cast<VelaClientDataSet &>(c);
        if (d.changeCount() > 0) {
            int errores = 0;
            d.reconciliar(
                dm.servidor().grabaHistorial(dm.empresa(), kTagHisAcumuladosRS, d.deltaNull(), errores));
        }
    };
    porRazon.events().afterPost = grabaPorRazon;
    porRazon.events().afterDelete = grabaPorRazon;
    // A row refused during the save above is answered here, while the post or delete that caused
    // it is still being handled.
    porRazon.events().onReconcileError = &HistorialesNomina::reconciliaAcumuladosRS;
    porRazon.alModificar = [&dm](VelaClientDataSet &) { dm.abreForma(FormaRecursos::kEditHisAcumuladosRS); };
}

} // namespace cardo
