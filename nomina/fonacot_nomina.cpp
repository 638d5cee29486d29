/*
 * Reads, shows, saves and deletes a month's Fonacot totals and their detail lists through the
 * payroll server. instalaFonacot hangs handlers on the datasets, and each fetch handler asks the
 * server with the month and year the context holds at that moment. Opening, closing and deleting
 * the calculation turn on FT_STATUS in the totals dataset, whose changes leave through one shared
 * send handler. getStatusFonacot borrows that same dataset to look at a month, so it puts the
 * earlier rows back before it returns.
 */
#include "nomina/dm_nomina.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/number_format.h"
#include "foundation/text_utils.h"
#include "nomina/nomina_numeros.h"
#include "server_api/nomina/api_cliente_nomina.h"

#include <cmath>

namespace cardo {

namespace {

// The leading AND makes this a fragment that extends an existing condition; it cannot stand alone
// as a filter.
const QString kFonFiltroDiferencias = QStringLiteral(" AND DIFERENCIA <> 0 ");
// Goes to getDatosFonacot as its last argument to choose the rows: this value for cdsFonEmp, the
// next one for cdsFoncre.
constexpr int kFonTablaEmpleado = 26;
constexpr int kFonTablaCreditos = 27;

// The month's totals: the client's two calculated fields.
void fonCamposTotales(VelaClientDataSet &d)
{
    d.listaFija(QStringLiteral("FT_STATUS"), ListasFijas::lfStatusLiqIMSS);
    // The check lets the handler run again on a dataset that already has the field without adding
    // it twice.
    if (d.findField(QStringLiteral("FT_PORCENTAJE")) == nullptr) {
        d.addCalculatedField(QStringLiteral("FT_PORCENTAJE"), FieldType::String, 10);
    }
    if (d.findField(QStringLiteral("FT_DIFERENCIAS")) == nullptr) {
        d.addCalculatedField(QStringLiteral("FT_DIFERENCIAS"), FieldType::Float);
    }
    // FT_DIFERENCIAS is in this list, so the masks have to come after the calculated field has
    // been added.
    for (const char *campo : {"FT_RETENC", "FT_NOMINA", "FT_AJUSTE", "FT_DIFERENCIAS"}) {
        d.maskPesos(QString::fromLatin1(campo));
    }
    // With FT_RETENC 1000, FT_NOMINA 900 and FT_AJUSTE 50 the row shows 95 percent and a
    // difference of 50. A positive difference means payroll plus adjustment stay below FT_RETENC.
    d.events().onCalcFields = [](ClientDataSet &r) {
        const double retenc = r.field(QStringLiteral("FT_RETENC")).asFloat();
        const double nomina = r.field(QStringLiteral("FT_NOMINA")).asFloat();
        const double ajuste = r.field(QStringLiteral("FT_AJUSTE")).asFloat();
        r.field(QStringLiteral("FT_PORCENTAJE"))
            .setAsString(DmNomina::porcentajeFonacot(retenc, nomina, ajuste));
        r.field(QStringLiteral("FT_DIFERENCIAS")).setAsFloat(retenc - (nomina + ajuste));
    };
}

} // namespace

QString DmNomina::porcentajeFonacot(double retenc, double nomina, double ajuste)
{
    // Both amounts must be positive, which also keeps the division away from zero. A zero payroll
    // gives "0.00%" even when there is an adjustment.
    if (retenc > 0 && nomina > 0) {
        // The second factor of 100 and the final division keep two decimals: 100 of 300 gives
        // 33.333..., then 3333 after rounding, then 33.33.
        const double porcentaje = std::round((nomina + ajuste) * 100.0 / retenc * 100.0) / 100.0;
        return floatToStr(porcentaje) + u'%';
    }
    return QStringLiteral("0.00%");
}

int DmNomina::imssMes() const
{
    // A context without this callback gives month 0 instead of failing on an empty function.
    return m_contexto.imssMes ? m_contexto.imssMes() : 0;
}

int DmNomina::imssYear() const
{
    return m_contexto.imssYear ? m_contexto.imssYear() : 0;
}

QString DmNomina::razonSocialFonacot() const
{
    // The condition groups as (all entities or no callback), and either one yields an empty name;
    // the callback is asked only when a single entity is wanted.
    return todasLasRazones || !m_contexto.razonSocial ? QString() : m_contexto.razonSocial();
}

void DmNomina::conectaFonTot(VelaClientDataSet &ds, int mes, int year, bool porRazon)
{
    // The server calls take the year before the month, the reverse of this method's own
    // parameters. Only the variant by legal entity also sends razonSocialFonacot.
    const OleVariant datos = porRazon
                                 ? servidor().getTotalesFonacotRS(empresa(), year, mes, razonSocialFonacot())
                                 : servidor().getTotalesFonacot(empresa(), year, mes);
    ds.setData(datos.toByteArray());
    if (ds.isEmpty()) {
        // A month without totals shows one row "Sin Calcular" that is no pending change.
        for (int i = 0; i < ds.fieldCount(); ++i) {
            // The placeholder row fills nothing but the status, so required fields would otherwise
            // stand in the way of its post.
            ds.fieldAt(i).setRequired(false);
        }
        ds.append();
        ds.field(QStringLiteral("FT_STATUS")).setAsInteger(0);
        ds.post();
        // Folding the new row into the base data leaves the change count at zero, so the send
        // handler finds nothing to write for it.
        ds.mergeChangeLog();
    }
}

int DmNomina::getStatusFonacot(int mes, int year)
{
    VelaClientDataSet &ds = cdsFonTot();
    // Keeps linked controls from following the swap of rows below; the guard lasts until the
    // method returns.
    const ClientDataSet::ControlsDisabled sinControles(ds);
    // The rows and the open state must be taken before conectaFonTot overwrites them.
    const QByteArray antes = ds.isActive() ? ds.data() : QByteArray();
    const bool activo = ds.isActive();
    int status = 0;
    try {
        conectaFonTot(ds, mes, year, false);
        status = ds.field(QStringLiteral("FT_STATUS")).asInteger();
    } catch (...) {
        // A failed read must not leave the user's open totals replaced, so the rows go back before
        // the exception travels on.
        if (activo) {
            ds.setData(antes);
        }
        throw;
    }
    if (activo) {
        ds.setData(antes);
    } else {
        // A dataset that was closed is closed again, so the month looked up here cannot pass for
        // loaded totals.
        ds.close();
    }
    return status;
}

int DmNomina::fonacotTipoCedula(int anio, int mes, const QString &razonSocial) const
{
    return servidor().fonacotTipoCedula(empresa(), anio, mes, razonSocial);
}

bool DmNomina::abreCierraCalculo(bool cerrar)
{
    if (!dsDialogoConfirmaSiNo(QString::fromUtf8("¡ Atención !"),
                               QString::fromUtf8(" ¿  Desea %1 el cálculo de Fonacot ?")
                                   .arg(cerrar ? QStringLiteral("cerrar") : QStringLiteral("abrir")),
                               false)) {
        return false;
    }
    VelaClientDataSet &ds = cdsFonTot();
    // Closing moves the status from 2 to 3 and opening from 3 to 2. Asking for the starting value
    // first refuses a second close, an open of something not closed, and the placeholder row with
    // status 0.
    const int requerido = cerrar ? 2 : 3;
    if (!ds.isActive() || ds.isEmpty() || ds.field(QStringLiteral("FT_STATUS")).asInteger() != requerido) {
        dsDialogoInformacion(QString::fromUtf8("¡ Atención !"),
                             QString::fromUtf8("El status de cálculo Fonacot debe ser igual a ") +
                                 obtieneElemento(ListasFijas::lfStatusLiqIMSS, requerido));
        return false;
    }
    ds.edit();
    ds.field(QStringLiteral("FT_STATUS")).setAsInteger(cerrar ? 3 : 2);
    ds.post();
    ds.enviar();
    // The outcome of the send is read from the dataset's error state, so true means the change was
    // sent without errors.
    return !ds.huboErrores();
}

void DmNomina::instalaFonacot()
{
    for (const bool porRazon : {false, true}) {
        VelaClientDataSet &ds = porRazon ? cdsFonTotRs() : cdsFonTot();
        // porRazon is captured by value because the handler runs long after the loop variable is
        // gone. Month and year are asked for at each fetch, so a change of month needs no new
        // installation.
        ds.alAdquirirDatos = [this, porRazon](VelaClientDataSet &d) {
            conectaFonTot(d, imssMes(), imssYear(), porRazon);
        };
        ds.alCrearCampos = [](VelaClientDataSet &d) { fonCamposTotales(d); };
        // Both send the month's totals over all legal entities.
        ds.alEnviarDatos = [this](VelaClientDataSet &) {
            VelaClientDataSet &tot = cdsFonTot();
            // Posts an edit still open, so that it is counted in the change check that follows.
            tot.postData();
            if (tot.changeCount() == 0) {
                return;
            }
            int errores = 0;
            // The notice goes out only when reconciliar accepts the server's answer; rows in error
            // reach the handler set below.
            if (tot.reconciliar(servidor().grabaTotalesFonacot(empresa(), tot.deltaNull(), errores))) {
                avisa({kEntidadFonacotEmpleado});
            }
        };
        ds.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
            return cdsReconcileError(row, kind, error);
        };
        // Deleting from either totals dataset goes through the status check and the confirmation
        // of borraCalculoFonacot.
        ds.alBorrar = [this](VelaClientDataSet &) { borraCalculoFonacot(); };
    }

    VelaClientDataSet &detalle = cdsFonTotDetalle();
    detalle.alAdquirirDatos = [this](VelaClientDataSet &d) {
        d.setData(servidor()
                      .fonacotDetallePagoCedula(empresa(), imssYear(), imssMes(), razonSocialFonacot(),
                                                fonacotSoloDiferencias ? kFonFiltroDiferencias : QString())
                      .toByteArray());
    };
    detalle.alCrearCampos = [](VelaClientDataSet &d) {
        for (const char *campo : {"PF_PAGO", "FC_NOMINA", "FC_AJUSTE", "DIFERENCIA"}) {
            d.maskPesos(QString::fromLatin1(campo));
        }
        d.listaFija(QStringLiteral("PR_STATUS"), ListasFijas::lfStatusPrestamo);
        if (Field *motivo = d.findField(QStringLiteral("PR_FON_MOT"))) {
            // Changes the displayed text alone; the stored value remains "CanceladoOtro".
            motivo->events().onGetText = [](const Field &f, bool) {
                const QString valor = f.asString();
                return valor == QLatin1String("CanceladoOtro") ? QStringLiteral("Otro") : valor;
            };
        }
    };

    VelaClientDataSet &diferencias = cdsFonTotDiferencias();
    diferencias.alAdquirirDatos = [this](VelaClientDataSet &d) {
        d.setData(servidor()
                      .fonacotDetalleDiferencias(empresa(), imssYear(), imssMes(), razonSocialFonacot())
                      .toByteArray());
    };
    diferencias.alCrearCampos = [](VelaClientDataSet &d) {
        for (const char *campo : {"Otro", "BajaIMSS", "Incapacidad", "Total"}) {
            d.maskPesos(QString::fromLatin1(campo));
        }
    };

    for (const bool creditos : {false, true}) {
        VelaClientDataSet &ds = creditos ? cdsFoncre() : cdsFonEmp();
        // Both lists belong to the current employee, read at fetch time, and differ only in the
        // table number.
        ds.alAdquirirDatos = [this, creditos](VelaClientDataSet &d) {
            d.setData(servidor()
                          .getDatosFonacot(empresa(), imssYear(), imssMes(), empleado(),
                                           creditos ? kFonTablaCreditos : kFonTablaEmpleado)
                          .toByteArray());
        };
    }
    cdsFonEmp().alCrearCampos = [](VelaClientDataSet &d) {
        d.maskFecha(QStringLiteral("FE_FECHA1"));
        d.maskFecha(QStringLiteral("FE_FECHA2"));
        for (const char *campo : {"FE_RETENC", "FE_AJUSTE", "FE_NOMINA"}) {
            d.maskPesos(QString::fromLatin1(campo));
        }
        if (Field *incide = d.findField(QStringLiteral("FE_INCIDE"))) {
            incide->events().onGetText = [](const Field &f, bool) {
                return DmNomina::textoIncidenciaFonacot(f.asString());
            };
        }
    };
    cdsFoncre().alCrearCampos = [](VelaClientDataSet &d) {
        for (const char *campo : {"FC_NOMINA", "FC_RETENC", "FC_AJUSTE"}) {
            d.maskPesos(QString::fromLatin1(campo));
        }
        if (d.findField(QStringLiteral("FC_MONTO")) == nullptr) {
            d.addCalculatedField(QStringLiteral("FC_MONTO"), FieldType::Float);
        }
        d.maskPesos(QStringLiteral("FC_MONTO"));
        // FC_MONTO is adjustment plus payroll: 30 and 120 give 150.
        d.events().onCalcFields = [](ClientDataSet &r) {
            r.field(QStringLiteral("FC_MONTO"))
                .setAsFloat(r.field(QStringLiteral("FC_AJUSTE")).asFloat() +
                            r.field(QStringLiteral("FC_NOMINA")).asFloat());
        };
    };
}

QString DmNomina::textoIncidenciaFonacot(const QString &codigo)
{
    // Only the first character decides. An empty code is replaced by a space, which avoids reading
    // position 0 of an empty string and ends in the default branch.
    switch (codigo.isEmpty() ? u' ' : codigo.at(0).unicode()) {
    case u'0':
        return QStringLiteral("Sin Incidencia");
    case u'B':
        return QStringLiteral("Baja");
    case u'I':
        return QStringLiteral("Incapacidad");
    default:
        return QString();
    }
}

void DmNomina::borraCalculoFonacot()
{
    // The status is read again from the server, so a calculation closed elsewhere since the last
    // load is still refused. The lookup restores the dataset's state, so the open and empty checks
    // below see what the user had.
    if (getStatusFonacot(imssMes(), imssYear()) == 3) {
        dsDialogoError(QString::fromUtf8("¡ Error !"),
                       QString::fromUtf8("El cálculo de Fonacot se encuentra cerrado"));
        return;
    }
    VelaClientDataSet &ds = cdsFonTot();
    if (!ds.isActive() || ds.isEmpty()) {
        dsDialogoInformacion(QString::fromUtf8("¡ Error !"), QStringLiteral("No hay datos para borrar"));
        return;
    }
    const int mes = ds.field(QStringLiteral("FT_MONTH")).asInteger();
    // The "Sin Calcular" row from conectaFonTot has no month and reads as 0 here, so it is never
    // offered for deletion.
    if (mes == 0) {
        dsDialogoInformacion(QStringLiteral("Totales de Fonacot"),
                             QStringLiteral("No hay datos para borrar"));
        return;
    }
    if (!dsDialogoConfirmaSiNo(QString::fromUtf8("¡ Atención !"),
                               QString::fromUtf8("¿Desea borrar completamente el Cálculo Fonacot de ") +
                                   nombreMes(mes) + QStringLiteral(" de ") +
                                   QString::number(ds.field(QStringLiteral("FT_YEAR")).asInteger()) + u'?',
                               false)) {
        return;
    }
    // The record is removed locally first; the server gets the deletion as a pending change when
    // the send runs.
    ds.deleteRecord();
    ds.enviar();
    if (!ds.huboErrores()) {
        avisa({kEntidadFonacot});
    }
}

} // namespace cardo
